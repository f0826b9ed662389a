// The templates of the tool dialog, the free-coin offer and the result's reward box.
#include "shop/ShopDialogTemplates.h"

#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Animator.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "shop/CoinShopDialog.h"
#include "shop/FreeCoinsDialog.h"
#include "shop/ResultRewardDialog.h"
#include "shop/UseToolDialog.h"

using namespace engine;

namespace {

// Anchored to the middle of the parent, so pos is the offset from there. Callers keep the returned
// Text when it has to change later.
Text* Label(SceneObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
            float font, Color color = UIKit::kInk) {
    SceneObject* o = UIKit::Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return UIKit::AddText(o, text, font, color);
}

// Builds the parts and stores them in the UseToolDialog component, which reaches them through
// these members. A new part that has to change at run time needs a member there as well.
void BuildUseToolDialog(SceneObject& root) {
    Text* title = nullptr;
    Button* close = nullptr;
    SceneObject* panel = UIKit::DialogFrame(root, "Magic Wand", {560, 640}, &title, &close);
    auto* dialog = root.AddComponent<UseToolDialog>();
    dialog->m_textTitle = title;
    dialog->m_buttonClose = close;
    // Top to bottom: the tool's picture, what it does, then the ways to pay for it.
    SceneObject* content =
        UIKit::Rect("ToolsContent", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 130}, {340, 170});
    const char* pictures[3][2] = {{"Wand", "\u2605"}, {"Stock", "\u221e"}, {"Shuffle", "\u21c4"}};
    // The pictures are stretched over the same area and cover each other, so one at a time can be
    // seen. A picture's row in the table is its index in m_goToolsContent; reordering the rows
    // changes what each index shows.
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = UIKit::Stretched(pictures[i][0], content);
        UIKit::AddImage(o, "panel_dark");
        SceneObject* glyph = UIKit::Stretched("Glyph", o);
        UIKit::AddText(glyph, pictures[i][1], 110, {1, 0.85f, 0.2f, 1});
        dialog->m_goToolsContent[i] = o;
    }
    SceneObject* iconObject =
        UIKit::Rect("ItemIcon", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {-212, 188}, {60, 60});
    dialog->m_imageItemIcon = UIKit::AddImage(iconObject, "round");
    dialog->m_textToolInfo = Label(panel, "ToolInfo", "", {0, -10}, {490, 84}, 26);

    // Lies almost on the spot of ButtonUseItem, at y -130 against -125, so there is room for just
    // one of the two.
    Button* free =
        UIKit::AddButton(panel, "ButtonFree", UIKit::Tr("Free"), {0, -130}, {300, 90}, "button_green");
    dialog->m_buttonFree = free;
    Button* item =
        UIKit::AddButton(panel, "ButtonUseItem", UIKit::Tr("Use"), {0, -125}, {300, 80}, "button_blue");
    dialog->m_buttonUseItem = item;
    dialog->m_textItemCount = Label(&item->Owner(), "Count", "x0", {120, 0}, {80, 40}, 24, UIKit::kWhite);
    // its label to the left of the count
    if (Text* label = UIKit::ButtonLabel(item))
        if (auto* rt = RectTransform::Of(&label->Owner())) {
            // The count's box begins 80 right of the middle (120 less half of its width of 80), so
            // the label moves left and gets narrower to stay clear of it.
            rt->anchoredPosition({-40, 0});
            rt->sizeDelta({-100, 0});
        }
    // The ways to pay side by side from the middle: whichever of them shows stands centred.
    SceneObject* payRow = UIKit::Rect("PayRow", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -238}, {500, 90});
    auto* payLayout = payRow->AddComponent<HorizontalLayoutGroup>();
    // Two buttons of 230 with this space between them take 490 of the row's 500.
    payLayout->spacing = 30;
    payLayout->childAlignment = TextAnchor::MiddleCenter;
    // With forced expansion the spare width would be shared out among the buttons, and they would
    // no longer stand together in the middle.
    payLayout->childForceExpandWidth = false;
    payLayout->childForceExpandHeight = false;
    Button* coin = UIKit::AddButton(payRow, "ButtonUseCoin", "", {0, 0}, {230, 90}, "button_blue");
    dialog->m_buttonUseCoin = coin;
    // The button's own label serves as the price text, so the dialog needs no separate one; it
    // reads 0 until a price is set.
    if (Text* t = UIKit::ButtonLabel(coin)) {
        t->text("0");
        dialog->m_textCoinCount = t;
    }
    Label(&coin->Owner(), "CoinIcon", "#coin#", {-80, 0}, {50, 50}, 30, UIKit::kWhite);
    Button* video = UIKit::AddButton(payRow, "ButtonWatchVideo", UIKit::Tr("Free"), {0, 0}, {230, 90});
    dialog->m_buttonWatchVideo = video;
    dialog->m_textWatchVideo = UIKit::ButtonLabel(video);
}

