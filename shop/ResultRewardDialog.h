#pragma once
// The reward box the result dialog offers now and then after a won deal: an animated box counts
// the deal's 25 coins up to a multiple, and a rewarded video (ad slot 42) claims that multiple.
// Closing without the video leaves the ordinary reward. ResultBonusBoxBehaviour is the box.
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <functional>
#include <string>
#include <vector>

class ResultBonusBoxBehaviour : public engine::Component {
public:
    static constexpr const char* kTemplate = "ResultBonusBox";
    static constexpr int kBaseCoins = 25;

    engine::Handle<engine::Text> m_textBaseCount;
    std::vector<engine::Handle<engine::Image>> m_imageRewardIcons;
    engine::Handle<engine::Text> m_textRewardCount;
    std::function<void()> m_callBackkOnAnimatorOver;
    int m_nMultiples = 5;

    void SetData(int multiples, std::function<void()> callback);
    // Animation events: the box has appeared; count-up step n (-1 at the end).
    void AppearOverCallBack();
    void ScaleNumberCallBack(int step);
    static void RegisterTemplate();

    void OnCreate() override;
};

class ResultRewardDialog : public engine::Component {
public:
    static constexpr int kVideoSlot = 42;
    using CloseCallback = std::function<void(bool watched)>;

    engine::Handle<engine::Button> m_buttonClose, m_buttonWatch, m_buttonClaim;
    engine::Handle<engine::Image> m_imageMultiples;
    engine::Handle<engine::Text> m_textMultiples; // the multiplier's number over its picture
    engine::Handle<engine::Text> m_textHint;
    engine::Handle<engine::SceneObject> m_goTitle;
    engine::Handle<engine::Button> m_buttonRemoveAds;
    engine::Handle<engine::SceneObject> m_boxContainer;
    int m_nMultiples = 7;
    engine::Handle<engine::SceneObject> m_goRewardBox;
    CloseCallback m_onCloseRewardCallBack;
    bool m_bWatchVideoSuccess = false;

    void SetCloseCallback(CloseCallback callback);
    void onAnimtorOver();
    void OnClickWatch();
    void OnVideoResult(bool result);
    void OnClickClaim();
    void OnClickClose();

    void OnStart() override;
    void OnDestroy() override;

private:
    void Finish();
    void ShowMultiples();
    bool m_bListening = false;
    bool m_bFinished = false;
    bool m_bPausedBbanner = false;
};
