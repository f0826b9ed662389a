#pragma once
// The two read-only dialogs that explain the game: the rules of play and the scoring rules. Each
// shows one translated text and a close button, and may host a big banner in an area of its own.
#include "app/QoBbannerDlg.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <string>

class RuleDialogBase : public QoBbannerDlg {
public:
    engine::Handle<engine::Button> m_buttonClose;
    engine::Handle<engine::SceneObject> m_goBbanner;
    int m_nTimer = -1;

    void onClickClose();
    // Shows the big banner 0.5 s later when the ad manager has a fill for the dialog's slot.
    void ShowGameRuleBbanner();

    void OnOpened() override;
    void OnClosed() override;

protected:
    virtual engine::Text* ContentText() const = 0;
    virtual const char* Term() const = 0;
    virtual int Slot() const = 0;
    virtual int ClassName() const = 0;
};

class GameRuleDialog : public RuleDialogBase {
public:
    static constexpr int kSlot = 13;
    engine::Handle<engine::Text> m_textRuleContents;

protected:
    engine::Text* ContentText() const override { return m_textRuleContents.Get(); }
    const char* Term() const override { return "PlayRule"; }
    int Slot() const override { return kSlot; }
    int ClassName() const override { return 29; }
};

class ScoreRuleDialog : public RuleDialogBase {
public:
    static constexpr int kSlot = 14;
    engine::Handle<engine::Text> m_textScoreContents;

protected:
    engine::Text* ContentText() const override { return m_textScoreContents.Get(); }
    const char* Term() const override { return "ScoreRule"; }
    int Slot() const override { return kSlot; }
    int ClassName() const override { return 30; }
};
