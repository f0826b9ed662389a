#pragma once
// The result of a won deal: its time, score and moves with the record marks, the base reward of
// 25 coins, a rewarded video that multiplies it, the reward box now and then, and the way back to
// the home screen: closing the dialog enters the home screen.
#include "app/QoBbannerDlg.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"

#include <memory>
#include <vector>

class GameData;

class ResultDialog : public QoBbannerDlg {
public:
    enum class VideoButtonType : int { None = 0, GuideVideo = 1, Normal = 2, High = 3 };
    static constexpr int kBaseReward = 25;
    static constexpr int kSlotNormal = 41;
    static constexpr int kSlotHigh = 42;
    static constexpr int kSlotInterstitial = 6;
    static constexpr int kSlotBbanner = 20;

    // ---- scene references (set by the template)
    engine::Handle<engine::SceneObject> m_goNoBbanner;
    engine::Handle<engine::SceneObject> m_goHasBbanner;
    engine::Handle<engine::SceneObject> m_goBbanerArea;
    engine::Handle<engine::Button> m_buttonRemoveAds;
    engine::Handle<engine::SceneObject> m_goMoreGameFrame;
    engine::Handle<engine::ScrollRect> m_scrollMoreGames;
    engine::Handle<engine::SceneObject> m_goInnerFrame;
    engine::Handle<engine::SceneObject> m_goScoreData;
    engine::Handle<engine::Text> m_textShowReward;
    engine::Handle<engine::Text> m_textShowTimeText;
    engine::Handle<engine::Text> m_textShowScoreText;
    engine::Handle<engine::Text> m_textShowMoveText;
    engine::Handle<engine::SceneObject> m_goBestScore;
    engine::Handle<engine::SceneObject> m_goBestTime;
    engine::Handle<engine::SceneObject> m_goBestMoves;
    engine::Handle<engine::Text> m_textBeatInfo;
    engine::Handle<engine::Button> m_buttonStat;
    engine::Handle<engine::Image> m_imageRedPoint;
    engine::Handle<engine::Button> m_buttonShowDone;
    engine::Handle<engine::Button> m_buttonShowFreeCoin;
    engine::Handle<engine::Text> m_textMultiple;
    engine::Handle<engine::SceneObject> m_goVideoButtonCoinIcon;
    engine::Handle<engine::SceneObject> m_goVideoButtonVideoIcon;
    engine::Handle<engine::Text> m_textPolicyInfo;
    std::vector<engine::Handle<engine::SceneObject>> m_listCaptions;
    engine::Handle<engine::Button> m_shareButton;

    VideoButtonType videoButtonType() const { return m_videoButtonType; }
    int Multiple() const { return m_nMultiple; }
    bool multipleVideoIsWatched() const { return m_multipleVideoIsWatched; }
    // The base reward has been paid (Done has scaled in).
    bool BaseRewardPaid() const { return m_bBaseRewardPaid; }

    void onClickDone();
    void onClickVideo();
    void onClickStat();
    void onClickShare();
    // The cross-promotion strip: one plain entry per game of the list.
    void FillMoreGames();
    // The reward dialog calls this when it closes (watched: its video was rewarded).
    void onCloseRewardDialogCallBack(bool watched);
    // Opens the reward box with this dialog's close callback; false when it cannot open.
    bool OpenRewardBox();
    // A rewarded video ended (the reward listener of the video's slot).
    void OnVideoRewarded(bool result);

    // The colour and size of the percentile line for a percentile.
    static void BeatStyle(int percent, const char*& color, int& size);

    void OnOpened() override;
    void OnClosed() override;
    void OnApplicationQuit() override { m_bApplicationQuit = true; }

private:
    void SetUpTexts();
    void SetUpButtons();
    void SetUpPolicyLine();
    void PlayEntrance();
    void HideVideoButton();
    void CloseSelf();
    bool BoxDue() const;
    void recvRefreshGameStatRedPoint(int, const Kestrel::ObjectArray&);

    VideoButtonType m_videoButtonType = VideoButtonType::None;
    int m_nMultiple = 5;
    std::shared_ptr<GameData> m_pGameData;
    engine::Vec3 m_vecShowButtonDoneScale{1, 1, 1};
    engine::Vec3 m_vecShowButtonFreeCoinScale{1, 1, 1};
    bool m_multipleVideoIsWatched = false;
    bool m_bApplicationQuit = false;
    bool m_bBaseRewardPaid = false;
    bool m_bClosing = false;
    int m_nTimerID = -1;
    bool m_bRegistered = false;
};
