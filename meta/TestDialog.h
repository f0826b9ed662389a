#pragma once
// The developer test menu, for trying the game out on a device: coins, the experience of a win,
// the frame rate, a deal by number, two cheats, the finished forced guides, the no-ads purchase,
// the player's rank and the journey's stars. It exists only while the native side reports its
// test switch "TestButton" on: the top bar shows its button then, and the menu closes at once
// when it is opened without the switch. Its texts are fixed, never translated.
#include "app/QoDialog.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <optional>
#include <string>

class TestDialog : public QoDialog {
public:
    static constexpr const char* kSwitch = "TestButton";
    static constexpr const char* kTestExpKey = "TestExp";
    static constexpr int kMaxRank = 9999;

    // The experience unit of a win while the test switch is on ("TestExp", default 10).
    static int kTestExp();
    // Whether the menu may be used: the native test switch is on.
    static bool IsAllowed();

    engine::Handle<engine::Text> m_textDeviceId;
    engine::Handle<engine::Button> m_buttonClose;
    engine::Handle<engine::Button> m_buttonClearDailyDate;
    engine::Handle<engine::Button> m_buttonChangeLevelUpExp;
    engine::Handle<engine::Button> m_buttonAddCoin;
    engine::Handle<engine::Button> m_buttonExpConfirm;
    engine::Handle<engine::Button> m_buttonStartGame;
    engine::Handle<engine::Button> m_buttonSkipBuyCardAnimation;
    engine::Handle<engine::Button> m_buttonClearAdGuides;
    engine::Handle<engine::Button> m_buttonClearNoAd;
    engine::Handle<engine::Button> m_buttonChangeRank;
    engine::Handle<engine::Button> m_buttonAddStars;
    // The text components of the number field and the game-number field (the fields are their parents).
    engine::Handle<engine::Text> m_textExp;
    engine::Handle<engine::Text> m_textGameNumber;

    // A whole number (an optional sign and digits only, within int); none otherwise.
    static std::optional<int> ParseWholeNumber(const std::string& text);
    // The frame rate of an entry like "30fps": the whole number written right before the last
    // "fps"; none when the entry has no "fps" or no number there.
    static std::optional<int> ParseFps(const std::string& text);

    void OnOpened() override;

    void OnClickClose();
    void OnClickChangeLevelUpExp();
    void OnClickAddCoin();
    void OnClickExpConfirm();
    void OnClickStartGame();
    void OnClickSkipBuyCard();
    void OnClickClearAdGuides();
    void OnClickClearNoAd();
    void OnClickChangeRank();
    void OnClickAddStars();

private:
    std::string NumberText() const;
    std::string GameNumberText() const;
    void SetNumberText(const std::string& text);
    void RefreshLabels();
    void Close();
    static void ShowError(const std::string& text);
    // Stops the tasks and the player data and starts scene "game" again.
    static void Restart();
};
