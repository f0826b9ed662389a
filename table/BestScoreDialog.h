#pragma once
// The dialog that closes a won deal twice: first with the record the deal set, later in the
// chain with the experience it earned, which flies to the top bar's trophy. It closes itself
// after a few seconds, or at once on a tap anywhere.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <functional>
#include <vector>

class BestScoreDialog : public engine::Component {
public:
    // Seconds the record display stays before the dialog shrinks away.
    static constexpr double kRecordStay = 2.5;
    // Seconds the experience display stays: 1, or 2.5 with the "Win of the day" line.
    static constexpr double kExpStay = 1.0;
    static constexpr double kSpecialWinStay = 2.5;

    // ---- scene references (set by the template)
    engine::Handle<engine::SceneObject> m_goNewRecords;
    engine::Handle<engine::SceneObject> m_goSpecialWinRewrad;
    engine::Handle<engine::Text> m_textNewRecordTitles[2];
    engine::Handle<engine::Text> m_textScore;
    engine::Handle<engine::Text> m_textSpecialWin;
    engine::Handle<engine::SceneObject> m_goExpScaleArea;
    engine::Handle<engine::Text> m_textExp;
    engine::Handle<engine::SceneObject> m_goLight;
    engine::Handle<engine::Button> m_buttonSkip;

    // (skipped)
    using WinAddExpCallback = std::function<void(bool skipped)>;

    // The record display for the record type of the deal.
    void ShowNewRecords(int recordType);
    // The experience display; the callback runs when the icon has left for the target.
    void ShowWinAddExp(int exp, engine::Vec3 targetPosition, WinAddExpCallback callback);
    void onClickSkip();

    int ShowingStatus() const { return m_nShowingStatus; }

    void OnCreate() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { m_bApplicationQuit = true; }

private:
    void Close();
    void FinishExp(bool skipped);
    std::vector<engine::TweenPtr> m_tweens;
    int m_nTimerID = -1;
    bool m_bApplicationQuit = false;
    int m_nShowingStatus = 0;
    engine::Vec3 m_vecTargetPosition{};
    WinAddExpCallback m_pShowWinAddExpCallback;
};