// The title is fixed, so no pointer to it is asked for; the component gets just the two buttons.
void BuildFreeCoinsDialog(SceneObject& root) {
    Button* close = nullptr;
    SceneObject* panel = UIKit::DialogFrame(root, "Free coins", {520, 460}, nullptr, &close);
    auto* dialog = root.AddComponent<FreeCoinsDialog>();
    dialog->m_buttonClose = close;
    Label(panel, "Offer", UIKit::Tr("Watch a video to get 100 coins"), {0, 40}, {440, 160}, 28);
    dialog->m_buttonWatchVideo =
        UIKit::AddButton(panel, "ButtonWatchVideo", UIKit::Tr("Watch"), {0, -130}, {300, 90}, "button_green");
}

void RegisterBoxClips() {
    // The first clip stands for the whole set, as they are registered together. Building a second
    // box therefore registers nothing again.
    if (AnimationClips::Find("ResultBonusBox_Appear")) return;
    auto appear = AnimationClip::Make("ResultBonusBox_Appear", 0.6f);
    // Pops up from 0.2 past full size to 1.1 and settles at 1; the event comes at that last key,
    // when the box is at rest.
    appear->Track("Box", AnimProperty::Scale, {{0, 0.2f}, {0.45f, 1.1f}, {0.6f, 1}})
        .Event(0.6f, "AppearOverCallBack");
    AnimationClips::Register(appear);
    // The count-up: one beat a step from the second multiple to the last, then the end (-1).
    auto turn = [](const char* name, int last) {
        // With last = 5 the clip lasts 1.5 s: the events carry 2 at 0.3 s, 3 at 0.6 s, 4 at 0.9 s,
        // 5 at 1.2 s and -1 at 1.5 s. The scale track pulses during the first beat only.
        auto clip = AnimationClip::Make(name, 0.3f * static_cast<float>(last));
        clip->Track("Box", AnimProperty::Scale, {{0, 1}, {0.15f, 1.08f}, {0.3f, 1}});
        for (int n = 2; n <= last; ++n)
            clip->Event(0.3f * static_cast<float>(n - 1), "ScaleNumberCallBack", std::to_string(n));
        clip->Event(0.3f * static_cast<float>(last), "ScaleNumberCallBack", "-1");
        AnimationClips::Register(clip);
    };
    // The number in the clip's name counts the steps, the argument is the last multiple: four
    // steps lead from 1 to 5, and six lead to 7.
    turn("ResultBonusBox1Turn4", 5);
    turn("ResultBonusBox1Turn6", 7);
    for (const char* name : {"ResultBonusBoxWaiting1", "ResultBonusBoxWaiting2"}) {
        auto wait = AnimationClip::Make(name, 1.2f, true);
        // Begins and ends at scale 1, so the clip can repeat without a jump.
        wait->Track("Box", AnimProperty::Scale, {{0, 1}, {0.6f, 1.04f}, {1.2f, 1}});
        AnimationClips::Register(wait);
    }
}

// The clips have to be registered before the states below look them up. Their scale tracks name
// the child "Box", so renaming that child would cut it off from the animation.
void BuildBonusBox(SceneObject& root) {
    RegisterBoxClips();
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->sizeDelta({360, 300});
    SceneObject* box = UIKit::Stretched("Box", &root);
    UIKit::AddImage(box, "panel", {0.14f, 0.18f, 0.32f, 1});
    auto* behaviour = root.AddComponent<ResultBonusBoxBehaviour>();
    SceneObject* icon = UIKit::Rect("RewardIcon", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {-60, 40}, {64, 64});
    behaviour->m_imageRewardIcons.push_back(UIKit::AddImage(icon, "round"));
    behaviour->m_textBaseCount = Label(box, "BaseCount", "25", {40, 40}, {140, 60}, 40, UIKit::kWhite);
    behaviour->m_textRewardCount =
        Label(box, "RewardCount", "+25", {0, -70}, {300, 80}, 56, {1, 0.85f, 0.2f, 1});
    auto* animator = root.AddComponent<Animator>();
    animator->AddState("Appear", AnimationClips::Find("ResultBonusBox_Appear"));
    // State and clip share one name, so a clip added in RegisterBoxClips needs its name in this
    // list too before the box can play it.
    for (const char* name :
         {"ResultBonusBox1Turn4", "ResultBonusBox1Turn6", "ResultBonusBoxWaiting1", "ResultBonusBoxWaiting2"})
        animator->AddState(name, AnimationClips::Find(name));
    animator->SetDefaultState("Appear");
}

