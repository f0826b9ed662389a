// The templates of the ad-rewarded features: the watch-video, spin and flip-card buttons on the
// bottom bar (home and in game), the fly box, and the dialogs they open.
#include "ads/AdTemplates.h"
#include "ads/ButtonSpin.h"
#include "ads/ButtonWatchVideo.h"
#include "ads/FlipCard.h"
#include "ads/FlyBox.h"
#include "ads/PopBreakDialog.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "screens/BottomPanelTemplate.h"

using namespace engine;

namespace {

// Shared by the watch-video, spin and flip-card buttons. Child offsets below are worked out by
// hand from its half size of 42, so a change here means checking captions, badges and the spacing
// in BuildAdButtons too.
constexpr Vec2 kButtonSize{84, 84};

// A round feature button with a glyph and a caption, anchored to the top left or right of parent.
Button* FeatureButton(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 at,
                      const std::string& art, const std::string& glyph) {
    // The one anchor serves as both minimum and maximum, so the button keeps its fixed size
    // whatever the parent's size, and `at` is measured from that point.
    SceneObject* o = UIKit::Rect(name, parent, anchor, anchor, at, kButtonSize);
    Image* image = UIKit::AddImage(o, art);
    auto* button = o->AddComponent<Button>();
    button->targetGraphic(image);
    // The glyph fills the upper 70% of the button, about 59 of 84 units, leaving the bottom strip
    // for a caption or coin text. It ignores raycasts so that taps reach the button's own image.
    SceneObject* g = UIKit::Rect("Glyph", o, {0, 0.3f}, {1, 1}, {0, 0}, {0, 0});
    UIKit::AddText(g, glyph, 40, UIKit::kWhite, TextAnchor::MiddleCenter, true)->raycastTarget(false);
    return button;
}

Text* Caption(SceneObject* parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size,
              float font = 20) {
    SceneObject* o = UIKit::Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    Text* t = UIKit::AddText(o, text, font, UIKit::kWhite, TextAnchor::MiddleCenter, true);
    t->raycastTarget(false);
    return t;
}

// The test overlay of an ad button: a dark strip whose text names the slot's policy.
Text* PolicyOverlay(SceneObject* button) {
    // The strip starts hidden and the text is its direct child: RefreshPolicyOverlay switches the
    // text's parent, so another object put between the two would be toggled in place of the strip.
    SceneObject* strip = UIKit::Rect("PolicyInfo", button, {0.5f, 0}, {0.5f, 0}, {0, -14}, {150, 26});
    UIKit::AddImage(strip, "panel_dark")->raycastTarget(false);
    Text* t = UIKit::AddText(UIKit::Stretched("Text", strip), "", 14, UIKit::kWhite);
    t->raycastTarget(false);
    strip->SetActive(false);
    return t;
}

// The holder of an ad button's component, stretched over parent, with the button at `at`.
template <class T, class P>
T* AdButton(SceneObject* parent, const std::string& name, P position, Vec2 anchor, Vec2 at,
            const std::string& art, const std::string& glyph) {
    // Component and button sit on separate objects. The Add functions below switch off only the
    // button, so the holder and its component stay active and can show the button later. T is the
    // component class and P its Position enum; the name "Spin" gives a holder "Spin" with a child
    // "ButtonSpin".
    SceneObject* holder = UIKit::Rect(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* component = holder->AddComponent<T>();
    component->position = position;
    component->m_buttonContent = FeatureButton(holder, "Button" + name, anchor, at, art, glyph);
    return component;
}

void AddWatchVideo(SceneObject* parent, ButtonWatchVideo::Position position, Vec2 anchor, Vec2 at) {
    auto* component =
        AdButton<ButtonWatchVideo>(parent, "WatchVideo", position, anchor, at, "button_green", "\u25b6");
    Button* button = component->m_buttonContent.Get();
    component->m_contentPosition = at;
    // The ready and waiting looks are two children of the same button, with ready on at first and
    // waiting off. Waiting covers the whole button with a grey plate and repeats the glyph,
    // because it also hides the normal one beneath. It is created before the name and the red dot,
    // so those stay visible above it.
    SceneObject* ready =
        UIKit::Rect("WatchVideoEnable", &button->Owner(), {0, 0}, {1, 0.35f}, {0, 0}, {0, 0});
    Text* coins = UIKit::AddText(ready, "#coin#100", 18, UIKit::kWhite, TextAnchor::MiddleCenter, true);
    coins->raycastTarget(false);
    SceneObject* waiting = UIKit::Stretched("WatchVideoDisable", &button->Owner());
    UIKit::AddImage(waiting, "button_grey")->raycastTarget(false);
    UIKit::AddText(UIKit::Stretched("Glyph", waiting), "\u25b6", 40, {1, 1, 1, 0.6f})->raycastTarget(false);
    waiting->SetActive(false);
    // The plate and the caption after it are anchored differently but land on the same spot. The
    // plate's centre is 6 above the bottom edge, which is -42 + 6 = -36 from the button's centre,
    // the y given to the caption. Move both together.
    SceneObject* nameBg = UIKit::Rect("NameBg", &button->Owner(), {0.5f, 0}, {0.5f, 0}, {0, 6}, {96, 30});
    UIKit::AddImage(nameBg, "panel_dark")->raycastTarget(false);
    Text* name = Caption(&button->Owner(), "TextName", UIKit::Tr("Free"), {0, -36}, {96, 30});
    component->m_goWatchVideoEnable = ready;
    component->m_goWatchVideoDisable = waiting;
    component->m_goNameBg = nameBg;
    component->m_textName = name;
    SceneObject* dot = UIKit::Rect("RedHint", &button->Owner(), {1, 1}, {1, 1}, {-8, -8}, {22, 22});
    UIKit::AddImage(dot, "button_red")->raycastTarget(false);
    dot->SetActive(false);
    component->m_goRedHint = dot;
    // Only the home button gets a lock, so m_goLock stays unset on the in-game one and code using
    // it must allow for that. The lock is created last, so it covers the other looks, the name and
    // the dot.
    if (position == ButtonWatchVideo::Position::Home) {
        SceneObject* lock = UIKit::Stretched("Lock", &button->Owner());
        UIKit::AddImage(lock, "button_grey")->raycastTarget(false);
        Caption(lock, "TextUnlockLv", "LV.", {0, -20}, {84, 30}, 20);
        Caption(lock, "Padlock", "\u26bf", {0, 12}, {84, 40}, 30);
        lock->SetActive(false);
        component->m_goLock = lock;
    }
    button->Owner().SetActive(false);
}

void AddSpin(SceneObject* parent, ButtonSpin::Position position, Vec2 anchor, Vec2 at) {
    auto* component = AdButton<ButtonSpin>(parent, "Spin", position, anchor, at, "button_blue", "\u2738");
    Button* button = component->m_buttonContent.Get();
    // The two positions fill different fields: the in-game button gets the countdown texts and no
    // name, while the home button gets a name and leaves both countdown fields unset.
    if (position == ButtonSpin::Position::Game) {
        SceneObject* ttl =
            UIKit::Rect("TimeToLive", &button->Owner(), {0.5f, 0}, {0.5f, 0}, {0, -16}, {100, 30});
        // The countdown is split so that its two parts can have different font sizes. Main takes
        // the left 60% aligned right and Sub the remaining 40% aligned left, so they meet at the
        // split: "20" and ".0" read as 20.0.
        Text* main = UIKit::AddText(UIKit::Rect("Main", ttl, {0, 0}, {0.6f, 1}, {0, 0}, {0, 0}), "20", 22,
                                    UIKit::kWhite, TextAnchor::MiddleRight, true);
        Text* sub = UIKit::AddText(UIKit::Rect("Sub", ttl, {0.6f, 0}, {1, 1}, {0, 0}, {0, 0}), ".0", 18,
                                   UIKit::kWhite, TextAnchor::MiddleLeft, true);
        for (Text* t : {main, sub}) {
            t->raycastTarget(false);
            t->Owner().AddComponent<Shadow>();
        }
        component->m_textMainCountdown = main;
        component->m_textSubCountdown = sub;
    } else {
        // on the button, within its edges
        Caption(&button->Owner(), "TextName", UIKit::Tr("Spin"), {0, -28}, {76, 28});
    }
    component->m_textPolicyInfo = PolicyOverlay(&button->Owner());
    button->Owner().SetActive(false);
}

void AddFlipCard(SceneObject* parent, ButtonFlipCard::Position position, Vec2 anchor, Vec2 at) {
    auto* component =
        AdButton<ButtonFlipCard>(parent, "FlipCard", position, anchor, at, "button_red", "\u2660");
    Button* button = component->m_buttonContent.Get();
    // The badge's centre lies 10 inside the top right corner and its half size is 15, so it sticks
    // out 5 units past the button on both sides.
    SceneObject* badge = UIKit::Rect("Remaining", &button->Owner(), {1, 1}, {1, 1}, {-10, -10}, {30, 30});
    UIKit::AddImage(badge, "button_blue")->raycastTarget(false);
    Text* remaining = UIKit::AddText(UIKit::Stretched("Text", badge), "3", 18, UIKit::kWhite,
                                     TextAnchor::MiddleCenter, true);
    remaining->raycastTarget(false);
    component->m_textRemaining = remaining;
    component->m_textPolicyInfo = PolicyOverlay(&button->Owner());
    button->Owner().SetActive(false);
}

void AddFlyBox(SceneObject& root) {
    SceneObject* box = UIKit::Rect("FlyBox", &root, {0.5f, 1}, {0.5f, 1}, {0, 520}, {100, 80});
    // The component goes on the outer box, while the image and button are on the child Body.
    // Hiding or moving Body therefore leaves the component's own object untouched.
    auto* component = box->AddComponent<UIFlyBox>();
    SceneObject* body = UIKit::Stretched("Body", box);
    Image* image = UIKit::AddImage(body, "button_red");
    auto* button = body->AddComponent<Button>();
    button->targetGraphic(image);
    UIKit::AddText(UIKit::Rect("Wings", body, {0, 0.5f}, {1, 1}, {0, 0}, {0, 0}), "\u2767 \u2619", 26,
                   UIKit::kWhite)
        ->raycastTarget(false);
    Text* coins = UIKit::AddText(UIKit::Rect("TextCoin", body, {0, 0}, {1, 0.5f}, {0, 0}, {0, 0}), "x10", 20,
                                 UIKit::kWhite, TextAnchor::MiddleCenter, true);
    coins->raycastTarget(false);
    component->m_mainButton = button;
    component->m_coinText = coins;
}

void BuildAdButtons(SceneObject& root, SceneObject& home, SceneObject& inGame) {
    // Offsets are from the panel's top corners, with positive y above the panel. The home buttons
    // form a column at steps of 100, which leaves gaps of 16 between buttons 84 high.
    AddWatchVideo(&home, ButtonWatchVideo::Position::Home, {0, 1}, {56, 90});
    AddSpin(&home, ButtonSpin::Position::Home, {0, 1}, {56, 190});
    AddFlipCard(&home, ButtonFlipCard::Position::Home, {0, 1}, {56, 290});
    // In a deal they stand clear above the deal's description line, just over the bar.
    AddWatchVideo(&inGame, ButtonWatchVideo::Position::Game, {0, 1}, {56, 78});
    // At y 78 the button's bottom edge is 78 - 42 = 36 above the panel. The countdown hangs 16 +
    // 15 = 31 below that edge, so 5 units remain; a lower y or a taller label would run into the
    // panel.
    AddSpin(&inGame, ButtonSpin::Position::Game, {0, 1}, {150, 78});
    AddFlipCard(&inGame, ButtonFlipCard::Position::Game, {1, 1}, {-56, 78});
    // The fly box hangs on the root, not on the home or in-game panel, so switching either of
    // those does not hide it.
    AddFlyBox(root);
}

void BuildWatchVideoDialog(SceneObject& root) {
    Button* close = nullptr;
    // DialogFrame hands the close button back through its last argument. The dialog component is
    // added afterwards, and its fields are filled from here, so code running inside AddComponent
    // cannot see them yet.
    SceneObject* panel = UIKit::DialogFrame(root, "Free Coins", {540, 460}, nullptr, &close);
    auto* dialog = root.AddComponent<WatchVideoDialog>();
    dialog->m_buttonClose = close;
    SceneObject* offer = UIKit::Centered("TextOffer", panel, {0, 40}, {460, 120});
    UIKit::AddText(offer, "#coin# +100", 56, UIKit::kInk, TextAnchor::MiddleCenter, true);
    // Caption writes in white, which suits the coloured buttons; on the dialog panel the text is
    // recoloured to ink.
    Caption(panel, "TextHint", UIKit::Tr("Watch a video to get free coins"), {0, -40}, {460, 40}, 24)
        ->color(UIKit::kInk);
    dialog->m_buttonWatchVideo =
        UIKit::AddButton(panel, "ButtonWatch", UIKit::Tr("Watch"), {0, -140}, {300, 90}, "button_green");
}

void BuildPopBreakDialog(SceneObject& root) {
    UIKit::StretchRoot(root);
    UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 5);
    auto* dialog = root.AddComponent<PopBreakDialog>();
    // Box and spin share the centre of the screen and both start hidden, leaving the dialog
    // component to choose which to show. Their graphics ignore raycasts, so neither picture takes
    // a tap.
    SceneObject* box = UIKit::Centered("PopBox", &root, {0, 0}, {90, 90});
    UIKit::AddImage(box, "button_red")->raycastTarget(false);
    UIKit::AddText(UIKit::Stretched("Glyph", box), "\u2709", 48, UIKit::kWhite)->raycastTarget(false);
    box->SetActive(false);
    SceneObject* spin = UIKit::Centered("PopSpin", &root, {0, 0}, {96, 96});
    UIKit::AddImage(spin, "button_blue")->raycastTarget(false);
    UIKit::AddText(UIKit::Stretched("Glyph", spin), "\u2738", 52, UIKit::kWhite)->raycastTarget(false);
    spin->SetActive(false);
    dialog->m_goPopBox = box;
    dialog->m_goPopSpin = spin;
}

void BuildFlipCardDialog(SceneObject& root) {
    UIKit::StretchRoot(root);
    UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 0);
    UIKit::AddMask(&root, "Mask", {0, 0, 0, 0.7f});
    auto* dialog = root.AddComponent<UIFlipCardDialog>();
    SceneObject* title = UIKit::Centered("Title", &root, {0, 380}, {600, 123});
    UIKit::AddImage(title, "panel_title")->raycastTarget(false);
    UIKit::AddText(UIKit::Stretched("Text", title), UIKit::Tr("Pick a Card"), 44, UIKit::kWhite,
                   TextAnchor::MiddleCenter, true)
        ->raycastTarget(false);
    dialog->m_rtTitle = title;
    for (int k = 0; k < UIFlipCardDialog::kCards; ++k)
        dialog->m_spriteAdRewards[k] = UIKit::CoinSprite();

