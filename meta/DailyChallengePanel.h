#pragma once
// The daily challenge: the month calendar panel (this or the previous month, crowns on won days,
// the latest unplayed day preselected, play or replay of the chosen day's deal), the date banner
// shown during a challenge deal, and the calendar day cells both share with the success sequence.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class MedalBar;
class PointDownCover;

namespace ChallengeDays {
// The record map of the won-challenge records: "month-day" -> 2 (won on the day) or 1 (later).
std::map<std::string, int> RecordMap();
// A blank cell (outside the month): named "0", no text, no crown, not interactable.
void SetBlank(engine::SceneObject& cell);
// A day cell: named after the day, its text shown unless crowned (crown sprite by record value).
void SetDay(engine::SceneObject& cell, int day, int recordValue, bool interactable,
            const std::vector<engine::SpritePtr>& crowns);
// The engine template of one day cell (button, "TextDay", "ImageCrown", "ImageSelected").
constexpr const char* kDayTemplate = "DailyChallenge/Day";
// The line of "challenge" for a day, guarded: -1 when the list is empty.
int ChallengeLine(int month, int day, int lineCount);
// A number field of a date or record; the fallback when it does not read.
int ToInt(const std::string& text, int fallback = 0);
// Lays a month over the calendar's cells: cells outside the month become blank, every day cell is
// handed to fill with its day and its record value (0 when not won).
void LayMonth(const std::vector<engine::Handle<engine::SceneObject>>& cells, int year, int month,
              const std::map<std::string, int>& records,
              const std::function<void(engine::SceneObject& cell, int day, int recordValue)>& fill);
} // namespace ChallengeDays

class DailyChallengePanel : public engine::Component {
public:
    static constexpr const char* kWeekTemplate = "DailyChallengePanel/Week";
    static constexpr int kWeekRows = 6;

    engine::Handle<engine::Button> m_buttonLeft;
    engine::Handle<engine::Button> m_buttonRight;
    engine::Handle<engine::Text> m_textMonth;
    std::string m_goOneWeekItem = kWeekTemplate;
    engine::Handle<engine::SceneObject> m_goCalendar;
    engine::Handle<engine::SceneObject> m_goInsideFrame;
    engine::Handle<engine::Image> m_imageCrown;
    engine::Handle<engine::Text> m_textDate;
    engine::Handle<engine::Button> m_buttonPlay;
    std::vector<engine::SpritePtr> m_buttonPlayerBG;       // play, replay
    std::vector<engine::SpritePtr> m_spriteCalendarCrowns; // by record value 0, 1, 2
    std::vector<engine::SpritePtr> m_spriteCrowns;         // won later, won on the day
    engine::Handle<PointDownCover> m_scriptPointDownCover;
    engine::Handle<MedalBar> m_goMedalBar;
    bool m_bThisMonth = true;
    int m_nChooseDayID = -1;
    std::vector<engine::Handle<engine::SceneObject>> m_listGoDayItems;
    std::map<std::string, int> m_dicDailyChallengeRecord;
    engine::Handle<engine::SceneObject> m_goPreviewChooseItem;
    std::optional<std::vector<std::string>> m_strNextChallengeDate;
    bool m_bTestMode = false;
    int m_nTimerID = -1;
    bool backFromGame = false;
    std::vector<engine::Handle<engine::SceneObject>> m_listCreatedItems;

    void OnStart() override;
    void OnDestroy() override;

    void SelectNext(bool thisMonth);
    void DrawCalendar(bool thisMonth);
    void RefreshPlayButton(int month, int day);
    void OnClickDay(engine::SceneObject& cell);
    void OnClickPlay();
    // The month shown: {year, month}.
    std::pair<int, int> ShownMonth() const;

private:
    void CreateWeekRow(int tick);
    void SetDateText(int month, int day);
};

class DailyChallengeDateDialog : public engine::Component {
public:
    engine::Handle<engine::Text> m_textPic;
    engine::Vec3 m_targetPos{};
    float m_moveY = 400;
    bool m_bPlayerRemoveAction = false;

    // "#icon#     Playing Daily Challenge y/m/d" for a challenge date "y-m-d".
    static std::string BannerText(const std::string& challengeDate);
    // Slides the banner out early, once; the card table calls it when a touch starts on the table
    // (a touch on a dialog or a bar, or while the table takes no touches, leaves it).
    void ForceClose();
    void OnStart() override;

private:
    void Close();
    bool m_bClosed = false;
};

// Registers the panel, its week row and day cell, the date banner, the medal bar and room, and
// the success sequence.
void RegisterDailyChallengeTemplates();
