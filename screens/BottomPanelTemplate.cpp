// The bottom bar's template: a bar along the bottom edge. On the home screen the Play button sits
// above a row of feature buttons (each with a lock overlay and a red dot where it has them) and the
// star button; in a deal the bar holds the hint, undo, magic wand, shuffle, settings and menu
// buttons.
#include "screens/BottomPanelTemplate.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Animator.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "screens/BottomPanel.h"
#include "screens/ThemeBar.h"

using namespace engine;

namespace {

constexpr float kBarHeight = 120;

Button* ToolButton(SceneObject* parent, const std::string& name, const std::string& symbol,
                   const std::string& label, float x, const std::string& art, float width = 100,
                   float labelSize = 18) {
    Button* b = UIKit::AddButton(parent, name, "", {x, 0}, {width, 96}, art);
    SceneObject* icon = UIKit::Rect("Icon", &b->Owner(), {0, 0.5f}, {1, 1}, {0, -2}, {0, 0});
    UIKit::AddText(icon, symbol, 34, UIKit::kWhite, TextAnchor::MiddleCenter, true)->raycastTarget(false);
    SceneObject* text = UIKit::Rect("Text", &b->Owner(), {0, 0}, {1, 0.5f}, {0, 4}, {0, 0});
    Text* t = UIKit::AddText(text, label, labelSize, UIKit::kWhite, TextAnchor::MiddleCenter, true);
    t->raycastTarget(false);
    UIKit::FitWidth(t, width - 6);
    return b;
}

SceneObject* RedDot(SceneObject* button) {
    SceneObject* dot = UIKit::Rect("RedDot", button, {1, 1}, {1, 1}, {-10, -10}, {22, 22});
    UIKit::AddImage(dot, "round", {0.92f, 0.2f, 0.2f, 1})->raycastTarget(false);
    dot->SetActive(false);
    return dot;
}

// The lock overlay of a gated button: a dark cover with the opening level in "TextUnlockLv".
SceneObject* Lock(SceneObject* button) {
    SceneObject* lock = UIKit::Stretched("Lock", button);
    UIKit::AddImage(lock, "panel_dark", {1, 1, 1, 0.85f})->raycastTarget(false);
    SceneObject* icon = UIKit::Rect("Icon", lock, {0, 0.5f}, {1, 1}, {0, -4}, {0, 0});
    UIKit::AddText(icon, "\u2612", 30, UIKit::kWhite, TextAnchor::MiddleCenter, true)->raycastTarget(false);
    SceneObject* level = UIKit::Rect("TextUnlockLv", lock, {0, 0}, {1, 0.5f}, {0, 4}, {0, 0});
    UIKit::AddText(level, "LV.1", 18, UIKit::kWhite, TextAnchor::MiddleCenter, true)->raycastTarget(false);
    lock->SetActive(false);
    return lock;
}

// A finger that points at a button; its "finger_out" animation is the tap it shows.
SceneObject* Finger(SceneObject* parent, const std::string& name, Vec2 position) {
    SceneObject* finger = UIKit::Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {64, 64});
    Text* hand = UIKit::AddText(finger, "\u261d", 56, UIKit::kWhite, TextAnchor::MiddleCenter, true);
    hand->raycastTarget(false);
    finger->AddComponent<SkeletonAnimation>()->AddAnimation("finger_out", 1.0f);
    finger->SetActive(false);
    return finger;
}

} // namespace

void RegisterBottomPanelTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::BottomPanel, [](SceneObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {1, 0});
        rt->pivot({0.5f, 0});
        rt->sizeDelta({0, kBarHeight});
        rt->anchoredPosition({0, 0});
        ThemeBar::Attach(root, UIKit::AddImage(&root, "bar"), ThemeBar::BarType::BottomBar);
        auto* panel = root.AddComponent<BottomPanel>();

        SceneObject* home = UIKit::Stretched("Home", &root);
        // The city behind the home menu (its scene, or the placeholder picture), part of the home
        // group: a deal hides it with the rest of the home screen.
        SceneObject* cityBG = UIKit::Rect("CityBG", home, {0.5f, 1}, {0.5f, 1}, {0, 160}, {600, 200});
        cityBG->SetActive(false);
        SceneObject* placeholder =
            UIKit::Rect("CityPlaceholder", home, {0.5f, 1}, {0.5f, 1}, {0, 160}, {10, 10});
        Image* placeholderImage = UIKit::AddImage(placeholder, "round", {1, 1, 1, 0});
        placeholderImage->raycastTarget(false);

        SceneObject* playNode = UIKit::Rect("PlayNode", home, {0.5f, 1}, {0.5f, 1}, {0, 90}, {300, 100});
        Button* play =
            UIKit::AddButton(playNode, "ButtonPlay", UIKit::Tr("Play"), {0, 0}, {300, 100}, "button_green");
        if (Text* label = UIKit::ButtonLabel(play)) label->fontSize(44);
        SceneObject* playFinger = Finger(playNode, "PlayFinger", {110, -40});
        SceneObject* idleFinger = Finger(home, "IdleFinger", {110, 50});

        // The feature row: shop, bag, daily task, daily bonus, challenge, help, settings. The row
        // lays out the buttons that show, side by side from the middle, so it stays centred
        // whichever of them the bar shows.
        SceneObject* row = UIKit::Stretched("FeatureRow", home);
        auto* rowLayout = row->AddComponent<HorizontalLayoutGroup>();
        rowLayout->spacing = 4;
        rowLayout->childAlignment = TextAnchor::MiddleCenter;
        rowLayout->childForceExpandWidth = false;
        rowLayout->childForceExpandHeight = false;
        Button* shop = ToolButton(row, "ButtonShop", "\u2605", UIKit::Tr("Shop"), 0, "button_blue", 84, 15);
        Button* bag = ToolButton(row, "ButtonBag", "\u25a3", UIKit::Tr("Bag"), 0, "button_blue", 84, 15);
        Button* task =
            ToolButton(row, "ButtonDailyTask", "\u2611", UIKit::Tr("Tasks"), 0, "button_blue", 84, 15);
        Button* sign =
            ToolButton(row, "ButtonDailySign", "\u2600", UIKit::Tr("Bonus"), 0, "button_blue", 84, 15);
        Button* challenge = ToolButton(row, "ButtonDailyChallenge", "\u265b", UIKit::Tr("Challenge"), 0,
                                       "button_blue", 84, 15);
        Button* help = ToolButton(row, "ButtonHelp", "?", UIKit::Tr("Help"), 0, "button_blue", 84, 15);
        Button* settingsFull =
            ToolButton(row, "ButtonSettingFull", "\u2699", UIKit::Tr("Settings"), 0, "button_blue", 84, 15);
        help->Owner().SetActive(false);
        settingsFull->Owner().SetActive(false);

        // The star of the journey, beside the Play button.
        SceneObject* starWith = UIKit::Rect("ButtonStarWithStar", home, {1, 1}, {1, 1}, {-60, 90}, {80, 80});
        UIKit::AddImage(starWith, "button_blue");
        SceneObject* star = UIKit::Rect("Star", starWith, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
        UIKit::AddText(star, "\u2605", 52, {1.f, 0.84f, 0.3f, 1}, TextAnchor::MiddleCenter, true)
            ->raycastTarget(false);
        SceneObject* starWithout = UIKit::Rect("ButtonStarNoStar", home, {1, 1}, {1, 1}, {-60, 90}, {80, 80});
        UIKit::AddImage(starWithout, "button_grey");
        starWithout->SetActive(false);

        // The journey's bars above the Play button (templates of the journey; only one shows).
        for (const char* bar : {"StarBoxProgressBar", "LevelUpProgressBar"})
            Templates::Instantiate(bar, home);

        SceneObject* inGame = UIKit::Stretched("InGame", &root);
        const float tstep = 104;
        float t0 = -2.5f * tstep;
        Button* hint = ToolButton(inGame, "ButtonHint", "?", UIKit::Tr("Hint"), t0, "button_blue");
        // The hint's glow: a light a little larger than the button, behind it, so that it shines
        // around the button's edge and never over its label.
        SceneObject* light =
            UIKit::Rect("HintLight", inGame, {0.5f, 0.5f}, {0.5f, 0.5f}, {t0, 0}, {100 + 22, 96 + 22});
        Image* lightImage = UIKit::AddImage(light, "round", {1, 1, 1, 0});
        lightImage->raycastTarget(false);
        light->SetSiblingIndex(hint->Owner().SiblingIndex());
        SceneObject* hintFinger = Finger(&hint->Owner(), "HintFinger", {30, 60});
        Button* undo =
            ToolButton(inGame, "ButtonUndo", "\u21b6", UIKit::Tr("Undo"), t0 + tstep, "button_blue");
        Button* magic =
            ToolButton(inGame, "ButtonMagic", "\u2726", UIKit::Tr("Magic"), t0 + 2 * tstep, "button_blue");
        Button* shuffle = ToolButton(inGame, "ButtonShuffle", "\u21c4", UIKit::Tr("Shuffle"), t0 + 3 * tstep,
                                     "button_blue");
        Text* counts[2] = {};
        Button* tools[2] = {magic, shuffle};
        for (int i = 0; i < 2; ++i) {
            SceneObject* badge =
                UIKit::Rect("Count", &tools[i]->Owner(), {1, 1}, {1, 1}, {-12, -12}, {32, 28});
            UIKit::AddImage(badge, "button_red")->raycastTarget(false);
            // The count text lies on the badge: the bar shows or hides the text's parent.
            SceneObject* label = UIKit::Stretched("Text", badge);
            counts[i] = UIKit::AddText(label, "0", 18, UIKit::kWhite, TextAnchor::MiddleCenter, true);
            counts[i]->raycastTarget(false);
            badge->SetActive(false);
        }
        Button* settingsHalf = ToolButton(inGame, "ButtonSetting", "\u2699", UIKit::Tr("Settings"),
                                          t0 + 4 * tstep, "button_blue");
        SceneObject* settingDot = RedDot(&settingsHalf->Owner());
        SceneObject* splitter =
            UIKit::Rect("Splitter", inGame, {0.5f, 0.5f}, {0.5f, 0.5f}, {t0 + 4.5f * tstep, 0}, {2, 70});
        UIKit::AddImage(splitter, "panel_dark")->raycastTarget(false);
        Button* menu =
            ToolButton(inGame, "ButtonMenu", "\u2261", UIKit::Tr("Menu"), t0 + 5 * tstep, "button_blue");
        inGame->SetActive(false);

        panel->m_goHome = home;
        panel->m_goInGame = inGame;
        panel->m_buttonPlay = play;
        panel->m_goPlayNode = playNode;
        panel->m_goPlayFinger = playFinger;
        panel->m_goIdleFinger = idleFinger;
        panel->m_buttonShop = shop;
        panel->m_goShopLock = Lock(&shop->Owner());
        panel->m_goShopRedDot = RedDot(&shop->Owner());
        panel->m_buttonBag = bag;
        panel->m_goBagLock = Lock(&bag->Owner());
        panel->m_goBagRedDot = RedDot(&bag->Owner());
        panel->m_buttonDailyTask = task;
        panel->m_goDailyTaskRedDot = RedDot(&task->Owner());
        panel->m_buttonDailySign = sign;
        panel->m_goDailySignLock = Lock(&sign->Owner());
        panel->m_goDailySignRedDot = RedDot(&sign->Owner());
        panel->m_buttonDailyChallenge = challenge;
        panel->m_goDailyChallengeLock = Lock(&challenge->Owner());
        panel->m_goDailyChallengeRedDot = RedDot(&challenge->Owner());
        panel->m_goCityBG = cityBG;
        panel->m_imageCityPlaceholder = placeholderImage;
        panel->m_buttonHelp = help;
        panel->m_buttonSettingHalf = settingsHalf;
        panel->m_buttonSettingFull = settingsFull;
        panel->m_buttonHint = hint;
        panel->m_buttonUndo = undo;
        panel->m_buttonMagic = magic;
        panel->m_textMagicCount = counts[0];
        panel->m_buttonShuffle = shuffle;
        panel->m_textShuffleCount = counts[1];
        panel->m_buttonMenu = menu;
        panel->m_goHintFinger = hintFinger;
        panel->m_goHintIcon = hint->Owner().FindChild("Icon");
        panel->m_imageHintLight = lightImage;
        panel->m_goSettingRedDot = settingDot;
        panel->m_goSplitters = {Handle<SceneObject>(splitter)};
        panel->m_goStarButtonWithStar = starWith;
        panel->m_goStarButtonNoStar = starWithout;
        panel->m_goStar = star;
        if (const auto& extras = BottomPanelExtras()) extras(root, *home, *inGame);
    });
}

std::function<void(SceneObject& root, SceneObject& home, SceneObject& inGame)>& BottomPanelExtras() {
    static std::function<void(SceneObject&, SceneObject&, SceneObject&)> extras;
    return extras;
}
