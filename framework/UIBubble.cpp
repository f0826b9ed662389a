/*
 * Restarts a fade-in, hold and fade-out sequence on the canvas group for each text shown.
 */
#include "framework/UIBubble.h"

#include "engine/Tween.h"

void UIBubble::Show(const std::string& text) {
    if (engine::Text* t = m_text.Get()) t->text(text);
    if (!m_looked || !_canvasGroup) {
        m_looked = true;
        _canvasGroup = engine::Handle<engine::CanvasGroup>(Owner().GetComponent<engine::CanvasGroup>());
    }
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    // Must come before the alpha is reset, or an older sequence could go on changing it.
    engine::Tweens::Kill(kTweenId);
    group->alpha(0);
    // With the default times this takes 0.5 + 1.5 + 0.5 = 2.5 seconds.
    auto& seq = engine::Tweens::Sequence();
    seq.SetId(kTweenId);
    seq.Append(engine::Tweens::Fade(*group, 1, m_fade_time).SetEase(engine::Ease::Linear))
        .AppendInterval(m_stay_time)
        .Append(engine::Tweens::Fade(*group, 0, m_fade_time).SetEase(engine::Ease::Linear));
}
