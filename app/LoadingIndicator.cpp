/*
 * Opens the waiting overlay as a dialog of UIMgr and drives its animation with tweens. The static
 * Show finds or opens the dialog, stores the message and hands over to the member Show, which
 * starts the fade-in only from status None. Appear fades the parts in and, when they are visible,
 * moves the status to Showing and starts one endless loop per icon. Dismiss has to end those loops
 * itself before it closes the dialog.
 */
#include "app/LoadingIndicator.h"

#include "app/UIMgr.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"

using Kestrel::eUIClassName;

namespace {
constexpr engine::Color kClear{1, 1, 1, 0};
constexpr engine::Color kWhite{1, 1, 1, 1};
} // namespace

void LoadingIndicator::Show(const std::string& text) {
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    engine::SceneObject* o = ui->OpenUIDialog(eUIClassName::LoadingIndicator);
    auto* indicator = o ? o->GetComponent<LoadingIndicator>() : nullptr;
    if (!indicator) return;
    indicator->m_loadingText = text;
    indicator->Show();
}

void LoadingIndicator::Dismiss() {
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    engine::SceneObject* o = ui->GetOpenedDialogByName(eUIClassName::LoadingIndicator);
    if (!o) return;
    // The loops repeat without end, so they are killed by id, with the same indices that StartLoop
    // used.
    if (auto* indicator = o->GetComponent<LoadingIndicator>())
        for (size_t i = 0; i < indicator->m_imagesSuit.size(); ++i)
            engine::Tweens::Kill(LoopId(i));
    ui->CloseUIDialog(eUIClassName::LoadingIndicator);
}

void LoadingIndicator::Show() {
    if (engine::Text* t = m_textLoading.Get()) t->text(m_loadingText);
    // A repeated call has already replaced the message above; going on would make the visible
    // overlay transparent again and start a second set of loops.
    if (m_status != Status::None) return;
    if (engine::Image* mask = m_maskImage.Get()) mask->color({0, 0, 0, 0});
    for (auto& h : m_imagesSuit)
        if (engine::Image* icon = h.Get()) icon->color(kClear);
    if (engine::Text* t = m_textLoading.Get()) t->color(kClear);
    m_status = Status::Appearing;
    Appear();
}

// The mask darkens from 0 to 0.1 s, then icons and text fade in from 0.1 to 0.2 s. StartLoop runs
// at the end of that second step.
void LoadingIndicator::Appear() {
    engine::SceneObject* self = &Owner();
    if (engine::Image* mask = m_maskImage.Get())
        engine::Tweens::Color(*mask, {0, 0, 0, 0.8f}, 0.1).SetTarget(self);
    for (auto& h : m_imagesSuit)
        if (engine::Image* icon = h.Get())
            engine::Tweens::Color(*icon, kWhite, 0.1).SetDelay(0.1).SetTarget(self);
    // The tween callback can outlive the component, so it holds a handle and checks it instead of
    // capturing this.
    engine::Handle<LoadingIndicator> me(this);
    auto showing = [me] {
        if (LoadingIndicator* li = me.Get()) {
            li->m_status = Status::Showing;
            li->StartLoop();
        }
    };
    if (engine::Text* t = m_textLoading.Get())
        engine::Tweens::Color(*t, kWhite, 0.1).SetDelay(0.1).SetTarget(self).OnComplete(showing);
    else
        engine::Tweens::DelayedCall(0.2, showing).SetTarget(self);
}

void LoadingIndicator::StartLoop() {
    for (size_t i = 0; i < m_imagesSuit.size(); ++i) {
        engine::Image* icon = m_imagesSuit[i].Get();
        if (!icon) continue;
        engine::SceneObject& o = icon->Owner();
        // Icon i waits 0.3 s times i, flips for 0.15 + 0.15 s and then rests for 2.0 minus its
        // lead. Icon 2 waits 0.6, flips 0.3 and rests 1.4: 2.3 s, the same period as icon 0, so
        // the icons keep their order through all repetitions.
        const double lead = 0.3 * static_cast<double>(i);
        auto& seq = engine::Tweens::Sequence();
        seq.AppendInterval(lead)
            .Append(engine::Tweens::Scale(o, engine::Vec3{0.1f, 1, 1}, 0.15))
            .Append(engine::Tweens::Scale(o, engine::Vec3{1, 1, 1}, 0.15))
            .AppendInterval(2.0 - lead);
        seq.SetLoops(-1).SetId(LoopId(i)).SetTarget(&o);
    }
}
