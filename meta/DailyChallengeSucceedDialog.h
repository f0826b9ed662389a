#pragma once
// The celebration of a challenge day's first win: the win panel with its crown, the month's small
// calendar where the crown lands on its day, the crown flying on to the medal bar, the bar filling
// by one and, when this crown completes a medal, the medal shown large. It runs before the win is
// recorded, so every count it reads is still without this crown. At its end, or when it goes
// away early, it sends ProcessDailyChallengeOver once and the end-of-game chain goes on.
#include "engine/Object.h"
#include "engine/Sprite.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

class MedalBar;

// The small calendar of the sequence.
class DailyChallengeDialog : public engine::Component {
public:
    static constexpr int kDayCells = 37;

    engine::Handle<engine::Text> m_textMonth;
    std::string m_goDayItem;
    engine::Handle<engine::SceneObject> m_goCalendar;
    engine::Handle<engine::SceneObject> m_goInsideFrame;
    std::vector<engine::SpritePtr> m_spriteCrowns; // won later, won on the day
    bool m_bThisMonth = true;
    int m_nChooseDayID = -1;
    std::vector<engine::Handle<engine::SceneObject>> m_listGoDayItems;
    std::map<std::string, int> m_dicDailyChallengeRecord;
    engine::Handle<MedalBar> m_goTrophyBar;
    std::vector<std::string> playinfo;

    engine::SceneObject* GetFlyTarget(int day) const;
    engine::Image* GetTrophyBarCrown() const;
    void BarFillAniStart();
    void FlyToFillObj(engine::SceneObject& o);
    void SetDayState(engine::SceneObject& cell, bool wonOnItsDay);
    // The medal entry's fields (year, month, crowns) or none.
    std::optional<std::vector<std::string>> GetNewestRecord(int year, int month) const;
    // The medal this crown completes: 0 none, 1 bronze, 2 silver, 3 gold.
    int GetTrophyAni() const;
    // The same decision on a stored count (none without an entry) and the month's days.
    static int TrophyOf(std::optional<int> storedCount, int days);

    void OnEnable() override;

private:
    void Draw();
};

class DailyChallengeSucceedDialog : public engine::Component {
public:
    engine::Handle<engine::SceneObject> m_SpriteShowWinPanel;
    engine::Handle<engine::SceneObject> m_SpriteLight;
    engine::Handle<engine::Image> m_SpriteCrown;
    std::vector<engine::SpritePtr> m_ImageCrown; // won later, won on its day
    bool m_bIsCurMonth = true;
    std::vector<std::string> dailyChallengeRecord;
    engine::Handle<DailyChallengeDialog> m_scriptChallengeDialog;
    std::vector<engine::Handle<engine::SceneObject>> m_SpriteShowTrophx; // bronze, silver, gold
    engine::Handle<engine::SceneObject> m_SpriteTitle;
    engine::Handle<engine::Text> m_SprtieTrophxText;
    engine::Handle<engine::SceneObject> m_SpriteParticle;
    int trophxType = 0;
    engine::Handle<engine::SceneObject> target;
    int todayYear = 0, todayMonth = 0, todayDay = 0; // todayTime

    void OnStart() override;
    void OnDestroy() override;
    bool overSent() const { return m_bOverSent; }

private:
    void Step(double at, void (DailyChallengeSucceedDialog::*step)());
    void ShowCalendar();
    void CrownToCalendar();
    void CrownToBar();
    void CrownToFillPoint();
    void StartBarFill();
    void EndOfCrown();
    void End();
    void SendOver();
    bool IsToday() const;
    bool m_bOverSent = false;
    bool m_bEnded = false;
};
