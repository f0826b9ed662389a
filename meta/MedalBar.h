#pragma once
// The medals of the daily challenge: the bar of a month's crowns towards bronze (10), silver (20)
// and gold (every day), the month cell of the medal room and the medal room of a year.
#include "engine/Object.h"
#include "engine/Sprite.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Slider;
class Text;
} // namespace engine

namespace Medals {
// The medal of n crowns in a month of days: 3 gold (every day), 2 silver (20), 1 bronze (10), 0.
int Level(int crowns, int days);
// The bar's position for n crowns: bronze at 0.33, silver at 0.66, gold at 1.
float BarValue(int crowns, int days);
} // namespace Medals

class MedalBar : public engine::Component {
public:
    engine::Handle<engine::Image> m_SpriteRedIcon;
    engine::Handle<engine::Text> m_TextRedIconText;
    engine::Handle<engine::Text> m_TextGrownText;
    engine::Handle<engine::Text> m_TextLastOneTrophx;
    engine::Handle<engine::Slider> m_SpriteFillObj;
    engine::Handle<engine::Image> m_SpriteCrown;
    float barWidth = 640;
    int dayCountInMonth = 30;
    bool m_bIsCurMonth = true;
    int playYear = 0;
    int playMonth = 0;
    std::vector<engine::Handle<engine::SceneObject>> m_SpriteTrophx; // bronze, silver, gold
    engine::Handle<engine::SceneObject> m_SpriteParticle;
    engine::Handle<engine::SceneObject> m_StartPoint;
    engine::Handle<engine::Button> m_buttonShowMedalDialog;

    // nType 0: the medal-room button works (daily-challenge panel); 1 and 2: it does not (1 draws
    // this month first).
    void SetData(float width, bool isCurMonth, int nType);
    void RefreshMedalBarUI(bool isCurMonth);
    int GetThisMonthRecord() const;
    engine::Image* GetBarCrown() const { return m_SpriteCrown.Get(); }
    // Moves o to the bar's point of the next crown.
    void FlyToFill(engine::SceneObject& o);
    // Fills the bar by one crown.
    void FillBarAni();
    // Pops medal id 1..3.
    void TrophxGetAni(int id);

    void OnStart() override;

private:
    bool m_bCanOpenRoom = true;
};

class MedalCell : public engine::Component {
public:
    using SelectedCallback = std::function<void(MedalCell&)>;
    int index = 0;
    SelectedCallback selectedCallback;
    engine::Handle<engine::Text> m_textDate;
    engine::Handle<engine::Text> m_textMedalInfo;
    engine::Handle<engine::Image> m_imageMedal;
    engine::Handle<engine::Image> m_imageSelected;
    engine::Handle<engine::Button> m_buttonMainButton;
    int year = 0;
    int month = 0;

    bool isSelected() const { return m_isSelected; }
    void isSelected(bool value);
    void SetMedalDate(int year, int month, int crownCount);
    void OnStart() override;

private:
    bool m_isSelected = false;
};

class MedalRoomDialog : public engine::Component {
public:
    static constexpr int ALL_MONTH = 12;
    static constexpr const char* kCellTemplate = "MedalRoomDailog/Cell";

    engine::Handle<engine::Text> m_textShowYear;
    std::string m_goMedalCell = kCellTemplate;
    engine::Handle<engine::SceneObject> m_goMedalContent;
    engine::Handle<engine::Image> m_imageLight;
    engine::Handle<engine::Image> m_imageMedalIcon;
    engine::Handle<engine::Text> m_textDate;
    engine::Handle<engine::Text> m_textContent;
    engine::Handle<engine::Button> m_buttonLastYear;
    engine::Handle<engine::Button> m_buttonNextYear;
    engine::Handle<engine::Button> m_buttonClose;
    int todayYear = 0, todayMonth = 0;       // todayTime
    int selectedYear = 0, selectedMonth = 0; // selectedTime
    int m_nCurrentYear = 0;
    int m_nMinYear = 0;
    int m_nMinMonth = 0;
    std::vector<std::string> m_listMedal;
    std::vector<engine::Handle<MedalCell>> m_listMedalCells;

    void OnCreate() override;
    void OnStart() override;
    void ShowYear(int year);
    void ShowDetail(int year, int month);
    // The detail text of n crowns in a month of days ("Won All Medals" or "More Medal").
    static std::string DetailText(int crowns, int days, int* iconIndex);

private:
    void RefreshCells();
    void OnCellSelected(MedalCell& cell);
    int CrownsOf(int year, int month) const;
};
