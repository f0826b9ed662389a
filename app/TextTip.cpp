/*
 * Shows one tip at a time: ShowTips replaces or respects the open one, Begin fades the new one in,
 * and a timer then calls Hide, which fades it out, lifts it and closes the dialog.
 */
#include "app/TextTip.h"

#include "app/UIMgr.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/SFXMgr.h"

using Kestrel::eUIClassName;

namespace {
constexpr engine::Color kShown{1, 1, 1, 1};
constexpr engine::Color kGone{1, 1, 1, 0};
} // namespace

void TextTip::OnCreate() {
    DefineMethod("Hide", [this] { Hide(); });
}

void TextTip::ShowTips(const std::string& tipsText, float offsetY, float duration) {
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    if (engine::SceneObject* open = ui->GetOpenedDialogByName(eUIClassName::TextTip)) {
        auto* tip = open->GetComponent<TextTip>();
        if (tip && tip->m_keepSafe) return;
        ui->CloseUIDialog(eUIClassName::TextTip);
    }
    // The lambda captures the arguments by reference, so it must run before ShowTips returns.
    ui->OpenUIDialog(eUIClassName::TextTip, [&](engine::SceneObject* o) {
        if (auto* tip = o ? o->GetComponent<TextTip>() : nullptr) tip->Begin(tipsText, offsetY, duration);
    });
}

void TextTip::Begin(const std::string& text, float offsetY, float duration) {
    SFXMgr::S()->Card(CardSound::Hint);
    m_offsetY = offsetY;
    m_duration = duration;
    if (auto* rt = Owner().GetComponent<engine::RectTransform>()) {
        engine::Vec2 p = rt->anchoredPosition();
        // The offset is added to the position set by the template, which is the screen's centre.
        rt->anchoredPosition({p.x, p.y + offsetY});
    }
    m_keepSafe = true;
    auto* label = Owner().GetComponent<engine::Text>();
    if (!label) return;
    label->text(text);
    label->color(kGone);
    // The stay is counted from the end of the fade, so the duration excludes these 0.1 seconds.
    // From here on a new tip may replace this one.
    engine::Tweens::Color(*label, kShown, 0.1).SetTarget(&Owner()).OnComplete([this] {
        CancelInvoke("Hide");
        Invoke("Hide", m_duration);
        m_keepSafe = false;
    });
}

void TextTip::Hide() {
    auto* label = Owner().GetComponent<engine::Text>();
    auto* rt = Owner().GetComponent<engine::RectTransform>();
    if (label) engine::Tweens::Color(*label, kGone, 0.3).SetTarget(&Owner());
    if (!rt) return;
    // The target is absolute: with an offset of 100 the tip goes from 100 to 150. The move lasts
    // as long as the fade, so the dialog closes when the text is gone.
    engine::Tweens::AnchorPos(*rt, {0, m_offsetY + 50}, 0.3).SetTarget(&Owner()).OnComplete([] {
        if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::TextTip);
    });
}
