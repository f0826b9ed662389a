// The daily-challenge screens: the calendar panel (month title, arrows, six week rows of day cells,
// the medal bar's frame, the chosen date and the play button), the date banner, the medal bar, the
// medal room with its month cells, and the success sequence with its small calendar.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "meta/DailyChallengePanel.h"
#include "meta/DailyChallengeSucceedDialog.h"
#include "meta/DailyUiHelpers.h"
#include "meta/MedalBar.h"
#include "table/PointDownCover.h"

using namespace engine;

namespace {

constexpr Color kGold{1, 0.8f, 0.2f, 1};
// Week rows, weekday initials and both calendars take their widths and column steps from this
// size, so the columns stay in line when it changes; the fixed positions around them do not
// follow.
constexpr Vec2 kDaySize{76, 66};

RectTransform* RootRect(SceneObject& root, Vec2 size) {
    auto* rt = root.GetComponent<RectTransform>();
    if (!rt) rt = root.AddComponent<RectTransform>();
    rt->sizeDelta(size);
    return rt;
}

// A crown: the plain one (won later) or the gold one (won on its day).
SpritePtr Crown(bool gold) {
    return UIKit::Art(gold ? "icon_crown_gold" : "icon_crown_plain");
}

// The order is a contract: index 0 is the crown won later, index 1 the crown won on its day. The
// panel, the small calendar and the flying crown take their sprites in this order.
std::vector<SpritePtr> Crowns() {
    return {Crown(false), Crown(true)};
}

// Builds one calendar cell. Unlike the medal cell it gets no component with handles to its parts,
// so ImageSelected, TextDay and ImageCrown have to be reached as children, and their names matter.
// Later children are drawn above earlier ones: the selection lies under the number, the crown over
// both.
void BuildDay(SceneObject& root) {
    RootRect(root, kDaySize);
    Image* background = UIKit::AddImage(&root, "panel_dark", {1, 1, 1, 0.9f});
    // A day that cannot be played yet shows so: its cell faded (and its number, by the panel).
    auto* button = root.AddComponent<Button>();
    // The button tints its target graphic, so the faded disabledColor reaches the background alone
    // and not the number or the crown.
    button->targetGraphic(background);
    button->disabledColor = {0.6f, 0.6f, 0.65f, 0.45f};
    SceneObject* selected = UIKit::Stretched("ImageSelected", &root);
    UIKit::AddImage(selected, "button_blue", {1, 1, 1, 0.9f})->raycastTarget(false);
    selected->SetActive(false);
    SceneObject* text = UIKit::Stretched("TextDay", &root);
    UIKit::AddText(text, "", 28, UIKit::kWhite, TextAnchor::MiddleCenter, true)->raycastTarget(false);
    SceneObject* crown = UIKit::Centered("ImageCrown", &root, {0, 0}, {48, 40});
    UIKit::AddImage(crown, "round")->raycastTarget(false);
    crown->SetActive(false);
}

// Rows and cells placed from the top of their list.
void TopAnchored(RectTransform* rt) {
    // Both anchors sit on one point, the middle of the parent's top edge, so sizeDelta stays the
    // true size and lower rows have a negative y.
    rt->anchorMin({0.5f, 1});
    rt->anchorMax({0.5f, 1});
}

void BuildWeek(SceneObject& root) {
    TopAnchored(RootRect(root, {7 * kDaySize.x, kDaySize.y + 6}));
    for (int i = 0; i < 7; ++i) {
        // The day template has to be registered before the first week is built. Without a cell the
        // column stays empty and the others keep their places.
        SceneObject* cell = Templates::Instantiate(ChallengeDays::kDayTemplate, &root);
        if (!cell) continue;
        // Column 3 is the middle: i = 0 lands at (0 - 3) * 76 = -228, i = 3 at 0 and i = 6 at 228.
        if (auto* rt = RectTransform::Of(cell))
            rt->anchoredPosition({(static_cast<float>(i) - 3.f) * kDaySize.x, 0});
    }
}

// The weekday initials above a calendar.
void WeekdayRow(SceneObject* parent, Vec2 at) {
    static const char* names[] = {"S", "M", "T", "W", "T", "F", "S"};
    for (int i = 0; i < 7; ++i) {
        // The same column formula as in BuildWeek, shifted by at.x; the two must stay equal or the
        // initials drift off their columns.
        SceneObject* o =
            UIKit::Centered(std::string("Weekday") + std::to_string(i), parent,
                            {at.x + (static_cast<float>(i) - 3.f) * kDaySize.x, at.y}, {kDaySize.x, 30});
        UIKit::AddText(o, names[i], 22, UIKit::kInk, TextAnchor::MiddleCenter, true);
    }
}

// Everything here is laid out on one scale: the slider is 520 wide and centred, so it runs from x
// = -260 to 260. StartPoint marks its left end and the medals stand on the same span.
void BuildMedalBar(SceneObject& root) {
    RootRect(root, {640, 110});
    auto* bar = root.AddComponent<MedalBar>();
    SceneObject* start = UIKit::Centered("StartPoint", &root, {-260, -10}, {4, 4});
    bar->m_StartPoint = Handle<SceneObject>(start);
    bar->m_SpriteFillObj = Handle<Slider>(DailyUi::AddBar(&root, "SpriteFillObj", {0, -10}, {520, 28}));
    SceneObject* crown = UIKit::Centered("SpriteCrown", &root, {-300, -10}, {52, 44});
    bar->m_SpriteCrown = Handle<Image>(UIKit::AddImage(crown, "round", kGold));
    if (Image* image = bar->m_SpriteCrown.Get()) image->sprite(Crown(true));
    SceneObject* grown = UIKit::Centered("TextGrownText", &root, {-200, 30}, {200, 34});
    bar->m_TextGrownText =
        Handle<Text>(UIKit::AddText(grown, "0/30", 24, UIKit::kInk, TextAnchor::MiddleLeft, true));
    // Bronze, silver, gold. BuildSuccess repeats these colours for the large medals, so a change
    // has to be made in both places.
    const Color medals[] = {{0.8f, 0.5f, 0.25f, 1}, {0.8f, 0.82f, 0.86f, 1}, kGold};
    // The medals stand at 33, 66 and 100 percent of the slider: -260 + 520 * 0.33 = -88.4, -260 +
    // 520 * 0.66 = 83.2, and 260. If the slider's width or centre changes, these must follow.
    const float xs[] = {-260.f + 520.f * 0.33f, -260.f + 520.f * 0.66f, 260.f};
    for (int i = 0; i < 3; ++i) {
        SceneObject* medal = UIKit::Centered("Trophx" + std::to_string(i + 1), &root, {xs[i], -10}, {40, 40});
        UIKit::AddImage(medal, "round", medals[i]);
        bar->m_SpriteTrophx.emplace_back(medal);
    }
    SceneObject* last = UIKit::Centered("TextLastOneTrophx", &root, {260, -45}, {60, 26});
    bar->m_TextLastOneTrophx = Handle<Text>(UIKit::AddText(last, "30", 20, UIKit::kInk));
    SceneObject* particle = UIKit::Centered("SpriteParticle", &root, {0, -10}, {60, 60});
    UIKit::AddImage(particle, "round", {1, 0.95f, 0.6f, 0.6f})->raycastTarget(false);
    particle->SetActive(false);
    bar->m_SpriteParticle = Handle<SceneObject>(particle);
    bar->m_buttonShowMedalDialog = Handle<Button>(UIKit::AddButton(
        &root, "ButtonShowMedalDialog", UIKit::Tr("Medals"), {240, 32}, {130, 44}, "button_blue"));
    SceneObject* red = UIKit::Centered("SpriteRedIcon", &root, {300, 50}, {30, 30});
    bar->m_SpriteRedIcon = Handle<Image>(UIKit::AddImage(red, "button_red"));
    bar->m_TextRedIconText =
        Handle<Text>(UIKit::AddText(UIKit::Stretched("Text", red), "0", 18, UIKit::kWhite));
    red->SetActive(false);
}

void BuildPanel(SceneObject& root) {
    UIKit::StretchRoot(root);
    // The top bar stays above the panel with its title and close button.
    if (auto* rt = RectTransform::Of(&root)) rt->offsetMax({0, -100});
    UIKit::AddImage(&root, "panel", {0.95f, 0.96f, 0.98f, 1});
    auto* panel = root.AddComponent<DailyChallengePanel>();
    panel->m_scriptPointDownCover = Handle<PointDownCover>(root.AddComponent<PointDownCover>());
    // The parts hang on a fixed 600 by 860 body in the middle of the stretched root, so their
    // distances hold on any screen height.
    SceneObject* body = UIKit::Centered("Body", &root, {0, 0}, {600, 860});
    SceneObject* month = UIKit::Centered("TextMonth", body, {0, 380}, {360, 56});
    panel->m_textMonth =
        Handle<Text>(UIKit::AddText(month, "", 36, UIKit::kInk, TextAnchor::MiddleCenter, true));
    panel->m_buttonLeft =
        Handle<Button>(UIKit::AddButton(body, "ButtonLeft", "<", {-240, 380}, {70, 60}, "button_blue"));
    panel->m_buttonRight =
        Handle<Button>(UIKit::AddButton(body, "ButtonRight", ">", {240, 380}, {70, 60}, "button_blue"));
    WeekdayRow(body, {0, 325});
    // Six rows are needed: a 31-day month that starts in the last column uses 6 + 31 = 37 cells,
    // more than five rows of 7 hold. At 72 a row the list is 432 high.
    SceneObject* calendar =
        UIKit::Centered("Calendar", body, {0, 270}, {7 * kDaySize.x, 6 * (kDaySize.y + 6)});
    // With the pivot on the top edge the list runs from y = 270 down to 270 - 432 = -162. Around a
    // centred pivot it would reach up over the initials and the month title.
    if (auto* rt = RectTransform::Of(calendar)) rt->pivot({0.5f, 1});
    panel->m_goCalendar = Handle<SceneObject>(calendar);
    SceneObject* frame = UIKit::Centered("InsideFrame", body, {0, -150}, {600, 200});
    panel->m_goInsideFrame = Handle<SceneObject>(frame);
    SceneObject* date = UIKit::Centered("TextDate", body, {0, -290}, {400, 44});
    panel->m_textDate =
        Handle<Text>(UIKit::AddText(date, "", 30, UIKit::kInk, TextAnchor::MiddleCenter, true));
    SceneObject* crown = UIKit::Centered("ImageCrown", body, {-180, -370}, {56, 48});
    panel->m_imageCrown = Handle<Image>(UIKit::AddImage(crown, "round"));
    panel->m_buttonPlay =
        Handle<Button>(UIKit::AddButton(body, "ButtonPlay", UIKit::Tr("Play"), {0, -370}, {260, 90}));
    panel->m_buttonPlayerBG = {UIKit::Art("button_green"), UIKit::Art("button_blue")};
    // Index 0 is a fully transparent sprite, so the plain and gold crowns are at 1 and 2 here, one
    // higher than in m_spriteCrowns. An index for one list does not fit the other.
    panel->m_spriteCalendarCrowns = {UIKit::RoundedRect("crown_none", 48, 40, 10, {0, 0, 0, 0}, {0, 0, 0, 0}),
                                     Crown(false), Crown(true)};
    panel->m_spriteCrowns = Crowns();
}

// The banner hangs 260 above the bottom edge, on a sorting canvas of its own in the popup layer.
// Image and text both give up raycasts, so it does not take taps meant for the screen below.
void BuildDateBanner(SceneObject& root) {
    auto* rt = RootRect(root, {620, 90});
    rt->anchorMin({0.5f, 0});
    rt->anchorMax({0.5f, 0});
    rt->anchoredPosition({0, 260});
    UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 0);
    UIKit::AddImage(&root, "panel_dark", {1, 1, 1, 0.92f})->raycastTarget(false);
    auto* banner = root.AddComponent<DailyChallengeDateDialog>();
    SceneObject* text = UIKit::Stretched("TextPic", &root);
    banner->m_textPic =
        Handle<Text>(UIKit::AddText(text, "", 28, UIKit::kWhite, TextAnchor::MiddleCenter, true));
    banner->m_textPic->raycastTarget(false);
}

