// The two statistics dialogs: the figures of both draw modes side by side (today's or all time,
// with the reset button), and the in-game dialog with its two pages (last game against today's
// best, today's totals) behind two toggles.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "meta/StatisticsDialogs.h"

using namespace engine;

namespace {

// Row captions in the order of StatisticsText::Figures: the fourth is the best score, the fifth
// the fewest moves and the sixth the shortest time. Captions and figures meet only by index, so
// reordering one side alone would mislabel the values.
const char* const kFigureTerms[] = {"Games Won", "Games Completed", "Win Rate", "Best", "Move",
                                    "Time",      "Total Time"};

// Builds seven value texts from top to bottom, 62 units apart: with top 200 the first sits at 200
// and the fourth at 14. The returned order is the one Fill relies on, and each "-" stays visible
// until a figure replaces it.
std::vector<Handle<Text>> Column(SceneObject* parent, const std::string& name, float x, float top,
                                 TextAnchor align) {
    std::vector<Handle<Text>> texts;
    for (int i = 0; i < 7; ++i) {
        SceneObject* o = UIKit::Centered(name + std::to_string(i), parent, {x, top - 62.f * i}, {200, 50});
        texts.emplace_back(UIKit::AddText(o, "-", 26, UIKit::kInk, align, true));
    }
    return texts;
}

// Uses the same row step as Column, so both must be given the same top to line up. No handles are
// returned because the captions are not changed later.
void Labels(SceneObject* parent, float x, float top) {
    for (int i = 0; i < 7; ++i) {
        SceneObject* o = UIKit::Centered("Label" + std::to_string(i), parent, {x, top - 62.f * i}, {220, 50});
        UIKit::AddText(o, UIKit::Tr(kFigureTerms[i]), 24, UIKit::kInk, TextAnchor::MiddleLeft);
    }
}

// One layout serves both today's and the all-time view. It only creates the objects and stores
// their handles in the component; the click handlers are attached in OnOpened, and LoadData sets
// the title for the view.
void BuildSolitaireStatistics(SceneObject& root) {
    Text* title = nullptr;
    Button* close = nullptr;
    SceneObject* panel = UIKit::DialogFrame(root, "Todays Statistics", {620, 800}, &title, &close);
    auto* dialog = root.AddComponent<SolitaireDailyStatisticsDialog>();
    dialog->m_textTitle = Handle<Text>(title);
    dialog->m_buttonClose = Handle<Button>(close);
    SceneObject* head1 = UIKit::Centered("HeadOne", panel, {60, 260}, {150, 40});
    UIKit::AddText(head1, UIKit::Tr("1 Card"), 26, UIKit::kInk, TextAnchor::MiddleCenter, true);
    SceneObject* head3 = UIKit::Centered("HeadThree", panel, {220, 260}, {150, 40});
    UIKit::AddText(head3, UIKit::Tr("3 Cards"), 26, UIKit::kInk, TextAnchor::MiddleCenter, true);
    Labels(panel, -170, 200);
    // Each column shares its x with the head above it, 60 for one card and 220 for three, and its
    // top with the labels.
    dialog->m_textTodayOneCardDatas = Column(panel, "OneCard", 60, 200, TextAnchor::MiddleCenter);
    dialog->m_textTodayThreeCardsDatas = Column(panel, "ThreeCards", 220, 200, TextAnchor::MiddleCenter);
    SceneObject* hint = UIKit::Centered("TodayHint", panel, {0, -260}, {560, 40});
    UIKit::AddText(hint, UIKit::Tr("TodayStatisticsHint"), 22, UIKit::kInk);
    // The hint and the reset button are both built here; LoadData then activates the one that fits
    // the view.
    dialog->m_goTodayHint = Handle<SceneObject>(hint);
    dialog->m_buttonClearData = Handle<Button>(
        UIKit::AddButton(panel, "ButtonClearData", UIKit::Tr("Reset"), {0, -320}, {240, 76}, "button_red"));
}

// The order in which handles are appended matters here: DailyStatisticsDialog addresses its info
// texts, subtitles, toggles and pages by index.
void BuildDailyStatistics(SceneObject& root) {
    Button* close = nullptr;
    SceneObject* panel = UIKit::DialogFrame(root, "Todays Statistics", {620, 760}, nullptr, &close);
    auto* dialog = root.AddComponent<DailyStatisticsDialog>();
    dialog->m_closeButton = Handle<Button>(close);
    SceneObject* tabs = UIKit::Centered("Tabs", panel, {0, 245}, {560, 70});
    // The group lets one tab be on at a time, so OnToggle finds a single page.
    auto* group = tabs->AddComponent<ToggleGroup>();
    const char* tabTerms[] = {"Last", "Todays Statistics"};
    for (int i = 0; i < 2; ++i) {
        // The tabs are centred at x -140 and 140.
        SceneObject* t =
            UIKit::Centered("Toggle" + std::to_string(i), tabs, {-140.f + 280.f * i, 0}, {270, 64});
        Image* bg = UIKit::AddImage(t, "button_grey");
        // The tab that is on is lit: its checkmark covers the grey background.
        Image* lit = UIKit::AddImage(UIKit::Stretched("Checkmark", t), "button_blue");
        // The lit image only shows the state, so it is kept out of hit testing and the background
        // beneath can take the press.
        lit->raycastTarget(false);
        auto* toggle = t->AddComponent<Toggle>();
        toggle->targetGraphic(bg);
        toggle->graphic(lit);
        toggle->group(group);
        UIKit::AddText(UIKit::Stretched("Text", t), UIKit::Tr(tabTerms[i]), 24, UIKit::kWhite,
                       TextAnchor::MiddleCenter, true);
        // Toggle 0 belongs to the comparison page and toggle 1 to today's totals, the same order
        // in which the pages are added to m_goShowModes.
        dialog->m_listReviewModeToggles.emplace_back(toggle);
    }
    // Page 0: the last won game against today's best.
    SceneObject* compare = UIKit::Centered("PageCompare", panel, {0, -40}, {580, 520});
    SceneObject* sub0 = UIKit::Centered("SubTitle", compare, {0, 220}, {400, 40});
    dialog->m_textSubTitles.emplace_back(
        UIKit::AddText(sub0, "", 26, UIKit::kInk, TextAnchor::MiddleCenter, true));
    // The three columns are the row labels, the last game and today's best, which become info
    // texts 0, 1 and 2.
    const float xs[] = {-200, 0, 180};
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = UIKit::Centered("Info" + std::to_string(i), compare, {xs[i], 60}, {200, 240});
        dialog->m_infoTexts.emplace_back(
            UIKit::AddText(o, "", 28, UIKit::kInk, TextAnchor::MiddleCenter, i == 0));
    }
    SceneObject* totalLabels = UIKit::Centered("Info3", compare, {-120, -150}, {300, 200});
    // Appended after the three columns, the total labels become info text 3 and the totals below
    // become info text 4. LoadData skips the whole comparison page when there are fewer than five.
    dialog->m_infoTexts.emplace_back(
        UIKit::AddText(totalLabels, "", 24, UIKit::kInk, TextAnchor::MiddleLeft));
    SceneObject* totals = UIKit::Centered("Info4", compare, {150, -150}, {200, 200});
    dialog->m_infoTexts.emplace_back(
        UIKit::AddText(totals, "", 24, UIKit::kInk, TextAnchor::MiddleCenter, true));
    dialog->m_goShowModes.emplace_back(compare);
    // Page 1: today's totals of both modes.
    SceneObject* today = UIKit::Centered("PageToday", panel, {0, -40}, {580, 520});
    SceneObject* sub1 = UIKit::Centered("SubTitle", today, {0, 220}, {400, 40});
    // This subtitle must be the second in the list, since OnOpened gives index 1 the caption
    // naming both draw modes.
    dialog->m_textSubTitles.emplace_back(
        UIKit::AddText(sub1, "", 26, UIKit::kInk, TextAnchor::MiddleCenter, true));
    Labels(today, -130, 170);
    dialog->m_textTodayDatas = Column(today, "TodayData", 150, 170, TextAnchor::MiddleCenter);
    // The dialog starts on page 0, and OnToggle only hides the page being left and shows the new
    // one, so this page has to begin hidden or both would overlap.
    today->SetActive(false);
    dialog->m_goShowModes.emplace_back(today);
}

} // namespace

// The names used here must be the ones the dialogs pass to CloseUIDialog, and each must be paired
// with the builder that adds the matching component.
void RegisterStatisticsTemplates() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::SolitaireDailyStatisticsDialog, BuildSolitaireStatistics);
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::DailyStatisticsDialog, BuildDailyStatistics);
}
