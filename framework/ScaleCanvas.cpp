/*
 * Sets the scaler's match value on creation and again on every ScreenSizeChanged message, for
 * which it stays registered until it is destroyed.
 */
#include "framework/ScaleCanvas.h"

#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "framework/Messages.h"

void ScaleCanvas::OnCreate() {
    Apply();
    Kestrel::EventSystem::S()->Register(Kestrel::eGameMessage::ScreenSizeChanged,
                                        Kestrel::OnEvent(this, &ScaleCanvas::OnScreenSizeChanged));
}

void ScaleCanvas::OnDestroy() {
    Kestrel::EventSystem::S()->UnRegister(Kestrel::eGameMessage::ScreenSizeChanged,
                                          Kestrel::OnEvent(this, &ScaleCanvas::OnScreenSizeChanged));
}

void ScaleCanvas::Apply() {
    auto* scaler = Owner().GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    engine::Vec2 ref = scaler->referenceResolution();
    float screenAspect = static_cast<float>(engine::Screen::Width()) / engine::Screen::Height();
    float refAspect = ref.y > 0 ? ref.x / ref.y : 0;
    // A 1920 x 1080 screen with a 1080 x 1920 reference compares 1.78 with 0.56 and matches the
    // height; equal aspects match the width.
    scaler->matchWidthOrHeight(screenAspect > refAspect ? 1.f : 0.f);
}

void ScaleCanvas::OnScreenSizeChanged(int, const Kestrel::ObjectArray&) {
    Apply();
    // Applies the new match value to the canvases now, not at their next regular update.
    engine::Canvas::ForceUpdateCanvases();
}
