#pragma once
// The statistics dialogs: today's or the all-time figures of both draw modes (with a reset of the
// all-time figures), and the in-game comparison of the last won game with today's best.
#include "app/QoDialog.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
class Toggle;
} // namespace engine

class GameData;
class GameStatisticsData;

namespace StatisticsText {
// wins / plays as a percentage: the exact quotient rounded to two places (ties to even), shown
// with the places it carries ("67.00%", "50.0%", "100%").
std::string WinRate(int wins, int plays);
// The seven figures of a record: wins, plays, win rate, best score, fewest moves, shortest and
// total time ("mm:ss"); all "-" when nothing was played.
std::array<std::string, 7> Figures(const GameStatisticsData& record);
} // namespace StatisticsText

class SolitaireDailyStatisticsDialog : public QoDialog {
public:
    engine::Handle<engine::Button> m_buttonClose;
    std::vector<engine::Handle<engine::Text>> m_textTodayOneCardDatas;
    std::vector<engine::Handle<engine::Text>> m_textTodayThreeCardsDatas;
    engine::Handle<engine::Text> m_textTitle;
    engine::Handle<engine::SceneObject> m_goTodayHint;
    engine::Handle<engine::Button> m_buttonClearData;
    bool m_bHistoryData = false;

    void SetShowHistoryData();
    void OnOpened() override;
    void LoadData();

private:
    void OnClickClear();
    void OnClickClose();
};

// The in-game dialog has two pages behind two tabs: the last game won today against today's best
// in the deal's draw mode (with that mode's totals of the day), and the day's totals of both draw
// modes. The second page's subtitle names both modes ("1 Card + 3 Cards") rather than the deal's
// mode, since its figures are not those of one mode; the tab that is on is lit.
class DailyStatisticsDialog : public QoDialog {
public:
    enum class RecordType : int { Number = 0, TimeMinute = 1, TimeHour = 2, Percent = 3 };
    enum class CompareType : int { EGT = 0, ELT = 1 };
    enum class Column : int { Last = 0, Best = 1 };
    static constexpr const char* kLightStyleText = "<color=#DF3222>{0}</color>";

    bool bInGame = true;
    std::vector<engine::Handle<engine::Text>> m_infoTexts; // labels, last, best, total labels, totals
    engine::Handle<engine::Button> m_closeButton;
    std::vector<engine::Handle<engine::Text>> m_textSubTitles;
    std::vector<engine::Handle<engine::Toggle>> m_listReviewModeToggles;
    std::vector<engine::Handle<engine::SceneObject>> m_goShowModes;
    std::vector<engine::Handle<engine::Text>> m_textTodayDatas;
    int m_nReviewModeIndex = 0;
    std::shared_ptr<GameData> m_pGameData;

    // One value of a column; comparand -1 is none.
    static std::string GetFormatString(Column column, int value, int comparand, RecordType recordType,
                                       CompareType compareType = CompareType::EGT);
    void OnOpened() override;
    void LoadData();

private:
    void OnToggle();
    void OnClickClose();
};

// Registers both statistics dialogs.
void RegisterStatisticsTemplates();