void BuildMedalCell(SceneObject& root) {
    TopAnchored(RootRect(root, {170, 90}));
    UIKit::AddImage(&root, "panel_dark", {1, 1, 1, 0.85f});
    auto* cell = root.AddComponent<MedalCell>();
    cell->m_buttonMainButton = Handle<Button>(root.AddComponent<Button>());
    SceneObject* selected = UIKit::Stretched("ImageSelected", &root);
    cell->m_imageSelected = Handle<Image>(UIKit::AddImage(selected, "button_blue"));
    cell->m_imageSelected->raycastTarget(false);
    selected->SetActive(false);
    SceneObject* medal = UIKit::Centered("ImageMedal", &root, {-55, 0}, {50, 50});
    cell->m_imageMedal = Handle<Image>(UIKit::AddImage(medal, "round"));
    cell->m_imageMedal->raycastTarget(false);
    SceneObject* date = UIKit::Centered("TextDate", &root, {25, 20}, {110, 30});
    cell->m_textDate =
        Handle<Text>(UIKit::AddText(date, "", 20, UIKit::kWhite, TextAnchor::MiddleCenter, true));
    SceneObject* info = UIKit::Centered("TextMedalInfo", &root, {25, -20}, {110, 30});
    cell->m_textMedalInfo = Handle<Text>(UIKit::AddText(info, "", 20, UIKit::kWhite));
}

