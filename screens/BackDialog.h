#pragma once
// The in-game menu opened by the bottom bar's menu button: a new deal (or, in a challenge deal, back
// to the challenge calendar), replay and home, with a big banner when one is available. A player
// without a win is offered only replay. The deal's clock stops while the menu is open.
#include "app/QoBbannerDlg.h"
#include "engine/ui/Widgets.h"

#include <array>

class BackDialog : public QoBbannerDlg {
public:
    static constexpr int kBBannerSlot = 18;

    // ---- scene references (set by the template); index 0 without banner, 1 with banner
    engine::Handle<engine::SceneObject> m_goNoAD;
    engine::Handle<engine::SceneObject> m_goHasAD;
    engine::Handle<engine::SceneObject> m_goBbanerArea;
    std::array<engine::Handle<engine::Text>, 2> m_textBack;
    std::array<engine::Handle<engine::Button>, 2> m_buttonBacks;
    std::array<engine::Handle<engine::Button>, 2> m_buttonReplays;
    std::array<engine::Handle<engine::Button>, 2> m_buttonHomes;
    engine::Handle<engine::Button> m_buttonClose;

    engine::Handle<engine::Button> m_buttonShowBack;
    engine::Handle<engine::Button> m_buttonShowReplay;
    engine::Handle<engine::Button> m_buttonShowHome;
    engine::Handle<engine::Text> m_textShowBack;
    double m_nPauseTime = 0;

    void onClickBack();
    void onClickReplay();
    void onClickHome();
    void onClickClose();

    void OnOpened() override;
    void OnClosed() override;

private:
    void Close();
    int m_bannerTimer = -1;
};
