// The top bar's template: a bar along the top edge. Its main menu holds the trophy with the level
// and experience bar, the player's name and the coins; in a deal the moves, score and time take
// its place; a panel's sub-menu with its title waits above the bar.
#include "screens/TopPanelTemplate.h"
#include "app/ResMgr.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "screens/ScreenTemplates.h"
#include "screens/ThemeBar.h"
#include "screens/TopPanel.h"
#include "table/GameTemplates.h"

using namespace engine;

namespace {

constexpr float kBarHeight = 100;
constexpr Color kGold{1.f, 0.84f, 0.3f, 1};

Slider* ExpSlider(SceneObject* parent) {
    SceneObject* o = UIKit::Rect("ExpSlider", parent, {0, 0.5f}, {0, 0.5f}, {200, -18}, {180, 16});
    UIKit::AddImage(o, "panel_dark");
    SceneObject* area = UIKit::Stretched("FillArea", o);
    SceneObject* fill = UIKit::Stretched("Fill", area);
    UIKit::AddImage(fill, "button_green");
    auto* slider = o->AddComponent<Slider>();
    slider->fillRect(RectTransform::Of(fill));
    slider->interactable(false);
    return slider;
}

// A shortcut of the row under the bar: a group holding a round button with a short symbol and a
// label under it.
Button* Shortcut(SceneObject* row, const std::string& name, const std::string& symbol,
                 const std::string& label, int slot, const std::string& art, SceneObject** group) {
    SceneObject* g = UIKit::Rect(name + "Group", row, {0, 1}, {0, 1}, {70 + slot * 118.f, -56}, {110, 112});
    Button* b = UIKit::AddButton(g, name, symbol, {0, 12}, {84, 84}, art);
    if (Text* t = UIKit::ButtonLabel(b)) t->fontSize(34);
    // The label keeps within its slot (the slots stand 118 apart), so two long labels never meet.
    SceneObject* l = UIKit::Rect("Label", g, {0, 0}, {1, 0}, {0, 10}, {4, 28});
    Text* lt = UIKit::AddText(l, label, 20, UIKit::kWhite, TextAnchor::MiddleCenter, true);
    lt->raycastTarget(false);
    UIKit::FitWidth(lt, 112);
    if (group) *group = g;
    return b;
}

// A small red dot in the upper right corner of a button.
SceneObject* RedDot(SceneObject* button, const std::string& name) {
    SceneObject* dot = UIKit::Rect(name, button, {1, 1}, {1, 1}, {-8, -8}, {22, 22});
    UIKit::AddImage(dot, "round", {0.92f, 0.2f, 0.2f, 1})->raycastTarget(false);
    dot->SetActive(false);
    return dot;
}

} // namespace

void RegisterTopPanelTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::TopPanel, [](SceneObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->SetAnchors({0, 1}, {1, 1});
        rt->pivot({0.5f, 1});
        rt->sizeDelta({0, kBarHeight});
        rt->anchoredPosition({0, 0});
        ThemeBar::Attach(root, UIKit::AddImage(&root, "bar"), ThemeBar::BarType::TopBar);
        auto* panel = root.AddComponent<TopPanel>();

        // Main menu: trophy and level on the left, name above the experience bar, coins on the right.
        SceneObject* main = UIKit::Stretched("MainMenu", &root);
        Button* trophy = UIKit::AddButton(main, "ButtonTrophy", "", {0, 0}, {62, 62}, "logo");
        if (auto* trt = RectTransform::Of(&trophy->Owner())) {
            trt->SetAnchors({0, 0.5f}, {0, 0.5f});
            trt->anchoredPosition({52, 12});
        }
        // The trophy of the player's level (the journey's trophy template) stands on the button,
        // the level on a plate of its own under the cup.
        Templates::Instantiate("TrophyBadge", &trophy->Owner());
        SceneObject* plate = UIKit::Rect("LevelPlate", main, {0, 0.5f}, {0, 0.5f}, {52, -33}, {80, 28});
        UIKit::AddImage(plate, "panel_dark")->raycastTarget(false);
        SceneObject* level = UIKit::Stretched("TextLevel", plate);
        Text* levelText = UIKit::AddText(level, "Lv.1", 18, UIKit::kWhite, TextAnchor::MiddleCenter, true);
        levelText->raycastTarget(false);
        SceneObject* name = UIKit::Rect("TextName", main, {0, 0.5f}, {0, 0.5f}, {200, 14}, {180, 36});
        Text* nameText = UIKit::AddText(name, "", 26, UIKit::kWhite, TextAnchor::MiddleLeft, true);
        // The name is a button over its text: a tap opens the name dialog.
        nameText->raycastTarget(true);
        auto* nameButton = name->AddComponent<Button>();
        nameButton->targetGraphic(nameText);
        Slider* exp = ExpSlider(main);

        SceneObject* coins = UIKit::Rect("Coins", main, {1, 0.5f}, {1, 0.5f}, {-180, 0}, {190, 56});
        UIKit::AddImage(coins, "panel_dark");
        SceneObject* coinIcon = UIKit::Rect("ImageCoin", coins, {0, 0.5f}, {0, 0.5f}, {28, 0}, {40, 40});
        Image* coinImage = UIKit::AddImage(coinIcon, "icon_coin");
        // the generated coin, made at twice its size here; the gold disc stands in without it
        if (ResMgr* art = ResMgr::S())
            if (auto coin = art->GetCoinIcon().MakeSprite()) {
                coinImage->sprite(coin);
                coinImage->color(UIKit::kWhite);
            }
        SceneObject* coinText = UIKit::Rect("TextCoins", coins, {0, 0}, {1, 1}, {8, 0}, {-70, 0});
        Text* coinsText = UIKit::AddText(coinText, "0", 28, UIKit::kWhite, TextAnchor::MiddleCenter, true);
        Button* coinShop = UIKit::AddButton(coins, "ButtonCoinShop", "+", {0, 0}, {44, 44}, "button_green");
        if (auto* crt = RectTransform::Of(&coinShop->Owner())) {
            crt->SetAnchors({1, 0.5f}, {1, 0.5f});
            crt->anchoredPosition({-26, 0});
        }
        Button* settings = UIKit::AddButton(main, "ButtonSetting", "\u2261", {0, 0}, {64, 64}, "button_blue");
        if (auto* srt = RectTransform::Of(&settings->Owner())) {
            srt->SetAnchors({1, 0.5f}, {1, 0.5f});
            srt->anchoredPosition({-40, 0});
        }

        // The city of the journey with its flag, under the bar on the left, clear of the shortcuts.
        SceneObject* cityGroup = UIKit::Rect("CityLabel", main, {0, 0}, {0, 0}, {124, -22}, {220, 34});
        SceneObject* cityTextObject = UIKit::Stretched("Text", cityGroup);
        Text* cityText = UIKit::AddText(cityTextObject, "", 22, UIKit::kWhite, TextAnchor::MiddleLeft, true);
        cityText->raycastTarget(false);
        cityGroup->SetActive(false);

        // The shortcut row under the bar.
        SceneObject* other = UIKit::Rect("OtherMenu", &root, {0, 0}, {1, 0}, {0, -66}, {0, 120});
        SceneObject* moreGroup = nullptr;
        SceneObject* messengerGroup = nullptr;
        SceneObject* saleGroup = nullptr;
        SceneObject* cityPreviewGroup = nullptr;
        Button* moreGames = Shortcut(other, "ButtonMoreGames", "\u25a6", UIKit::Tr("More Games"), 0,
                                     "button_blue", &moreGroup);
        SceneObject* moreHint =
            UIKit::Rect("CoinHint", &moreGames->Owner(), {1, 1}, {1, 1}, {-6, -6}, {40, 26});
        UIKit::AddImage(moreHint, "round", kGold)->raycastTarget(false);
        UIKit::AddText(moreHint, "+20", 16, UIKit::kInk, TextAnchor::MiddleCenter, true)
            ->raycastTarget(false);
        Button* messenger = Shortcut(other, "ButtonMessenger", "\u2709", UIKit::Tr("Invite"), 1,
                                     "button_blue", &messengerGroup);
        Button* onSale = Shortcut(other, "ButtonOnSale", "%", UIKit::Tr("Sale"), 2, "button_red", &saleGroup);
        Button* cityPreview = Shortcut(other, "ButtonCityPreview", "\u2302", UIKit::Tr("Cities"), 3,
                                       "button_blue", &cityPreviewGroup);
        Button* cloud =
            Shortcut(other, "ButtonCloudLogin", "\u2601", UIKit::Tr("Backup"), 4, "button_blue", nullptr);
        SceneObject* testGroup = nullptr;
        Button* test = Shortcut(other, "ButtonTest", "T", "", 5, "button_grey", &testGroup);
        // The developer's button starts a second line: a sixth slot would leave a narrow screen.
        if (auto* testRect = RectTransform::Of(testGroup)) testRect->anchoredPosition({70, -56 - 130});
        SceneObject* testLabel = testGroup->FindChild("Label");
        Text* testText = testLabel ? testLabel->GetComponent<Text>() : nullptr;
        // Its label has two lines ("Test" and the A/B version): beside the button, on a plate of
        // its own, where they fit without reaching down into the home screen's picture.
        if (testLabel) {
            SceneObject* plate =
                UIKit::Rect("LabelPlate", testGroup, {1, 0.5f}, {1, 0.5f}, {54, 12}, {128, 56});
            UIKit::AddImage(plate, "panel_dark", {1, 1, 1, 0.85f})->raycastTarget(false);
            testLabel->SetParent(plate, false);
            UIKit::StretchRoot(*testLabel);
            if (auto* labelRect = RectTransform::Of(testLabel)) labelRect->sizeDelta({-10, -6});
        }
        if (testText) {
            testText->fontSize(18);
            testText->alignment(TextAnchor::MiddleLeft);
        }
        // A developer's tool, drawn over the home screen's picture where a tall screen puts that
        // picture under the second line.
        UIKit::AddSortingCanvas(testGroup, "Default", 1);
        moreGroup->SetActive(false);
        messengerGroup->SetActive(false);
        saleGroup->SetActive(false);

        // In a deal: moves, score and time.
        SceneObject* inGame = UIKit::Stretched("InGame", &root);
        Text* readouts[3] = {};
        const char* names[3] = {"TextMove", "TextScore", "TextTime"};
        const char* firsts[3] = {"Moves:", "Score:", "Time:"};
        for (int i = 0; i < 3; ++i) {
            SceneObject* o =
                UIKit::Rect(names[i], inGame, {i * 0.24f, 0}, {(i + 1) * 0.24f, 1}, {0, 0}, {0, 0});
            readouts[i] = UIKit::AddText(o, UIKit::Tr(firsts[i]) + "\n" + (i == 2 ? "00:00" : "0"), 28,
                                         UIKit::kWhite, TextAnchor::MiddleCenter, true);
        }
        // The bag and the statistics of the deal, under the readouts on the right.
        SceneObject* bagGroup = UIKit::Rect("InGameBag", inGame, {1, 0.5f}, {1, 0.5f}, {-48, 0}, {76, 76});
        Button* bag =
            UIKit::AddButton(bagGroup, "ButtonInGameBag", "\u25a3", {0, 0}, {72, 72}, "button_blue");
        SceneObject* bagHint = RedDot(&bag->Owner(), "RedHint");
        SceneObject* statGroup = UIKit::Rect("InGameStat", inGame, {1, 0.5f}, {1, 0.5f}, {-128, 0}, {76, 76});
        Button* stat =
            UIKit::AddButton(statGroup, "ButtonInGameStat", "\u2630", {0, 0}, {72, 72}, "button_blue");
        SceneObject* statPoint = RedDot(&stat->Owner(), "RedPoint");
        inGame->SetActive(false);

        SceneObject* tutorial = UIKit::Stretched("InTutorial", &root);
        UIKit::AddText(tutorial, UIKit::Tr("Tutorial"), 34, UIKit::kWhite, TextAnchor::MiddleCenter, true);
        tutorial->SetActive(false);

        // A panel's sub-menu: its title (placed above the bar by the panel when it wakes).
        SceneObject* sub = UIKit::Stretched("SubMenu", &root);
        SceneObject* subTitle = UIKit::Rect("Title", sub, {0, 0}, {1, 1}, {0, 0}, {-60, 0});
        Text* title = UIKit::AddText(subTitle, "", 36, UIKit::kWhite, TextAnchor::MiddleCenter, true);
        Button* close = UIKit::AddButton(sub, "ButtonPanelClose", "\u2190", {0, 0}, {76, 76}, "button_blue");
        if (auto* crt = RectTransform::Of(&close->Owner())) {
            crt->SetAnchors({0, 0.5f}, {0, 0.5f});
            crt->anchoredPosition({52, 0});
        }

        SceneObject* finger = UIKit::Rect("HintFinger", &root, {0.5f, 0}, {0.5f, 0}, {0, -40}, {48, 48});
        UIKit::AddImage(finger, "round", {1, 1, 1, 0.8f});
        finger->SetActive(false);

        panel->m_goMainMenu = main;
        panel->m_goSubMenu = sub;
        panel->m_goOtherMenu = other;
        panel->m_goInGame = inGame;
        panel->m_goInTutorial = tutorial;
        panel->m_goHintFinger = finger;
        panel->m_buttonTrophy = trophy;
        panel->m_buttonSetting = settings;
        panel->m_textLevel = levelText;
        panel->m_textName = nameText;
        panel->m_textTitle = title;
        panel->m_textCoins = {Handle<Text>(coinsText)};
        panel->m_buttonCoinShops = {Handle<Button>(coinShop)};
        panel->m_imageCoin = coinImage;
        panel->m_sliderExp = exp;
        panel->m_textMove = readouts[0];
        panel->m_textScore = readouts[1];
        panel->m_textTime = readouts[2];
        panel->m_buttonName = nameButton;
        panel->m_buttonClose = close;
        panel->m_textCityLabel = cityText;
        panel->m_buttonTest = test;
        panel->m_textTest = testText;
        panel->m_buttonMessenger = messenger;
        panel->m_goMessenger = messengerGroup;
        panel->m_buttonOnSale = onSale;
        panel->m_goOnSale = saleGroup;
        panel->m_buttonMoreGames = moreGames;
        panel->m_goMoreGames = moreGroup;
        panel->m_goMoreGameCoinHint = moreHint;
        panel->m_buttonCityPreview = cityPreview;
        panel->m_buttonCloudLogin = cloud;
        panel->m_goInGameBag = bagGroup;
        panel->m_buttonInGameBag = bag;
        panel->m_goInGameBagRedHint = bagHint;
        panel->m_buttonInGameStat = stat;
        panel->m_goInGameStatRedPoint = statPoint;
    });
    // The other screens of the game scene's deals register with the bar they report to.
    RegisterGameTemplates();
    RegisterScreenTemplates();
}