    Image* claimMask = UIKit::AddMask(&root, "ImageClaimMask", {0, 0, 0, 0});
    // One place per card, three above and two below, the lower pair centred under the gaps. Cards
    // 170 wide at steps of 200 leave 30 between them. If kCards is raised, add places too: missing
    // entries compile silently as default positions.
    const Vec2 places[UIFlipCardDialog::kCards] = {
        {-200, 130}, {0, 130}, {200, 130}, {-100, -150}, {100, -150}};
    for (int k = 0; k < UIFlipCardDialog::kCards; ++k) {
        SceneObject* o = UIKit::Centered("Card" + std::to_string(k), &root, places[k], {170, 240});
        auto* card = o->AddComponent<UIAdRewardCard>();
        // Created before the content, so the glow lies behind the card and shows 30 units around
        // it. Its alpha is 0, so nothing is seen until that is raised.
        SceneObject* light = UIKit::Centered("ImageLight", o, {0, 0}, {230, 300});
        Image* lightImage = UIKit::AddImage(light, "round", {1, 0.95f, 0.6f, 0});
        lightImage->raycastTarget(false);
        SceneObject* content = UIKit::Centered("Content", o, {0, 0}, {170, 240});
        SceneObject* back = UIKit::Stretched("CardBack", content);
        UIKit::AddImage(back, "button_blue")->raycastTarget(false);
        UIKit::AddText(UIKit::Stretched("Suit", back), "\u2660", 90, {1, 1, 1, 0.85f})->raycastTarget(false);
        SceneObject* front = UIKit::Stretched("CardFront", content);
        UIKit::AddImage(front, "panel")->raycastTarget(false);
        SceneObject* iconObject = UIKit::Centered("Icon", front, {0, 30}, {64, 64});
        Image* icon = UIKit::AddImage(iconObject, "round");
        icon->raycastTarget(false);
        SceneObject* value = UIKit::Centered("TextValue", front, {0, -60}, {160, 60});
        Text* valueText = UIKit::AddText(value, "0", 46, UIKit::kInk, TextAnchor::MiddleCenter, true);
        valueText->raycastTarget(false);
        // Back and front fill the same area; with the front off, the card starts face down.
        front->SetActive(false);
        // Invisible at alpha 0, yet this is the one graphic of the card that accepts raycasts, so
        // it defines the tap area of 170 by 240. The glow around it does not respond to taps.
        Image* hit = UIKit::AddImage(o, "round", {1, 1, 1, 0});
        auto* button = o->AddComponent<Button>();
        button->targetGraphic(hit);
        card->m_rtContent = content;
        card->m_rtCardBack = back;
        card->m_rtCardFront = front;
        card->m_imageRewardIcon = icon;
        card->m_textRewardValue = valueText;
        card->m_buttonMain = button;
        card->m_imageLight = lightImage;
        dialog->m_cards[k] = card;
    }
    // The mask was created before the cards, so it is moved last here to cover them. The hint and
    // the close, claim and remove-ads buttons are added after this step and therefore stay above
    // it; creating them earlier would put them under the mask.
    claimMask->Owner().SetAsLastSibling();
    dialog->m_imageClaimMask = claimMask;
    // As a child of the mask, this glow also disappears when the mask's object is switched off. It
    // starts both inactive and at alpha 0, and both must change before it can be seen.
    SceneObject* claimLight = UIKit::Centered("ImageClaimLight", &claimMask->Owner(), {0, 60}, {360, 360});
    Image* claimLightImage = UIKit::AddImage(claimLight, "round", {1, 0.95f, 0.6f, 0});
    claimLightImage->raycastTarget(false);
    claimLight->SetActive(false);
    dialog->m_imageClaimLight = claimLightImage;
    SceneObject* hint = UIKit::Centered("TextClickHint", &root, {0, -360}, {560, 60});
    UIKit::AddText(hint, UIKit::Tr("Tap a card to get its coins"), 32, UIKit::kWhite)->raycastTarget(false);
    dialog->m_textClickHint = hint;
    dialog->m_closeButton = UIKit::AddCloseButton(&root, "ButtonClose", {270, 460});
    dialog->m_claimButton =
        UIKit::AddButton(&root, "ButtonClaim", UIKit::Tr("Claim"), {0, -300}, {300, 96}, "button_green");
    dialog->m_buttonRemoveAds = UIKit::AddButton(&root, "ButtonRemoveAds", UIKit::Tr("Remove Ads"), {0, -410},
                                                 {260, 70}, "button_blue");
}