void BuildMedalRoom(SceneObject& root) {
    Button* close = nullptr;
    SceneObject* panel = UIKit::DialogFrame(root, "Medals", {620, 800}, nullptr, &close);
    auto* room = root.AddComponent<MedalRoomDialog>();
    room->m_buttonClose = Handle<Button>(close);
    SceneObject* year = UIKit::Centered("TextShowYear", panel, {0, 280}, {200, 50});
    room->m_textShowYear =
        Handle<Text>(UIKit::AddText(year, "", 32, UIKit::kInk, TextAnchor::MiddleCenter, true));
    room->m_buttonLastYear =
        Handle<Button>(UIKit::AddButton(panel, "ButtonLastYear", "<", {-200, 280}, {64, 56}, "button_blue"));
    room->m_buttonNextYear =
        Handle<Button>(UIKit::AddButton(panel, "ButtonNextYear", ">", {200, 280}, {64, 56}, "button_blue"));
    // Light and icon share the centre (-200, 175). The light is created first and so lies behind,
    // and with 120 against 80 it shows as a rim of 20 around the medal.
    SceneObject* light = UIKit::Centered("ImageLight", panel, {-200, 175}, {120, 120});
    room->m_imageLight = Handle<Image>(UIKit::AddImage(light, "round", {1, 0.95f, 0.6f, 0.5f}));
    SceneObject* icon = UIKit::Centered("ImageMedalIcon", panel, {-200, 175}, {80, 80});
    room->m_imageMedalIcon = Handle<Image>(UIKit::AddImage(icon, "round"));
    SceneObject* date = UIKit::Centered("TextDate", panel, {60, 210}, {380, 40});
    room->m_textDate = Handle<Text>(UIKit::AddText(date, "", 28, UIKit::kInk, TextAnchor::MiddleLeft, true));
    SceneObject* content = UIKit::Centered("TextContent", panel, {60, 145}, {380, 90});
    room->m_textContent = Handle<Text>(UIKit::AddText(content, "", 22, UIKit::kInk, TextAnchor::MiddleLeft));
    SceneObject* cells = UIKit::Centered("MedalContent", panel, {0, 75}, {560, 460});
    // The list starts at y = 75 and runs down 460 to -385, just inside the 800 high panel, whose
    // lower edge is at -400.
    if (auto* rt = RectTransform::Of(cells)) rt->pivot({0.5f, 1});
    room->m_goMedalContent = Handle<SceneObject>(cells);
}

