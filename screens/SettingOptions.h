#pragma once
// The player's options as both settings screens offer them (the settings panel of the home screen
// and the in-game settings dialog): the switches for sound, haptic feedback, draw three, hand and
// automatic hints, and the toggle groups of card size and animation speed. Every write goes
// through the option's owner, which stores it with backup; the screen decides which messages a
// change sends.
#include "engine/Object.h"
#include "engine/ui/Widgets.h"

#include <functional>
#include <vector>

class SettingOptions {
public:
    // ---- rows (set by the screen's template)
    engine::Handle<engine::Button> m_buttonSound;
    engine::Handle<engine::Button> m_buttonHaptic;
    engine::Handle<engine::Button> m_buttonDrawThree;
    engine::Handle<engine::Button> m_buttonHand;
    engine::Handle<engine::Button> m_buttonAutoHint;
    std::vector<engine::Handle<engine::Toggle>> m_toggleCardSize;
    std::vector<engine::Handle<engine::Toggle>> m_toggleAnimationSpeed;

    // The settings panel's hand refresh sends ChangeLeftOrRightHand; the dialog's tap does.
    bool handRefreshSendsMessage = true;
    // The dialog announces a card-size change (ChangeCardSize); the panel does not.
    bool cardSizeSendsMessage = false;

    static float SpeedOfIndex(int index);
    static int IndexOfSpeed(float speed);

    // Attaches the switch handlers to the rows.
    void Wire(const void* owner);
    void RefreshAll();
    void RefreshSound();
    void RefreshHaptic();
    void RefreshDrawThree();
    void RefreshHand();
    void RefreshAutoHint();
    void RefreshCardSize();
    void RefreshAnimationSpeed();
    int shownCardSizeIndex() const { return m_cardSizeIndex; }
    int shownSpeedIndex() const { return m_speedIndex; }

    void onClickSound();
    void onClickHaptic();
    void onClickDrawThree();
    void onClickHand();
    void onClickAutoHint();

    // Opens the confirmation when a deal of the other draw mode is in progress; true when opened.
    static bool CheckDrawModeMidDeal();

private:
    void OnCardSizeToggle(bool on);
    void OnSpeedToggle(bool on);
    static void Detach(std::vector<engine::Handle<engine::Toggle>>& toggles, const void* owner);

    const void* m_owner = nullptr;
    int m_cardSizeIndex = -1;
    int m_speedIndex = -1;
};