void BuildFlyBoxRewardDialog(SceneObject& root) {
    Button* close = nullptr;
    SceneObject* panel = UIKit::DialogFrame(root, "Lucky Box", {540, 520}, nullptr, &close);
    auto* dialog = root.AddComponent<UIFlyBoxRewardDialog>();
    dialog->m_closeButton = close;
    SceneObject* reward = UIKit::Centered("TextReward", panel, {0, 60}, {460, 100});
    dialog->m_rewardText =
        UIKit::AddText(reward, "#coin# +10", 56, UIKit::kInk, TextAnchor::MiddleCenter, true);
    Button* video =
        UIKit::AddButton(panel, "ButtonVideo", UIKit::Tr("Watch"), {0, -110}, {300, 90}, "button_green");
    dialog->m_videoButton = video;
    // Sits inside the button at its right end: 110 plus half the width of 80 reaches 150, the
    // button's right edge. A wider text box would stick out.
    dialog->m_videoMultipleText = Caption(&video->Owner(), "TextMultiple", "x10", {110, 0}, {80, 40}, 28);
    // Has the same place and size as the video button, so the two are meant to be shown one at a
    // time; both are active as built here.
    dialog->m_claimButton =
        UIKit::AddButton(panel, "ButtonClaim", UIKit::Tr("Claim"), {0, -110}, {300, 90}, "button_green");
}

} // namespace

void RegisterAdFeatureTemplates() {
    // This assignment replaces any builder held there before, whereas the dialogs are registered
    // under separate class names. No widgets are created at this point: the functions are only
    // stored, and run when a panel or dialog is built.
    BottomPanelExtras() = BuildAdButtons;
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::WatchVideoDialog, BuildWatchVideoDialog);
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::PopBreakDialog, BuildPopBreakDialog);
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::FlipCardDialog, BuildFlipCardDialog);
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::FlyBoxRewardDialog, BuildFlyBoxRewardDialog);
}
