#pragma once
// The rating dialog: one to five stars; by remote probabilities the done button then leads to the
// store's rating page. Opened by the rate task on the way back home and by the settings panel.
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <functional>
#include <vector>

class RateDialog : public engine::Component {
public:
    using CloseCallback = std::function<void()>;
    CloseCallback closeCallback;

    engine::Handle<engine::Button> m_buttonDone;
    std::vector<engine::Handle<engine::Button>> m_buttonStars;
    engine::Handle<engine::Button> m_buttonClose;
    engine::Handle<engine::Text> m_textHint;
    int m_nRateValue = 0;
    bool m_bShowGotoApp = false;
    bool m_bClickOnce = false;

    void OnStart() override;
    // n stars (1 .. 5); r is the draw from 0 to 99 that decides the store redirect.
    void onClickStar(int n, int r);
    // The draw of a star tap: a whole number from 0 to 99, each equally likely, so that a store
    // probability of p percent redirects p in 100 ratings (0: never, 100: always).
    static int StoreDraw();
    void onClickDone();
    void onClickClose();

private:
    void Finish();
};