// The order of creation is the order of drawing: the calendar lies above the light, the large
// medals above the calendar, and the crown comes after them so that it stays visible while it
// flies. Parts for later steps of the sequence start inactive.
void BuildSuccess(SceneObject& root) {
    UIKit::StretchRoot(root);
    UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 0);
    // An alpha of 0 shows nothing, but this full-size image keeps its raycasts, so taps during the
    // sequence can stop here instead of reaching the screen below.
    UIKit::AddImage(&root, "panel", {0, 0, 0, 0.0f});
    auto* dialog = root.AddComponent<DailyChallengeSucceedDialog>();
    SceneObject* win = UIKit::Centered("SpriteShowWinPanel", &root, {0, 330}, {560, 200});
    UIKit::AddImage(win, "panel_title");
    UIKit::AddText(UIKit::Centered("Text", win, {0, 50}, {520, 60}), UIKit::Tr("Challenge Complete"), 36,
                   UIKit::kWhite, TextAnchor::MiddleCenter, true);
    dialog->m_SpriteShowWinPanel = Handle<SceneObject>(win);
    SceneObject* light = UIKit::Centered("SpriteLight", &root, {0, 0}, {360, 360});
    UIKit::AddImage(light, "round", {1, 0.95f, 0.6f, 0.35f})->raycastTarget(false);
    dialog->m_SpriteLight = Handle<SceneObject>(light);

    SceneObject* calendarObject = UIKit::Centered("ChallengeDialog", &root, {0, -60}, {600, 620});
    UIKit::AddImage(calendarObject, "panel");
    auto* calendar = calendarObject->AddComponent<DailyChallengeDialog>();
    SceneObject* month = UIKit::Centered("TextMonth", calendarObject, {0, 270}, {360, 50});
    calendar->m_textMonth =
        Handle<Text>(UIKit::AddText(month, "", 32, UIKit::kInk, TextAnchor::MiddleCenter, true));
    WeekdayRow(calendarObject, {0, 225});
    SceneObject* days =
        UIKit::Centered("Calendar", calendarObject, {0, 175}, {7 * kDaySize.x, 6 * kDaySize.y});
    if (auto* rt = RectTransform::Of(days)) rt->pivot({0.5f, 1});
    calendar->m_goCalendar = Handle<SceneObject>(days);
    calendar->m_goDayItem = ChallengeDays::kDayTemplate;
    SceneObject* frame = UIKit::Centered("InsideFrame", calendarObject, {0, -90}, {600, 200});
    calendar->m_goInsideFrame = Handle<SceneObject>(frame);
    calendar->m_spriteCrowns = Crowns();
    // The component overrides OnEnable, so it is switched off only after its fields are filled,
    // and the activation in the sequence finds them ready.
    calendarObject->SetActive(false);
    dialog->m_scriptChallengeDialog = Handle<DailyChallengeDialog>(calendar);

    const Color medals[] = {{0.8f, 0.5f, 0.25f, 1}, {0.8f, 0.82f, 0.86f, 1}, kGold};
    // GetTrophyAni counts 1 bronze, 2 silver, 3 gold and 0 for none, so a medal type belongs to
    // the index one lower here: silver, type 2, is at index 1.
    const char* names[] = {"BronzeTrophy", "SilverTrophy", "GoldTrophy"};
    for (int i = 0; i < 3; ++i) {
        SceneObject* medal = UIKit::Centered(names[i], &root, {0, 0}, {260, 260});
        UIKit::AddImage(medal, "round", medals[i]);
        medal->SetActive(false);
        dialog->m_SpriteShowTrophx.emplace_back(medal);
    }
    SceneObject* title = UIKit::Centered("SpriteTitle", &root, {0, 200}, {420, 60});
    UIKit::AddText(title, UIKit::Tr("New Medal"), 40, kGold, TextAnchor::MiddleCenter, true);
    title->SetActive(false);
    dialog->m_SpriteTitle = Handle<SceneObject>(title);
    SceneObject* caption = UIKit::Centered("SprtieTrophxText", &root, {0, -180}, {420, 50});
    dialog->m_SprtieTrophxText =
        Handle<Text>(UIKit::AddText(caption, "", 32, UIKit::kWhite, TextAnchor::MiddleCenter, true));
    caption->SetActive(false);
    // The crown under the title's text, on the title panel.
    SceneObject* crown = UIKit::Centered("SpriteCrown", &root, {0, 296}, {100, 84});
    // A child of the root and not of the win panel, so it can fly off alone. It covers y = 254 to
    // 338, below the title text, which starts at 330 + 50 - 30 = 350.
    dialog->m_SpriteCrown = Handle<Image>(UIKit::AddImage(crown, "round"));
    dialog->m_ImageCrown = Crowns();
    SceneObject* particle = UIKit::Centered("SpriteParticle", &root, {0, 0}, {80, 80});
    UIKit::AddImage(particle, "round", {1, 0.95f, 0.6f, 0.6f})->raycastTarget(false);
    particle->SetActive(false);
    dialog->m_SpriteParticle = Handle<SceneObject>(particle);
}

} // namespace

// Parts go into Templates by name, whole dialogs into UIMgr by class name. This has to run before
// any of these dialogs opens; the week rows and the small calendar both need the day cell.
void RegisterDailyChallengeTemplates() {
    Templates::Register(ChallengeDays::kDayTemplate, BuildDay);
    Templates::Register(DailyChallengePanel::kWeekTemplate, BuildWeek);
    Templates::Register(UIMgr::kMedalBarTemplate, BuildMedalBar);
    Templates::Register(MedalRoomDialog::kCellTemplate, BuildMedalCell);
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::DailyChallengePanel, BuildPanel);
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::DailyChallengeDateDialog, BuildDateBanner);
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::MedalRoomDailog, BuildMedalRoom);
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::DailyChallengeSuccessDialog, BuildSuccess);
    // The date banner's "#icon#": the crown of a day won on its day.
    TextIcons::Register("icon", Crown(true));
}
