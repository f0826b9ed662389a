/*
 * Runs a cycle of two delayed calls: Execute turns the player on and schedules StopExe, which
 * turns it off and schedules Execute again, until OnDisable cancels both. The calls are scheduled
 * by name, so OnCreate defines the names first.
 */
#include "framework/AnimatorCtr.h"

void AnimatorCtr::OnCreate() {
    if (!animator) animator = engine::Handle<engine::Animator>(Owner().GetComponent<engine::Animator>());
    DefineMethod("Execute", [this] { Execute(); });
    DefineMethod("StopExe", [this] { StopExe(); });
}

void AnimatorCtr::OnEnable() {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
    Invoke("Execute", delay);
}

void AnimatorCtr::OnDisable() {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
    CancelInvoke("Execute");
    CancelInvoke("StopExe");
}

void AnimatorCtr::Execute() {
    if (!Enabled()) return;
    // Saved on each run before the player starts, since StopExe may put these values back.
    localScale = Owner().LocalScale();
    localEulerAngles = Owner().LocalRotation();
    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
    Invoke("StopExe", duration);
}

void AnimatorCtr::StopExe() {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
    if (resetScaleWhenStop) Owner().SetLocalScale(localScale);
    if (resetRotationWhenStop) Owner().SetLocalRotation(localEulerAngles);
    Invoke("Execute", interval);
}
