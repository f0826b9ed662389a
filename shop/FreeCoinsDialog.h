#pragma once
// The offer of 100 coins for a rewarded video (ad slot 26), shown where no coins can be bought.
#include "engine/Object.h"
#include "engine/ui/Widgets.h"

class FreeCoinsDialog : public engine::Component {
public:
    static constexpr int kVideoSlot = 26;
    static constexpr int kRewardCoins = 100;

    engine::Handle<engine::Button> m_buttonClose;
    engine::Handle<engine::Button> m_buttonWatchVideo;

    void OnClickClose();
    void OnClickVideo();
    void OnVideoResult(bool result);

    void OnStart() override;
    void OnDestroy() override;

private:
    bool m_bListening = false;
    bool m_bRewarded = false;
};