// Positions are offsets from the middle of the screen, and the parts are stacked by hand: moving
// or resizing one means checking its neighbours.
void BuildResultRewardDialog(SceneObject& root) {
    UIKit::StretchRoot(root);
    UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 0);
    UIKit::AddMask(&root, "Mask", {0, 0, 0, 0.7f});
    auto* dialog = root.AddComponent<ResultRewardDialog>();
    // The title on a bar of its own: the box opens over the result, whose title stands at the
    // same height under the veil.
    SceneObject* title = UIKit::Centered("Title", &root, {0, 380}, {560, 96});
    // The bar is decoration, so it is kept from catching clicks.
    UIKit::AddImage(title, "panel_title")->raycastTarget(false);
    UIKit::AddText(UIKit::Stretched("Text", title), UIKit::Tr("Bonus box"), 52, UIKit::kWhite,
                   TextAnchor::MiddleCenter, true);
    dialog->m_goTitle = title;
    // The same 360 by 300 that BuildBonusBox gives the box, so the box fills its container.
    dialog->m_boxContainer = UIKit::Centered("BoxContainer", &root, {0, 100}, {360, 300});
    // Sits on the box's upper right corner: the container reaches 180 to the right and up to 100 +
    // 150 = 250.
    SceneObject* multiples = UIKit::Centered("Multiples", &root, {170, 230}, {90, 90});
    dialog->m_imageMultiples = UIKit::AddImage(multiples, "round", {1, 0.85f, 0.2f, 1});
    dialog->m_textMultiples = Label(multiples, "MultiplesText", "x7", {0, 0}, {90, 90}, 40, UIKit::kInk);
    // The hint in the room between the result's reward and its buttons, so it never lies on the
    // result's texts, which still read through the veil.
    dialog->m_textHint = Label(&root, "Hint", "", {0, -152}, {520, 76}, 30, UIKit::kWhite);
    // Watch and Claim share one place and size, so only one of them can be offered at a time.
    // Their top edge is at -200, just under the hint, which ends at -190.
    dialog->m_buttonWatch =
        UIKit::AddButton(&root, "ButtonWatch", UIKit::Tr("Watch"), {0, -250}, {320, 100}, "button_green");
    dialog->m_buttonClaim =
        UIKit::AddButton(&root, "ButtonClaim", UIKit::Tr("Claim"), {0, -250}, {320, 100}, "button_green");
    dialog->m_buttonClose =
        UIKit::AddButton(&root, "ButtonClose", UIKit::Tr("No, thanks"), {0, -362}, {260, 70}, "button_grey");
    dialog->m_buttonRemoveAds =
        UIKit::AddButton(&root, "ButtonRemoveAds", UIKit::Tr("No ads"), {0, -450}, {260, 70}, "button_blue");
    // Takes the button from the member, so it has to follow the assignment above.
    ButtonRemoveAds::AttachTo(dialog->m_buttonRemoveAds.Get());
}

} // namespace

// Hands over the builder functions without running them. The bonus box is no dialog, so it goes to
// Templates under its own key, and only if that key is still free.
void RegisterShopDialogTemplates() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::UseToolDialog, BuildUseToolDialog);
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::FreeCoinsDialog, BuildFreeCoinsDialog);
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::ResultRewardDialog, BuildResultRewardDialog);
    RegisterPurchaseDialogTemplates();
    RegisterShopTemplates();
    if (!Templates::Has(ResultBonusBoxBehaviour::kTemplate))
        Templates::Register(ResultBonusBoxBehaviour::kTemplate, BuildBonusBox);
}
