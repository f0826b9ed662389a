// The pause screen's template: the player's table background dimmed above everything, the title
// of its type, the sound switch, the big-banner area (or the bundle offer in its place), the
// watch-video button worth 100 coins, the resume button (Pause) or the quit and resume buttons
// (Quit), and the box that reports the video's result.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "screens/PausePanel.h"
#include "screens/SettingSwitch.h"
#include "shop/CoinShopDialog.h"
#include "table/GameTemplates.h"

using namespace engine;

namespace {
// The colour of the reward amount on the active video button.
constexpr Color kGold{1.f, 0.84f, 0.3f, 1};

// Both titles are built at the same position and size, so just one of them may be active at a
// time; ApplyType keeps to that.
SceneObject* Title(SceneObject* parent, const std::string& name, const std::string& term) {
    SceneObject* o = UIKit::Centered(name, parent, {0, 420}, {600, 90});
    UIKit::AddText(o, UIKit::Tr(term), 60, UIKit::kWhite, TextAnchor::MiddleCenter, true);
    return o;
}
} // namespace

// The builder fills the root it is handed. Parts that depend on the type or on an outcome start
// inactive, and PausePanel switches them later.
void RegisterPausePanelTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::PausePanel, [](SceneObject& root) {
        UIKit::StretchRoot(root);
        UIKit::AddSortingCanvas(&root, UIKit::kSystemLayer, 0);
        SceneObject* bg = UIKit::Stretched("BG", &root);
        auto* raw = bg->AddComponent<RawImage>();
        // A starting texture; OnOpened replaces it with the selected shop background when there is
        // one.
        raw->texture(UIKit::TableTexture());
        UIKit::AddMask(&root, "Mask", {0, 0, 0, 0.6f});
        // The component is added early, but its handles are filled at the end, after the controls
        // exist.
        auto* panel = root.AddComponent<PausePanel>();

        SceneObject* pauseTitle = Title(&root, "PauseTitle", "Paused");
        SceneObject* quitTitle = Title(&root, "QuitTitle", "Quit the game?");
        // The initial state matches the Pause type, the default of panelType.
        quitTitle->SetActive(false);

        // The sound row.
        SceneObject* soundRow = UIKit::Centered("SoundRow", &root, {0, 320}, {420, 72});
        UIKit::AddImage(soundRow, "panel_dark");
        SceneObject* soundLabel = UIKit::Rect("Label", soundRow, {0, 0}, {1, 1}, {24, 0}, {-140, 0});
        UIKit::AddText(soundLabel, UIKit::Tr("Sound"), 30, UIKit::kWhite, TextAnchor::MiddleLeft, true);
        // The button sits on the row itself, so the whole row is the tap target. RefreshSound
        // paints the button's owner, which therefore has to be the object the switch is built on.
        auto* sound = soundRow->AddComponent<Button>();
        SettingSwitch::Build(soundRow, {-60, 0});

        // The big banner's place, with the bundle offer that stands in for it.
        SceneObject* ad = UIKit::Centered("ImageAD", &root, {0, 60}, {560, 400});
        Image* adImage = UIKit::AddImage(ad, "panel_dark", {1, 1, 1, 0.5f});
        // The offer is a child of the banner area and fills it. Deactivating the area instead of
        // its image would hide the offer as well.
        SceneObject* offer = UIKit::Stretched("BundleOffer", ad);
        UIKit::AddImage(offer, "panel");
        SceneObject* offerTitle = UIKit::Rect("Title", offer, {0, 0.6f}, {1, 1}, {0, 0}, {0, 0});
        UIKit::AddText(offerTitle, UIKit::Tr("No Ads"), 44, UIKit::kInk, TextAnchor::MiddleCenter, true);
        SceneObject* offerText = UIKit::Rect("Text", offer, {0, 0.2f}, {1, 0.6f}, {0, 0}, {-40, 0});
        UIKit::AddText(offerText, UIKit::Tr("Play without ads"), 28, UIKit::kInk, TextAnchor::MiddleCenter);
        // The sale bundle's banner: no ads and coins for one price.
        auto* banner = offer->AddComponent<IAPBundleBBanner>();
        SceneObject* coinNum = UIKit::Rect("CoinNum", offer, {0, 0}, {0.5f, 0.25f}, {0, 0}, {0, 0});
        // The banner component receives its amount text, button and price label here; "+0" and "$"
        // are only starting texts.
        banner->m_coinNumText =
            UIKit::AddText(coinNum, "+0", 30, {0.85f, 0.6f, 0.05f, 1}, TextAnchor::MiddleCenter, true);
        Button* buy = UIKit::AddButton(offer, "ButtonBuyBundle", "$", {110, 0}, {180, 64}, "button_green");
        // Anchored at 12 percent of the offer's height: in an area 400 high that is 48 units above
        // its bottom edge.
        if (auto* brt = RectTransform::Of(&buy->Owner())) brt->SetAnchors({0.5f, 0.12f}, {0.5f, 0.12f});
        banner->m_priceButton = buy;
        banner->m_priceText = UIKit::ButtonLabel(buy);
        // closeHost belongs to the class, not to this banner, so building the template sets it for
        // all of them. The static ForceClose needs no panel pointer, and nothing here can dangle.
        IAPBundleBBanner::closeHost = [] { PausePanel::ForceClose(); };
        offer->SetActive(false);

        // The video button: 100 coins.
        SceneObject* barEnable = UIKit::Centered("BottomBarEnable", &root, {0, -210}, {420, 96});
        Button* video =
            UIKit::AddButton(barEnable, "ButtonWatchVideo", "", {0, 0}, {420, 96}, "button_green");
        // Label and amount split the button 60 to 40: of 420 units, 252 go to the label and 168 to
        // the reward.
        SceneObject* videoLabel = UIKit::Rect("Label", &video->Owner(), {0, 0}, {0.6f, 1}, {0, 0}, {0, 0});
        UIKit::AddText(videoLabel, "\u25b6 " + UIKit::Tr("Watch"), 30, UIKit::kWhite,
                       TextAnchor::MiddleCenter, true)
            ->raycastTarget(false);
        SceneObject* reward = UIKit::Rect("Reward", &video->Owner(), {0.6f, 0}, {1, 1}, {0, 0}, {0, 0});
        // "+100" is a starting text here and in the grey bar; OnOpened rewrites both from
        // kWatchVideoReward, so the constant decides what the player reads.
        Text* rewardText = UIKit::AddText(reward, "+100", 32, kGold, TextAnchor::MiddleCenter, true);
        rewardText->raycastTarget(false);
        // The grey bar has the same position and size as the green one, so they are alternatives;
        // OnOpened activates the green one.
        SceneObject* barDisable = UIKit::Centered("BottomBarDisable", &root, {0, -210}, {420, 96});
        UIKit::AddImage(barDisable, "button_grey");
        SceneObject* rewardOff = UIKit::Rect("Reward", barDisable, {0.6f, 0}, {1, 1}, {0, 0}, {0, 0});
        Text* rewardOffText =
            UIKit::AddText(rewardOff, "+100", 32, UIKit::kWhite, TextAnchor::MiddleCenter, true);
        barDisable->SetActive(false);

        // Resume (Pause type); quit and resume (Quit type).
        SceneObject* startGroup = UIKit::Centered("StartGroup", &root, {0, -340}, {420, 100});
        Button* start = UIKit::AddButton(startGroup, "ButtonStart", UIKit::Tr("Continue"), {0, 0}, {360, 96},
                                         "button_blue");
        SceneObject* quitGroup = UIKit::Centered("QuitGroup", &root, {-110, -340}, {210, 100});
        Button* quit =
            UIKit::AddButton(quitGroup, "ButtonQuit", UIKit::Tr("Quit"), {0, 0}, {200, 96}, "button_red");
        // The two groups are 210 wide and centred at -110 and 110, so they span -215 to -5 and 5
        // to 215 and leave 10 units between them.
        SceneObject* quitStartGroup = UIKit::Centered("QuitStartGroup", &root, {110, -340}, {210, 100});
        Button* quitStart = UIKit::AddButton(quitStartGroup, "ButtonQuitStart", UIKit::Tr("Continue"), {0, 0},
                                             {200, 96}, "button_blue");
        quitGroup->SetActive(false);
        quitStartGroup->SetActive(false);

        // The video's result.
        SceneObject* result = UIKit::Stretched("WatchResult", &root);
        UIKit::AddMask(result, "Mask", {0, 0, 0, 0.5f});
        SceneObject* box = UIKit::Centered("Box", result, {0, 0}, {480, 320});
        UIKit::AddImage(box, "panel");
        // The coin, then its amount beside it.
        SceneObject* icon = UIKit::Centered("RewardIcon", box, {-74, 50}, {64, 64});
        Image* iconImage = UIKit::AddImage(icon, "icon_coin");
        // The coin spans -74 ± 32, up to -42, and the amount starts at 58 - 90 = -32, which leaves
        // a gap of 10.
        SceneObject* count = UIKit::Centered("RewardCount", box, {58, 50}, {180, 64});
        Text* countText = UIKit::AddText(count, "", 40, UIKit::kInk, TextAnchor::MiddleLeft, true);
        // The message shares its height with the coin and the amount, so ShowResult blanks one
        // side whenever it fills the other.
        SceneObject* content = UIKit::Centered("Content", box, {0, 50}, {440, 120});
        Text* contentText = UIKit::AddText(content, "", 30, UIKit::kInk, TextAnchor::MiddleCenter);
        Button* done =
            UIKit::AddButton(box, "ButtonDone", UIKit::Tr("OK"), {0, -90}, {240, 80}, "button_green");
        result->SetActive(false);

        // The panel tests its button, text and image handles before use. One forgotten here raises
        // no error; the control just stays unwired or never updates.
        panel->m_rawImageBG = raw;
        panel->m_buttonSound = sound;
        panel->m_buttonStart = start;
        panel->m_buttonWatchVideo = video;
        panel->m_buttonDone = done;
        panel->m_buttonQuit = quit;
        panel->m_buttonQuitStart = quitStart;
        panel->m_imageAD = adImage;
        panel->m_goWatchResultDialog = result;
        panel->m_imageRewardIcon = iconImage;
        panel->m_textRewardCount = countText;
        panel->m_textContent = contentText;
        panel->m_textWatchReward = rewardText;
        panel->m_textWatchRewardDisable = rewardOffText;
        panel->m_goPauseTitle = pauseTitle;
        panel->m_goQuitTitle = quitTitle;
        panel->m_goBundleOfferTemplate = offer;
        panel->m_goBottomBarEnable = barEnable;
        panel->m_goBottomBarDisable = barDisable;
    });
}
