// The daily-task dialog: title, activity bar with its icon, three chests, the cell list; the cell
// (frame, body with text, progress bar, reward, go button, "done" stamp); the reward dialog.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "meta/DailyTaskDialog.h"
#include "meta/DailyUiHelpers.h"

using namespace engine;

namespace DailyUi {
// The background sits on the bar's own object and the fill two levels below it, in an area
// stretched over the whole bar. The new object owns the slider, so callers only wrap the returned
// pointer in a handle.
Slider* AddBar(SceneObject* parent, const std::string& name, Vec2 position, Vec2 size) {
    SceneObject* o = UIKit::Centered(name, parent, position, size);
    UIKit::AddImage(o, "panel_dark");
    SceneObject* area = UIKit::Stretched("FillArea", o);
    SceneObject* fill = UIKit::Stretched("Fill", area);
    UIKit::AddImage(fill, "button_green");
    auto* slider = o->AddComponent<Slider>();
    // The slider shows its value by resizing this rectangle, so the fill must exist before it is
    // handed over.
    slider->fillRect(RectTransform::Of(fill));
    slider->interactable(false);
    return slider;
}
} // namespace DailyUi

namespace {

// Takes the rectangle the root already has and adds one only when there is none, so a root never
// ends up with two.
RectTransform* RootRect(SceneObject& root) {
    auto* rt = root.GetComponent<RectTransform>();
    return rt ? rt : root.AddComponent<RectTransform>();
}

// Fills in the handles that DailyTaskCell works with. The texts start empty, and the frame and the
// stamp start hidden, until the cell receives its data.
void BuildCell(SceneObject& root) {
    RectTransform* rect = RootRect(root);
    // The body below is 548 x 138, which leaves a border of 6 units on each side where the frame
    // can show.
    rect->sizeDelta({560, 150});
    // Hung from the top of the list.
    rect->anchorMin({0.5f, 1});
    rect->anchorMax({0.5f, 1});
    auto* cell = root.AddComponent<DailyTaskCell>();
    SceneObject* frame = UIKit::Stretched("ImageFrame", &root);
    cell->m_imageFrame = Handle<Image>(UIKit::AddImage(frame, "panel"));
    frame->SetActive(false);
    SceneObject* body = UIKit::Centered("Container", &root, {0, 0}, {548, 138});
    UIKit::AddImage(body, "panel", {0.92f, 0.95f, 1, 1});
    cell->m_container = Handle<SceneObject>(body);
    // Left to right: the task and its progress bar, the reward's icon and amount, the go button.
    SceneObject* text = UIKit::Centered("TextTaskContent", body, {-58, 28}, {410, 66});
    cell->m_textTaskContent =
        Handle<Text>(UIKit::AddText(text, "", 24, UIKit::kInk, TextAnchor::MiddleLeft, true));
    // The bar spans x from -260 to 40. The reward icon follows from 58 to 94, the amount from 96
    // to 152 and the go button from 160 to 270, all inside the body's half width of 274. Widening
    // one of them means moving its neighbours.
    cell->m_sliderTaskCondition =
        Handle<Slider>(DailyUi::AddBar(body, "SliderTaskCondition", {-110, -30}, {300, 26}));
    // Same centre and size as the bar, so the progress text lies right over it.
    SceneObject* condition = UIKit::Centered("TextTaskCondition", body, {-110, -30}, {300, 26});
    cell->m_textTaskCondition = Handle<Text>(UIKit::AddText(condition, "", 20, UIKit::kWhite));
    SceneObject* icon = UIKit::Centered("ImageTaskRewardIcon", body, {76, -30}, {36, 36});
    cell->m_imageTaskRewardIcon = Handle<Image>(UIKit::AddImage(icon, "icon_point"));
    SceneObject* reward = UIKit::Centered("TextTaskReward", body, {124, -30}, {56, 40});
    cell->m_textTaskReward =
        Handle<Text>(UIKit::AddText(reward, "", 24, UIKit::kInk, TextAnchor::MiddleLeft, true));
    SceneObject* goGroup = UIKit::Centered("GoGroup", body, {215, 0}, {110, 70});
    cell->m_buttonGo =
        Handle<Button>(UIKit::AddButton(goGroup, "ButtonGo", UIKit::Tr("Go"), {0, 0}, {110, 64}));
    // The stamp shares its centre with the go group, so the two are alternatives: the stamp starts
    // hidden and the button shows.
    SceneObject* stamp = UIKit::Centered("ImageFinish", body, {215, 0}, {120, 70});
    Image* stampImage = UIKit::AddImage(stamp, "button_red");
    UIKit::AddText(UIKit::Stretched("Text", stamp), UIKit::Tr("Done"), 26, UIKit::kWhite,
                   TextAnchor::MiddleCenter, true);
    // The "Done" text is a child of the stamp, so it tilts along with it.
    stamp->SetLocalRotation(-12);
    cell->m_imageFinish = Handle<Image>(stampImage);
    stamp->SetActive(false);
    cell->m_spriteExp = UIKit::Art("icon_point");
}

void BuildDialog(SceneObject& root) {
    Button* close = nullptr;
    // The frame hands its close button back through the last argument; the null start value keeps
    // the handle empty if none is delivered.
    SceneObject* panel = UIKit::DialogFrame(root, "DailyTask", {620, 800}, nullptr, &close);
    auto* dialog = root.AddComponent<DailyTaskDialog>();
    dialog->m_buttonClose = Handle<Button>(close);
    dialog->m_showingAnimator = Handle<SceneObject>(panel);
    // Looked up by name, so the frame's background child has to keep the name "Mask".
    dialog->m_goMask = Handle<SceneObject>(root.FindChild("Mask"));
    dialog->m_sliderActive = Handle<Slider>(DailyUi::AddBar(panel, "SliderActive", {20, 270}, {500, 30}));
    SceneObject* topExp = UIKit::Centered("ImageTopExp", panel, {-255, 270}, {56, 56});
    dialog->m_imageTopExp = Handle<Image>(UIKit::AddImage(topExp, "icon_point"));
    // The boxes stand at x = -170, 0 and 170, and are stored in that order, so index i is chest i
    // + 1.
    for (int i = 0; i < 3; ++i) {
        SceneObject* box = UIKit::Centered("RewardBox" + std::to_string(i + 1), panel,
                                           {-170.f + 170.f * i, 170}, {110, 100});
        const Color tint = i == 0   ? Color{0.55f, 0.8f, 0.5f, 1}
                           : i == 1 ? Color{0.95f, 0.75f, 0.3f, 1}
                                    : Color{0.95f, 0.45f, 0.35f, 1};
        // Only the box itself is stored in the dialog. Code that switches its closed, open or
        // can-open picture has to find it by child name, so these names must not change alone.
        UIKit::AddImage(UIKit::Stretched("ImageBox", box), "panel_dark", {1, 1, 1, 0.3f});
        UIKit::AddImage(UIKit::Centered("ImageBoxClose", box, {0, 0}, {90, 80}), "button_grey", tint);
        SceneObject* open = UIKit::Centered("ImageBoxOpen", box, {0, 0}, {90, 80});
        UIKit::AddImage(open, "button_green", tint);
        // Gives "+50", "+100" and "+150", in step with the rule that chest k pays k times
        // kChestCoins.
        UIKit::AddText(UIKit::Stretched("Text", open),
                       "+" + std::to_string((i + 1) * DailyTaskDialog::kChestCoins), 22, UIKit::kWhite,
                       TextAnchor::MiddleCenter, true);
        open->SetActive(false);
        SceneObject* can = UIKit::Centered("ImageBoxCanOpen", box, {0, 0}, {100, 90});
        UIKit::AddImage(can, "round", {1, 0.95f, 0.6f, 0.5f});
        can->SetActive(false);
        dialog->m_goRewardBoxs.emplace_back(box);
    }
    // With its pivot at the top edge the list starts 300 units below the panel's top, 20 below the
    // chests, and ends at 780 of 800. With a centred pivot it would reach up over the chests.
    SceneObject* content = UIKit::Rect("TaskCellContent", panel, {0.5f, 1}, {0.5f, 1}, {0, -300}, {560, 480});
    dialog->m_goTaskCellContent = Handle<SceneObject>(content);
    // Cells hang from the top of the content.
    if (auto* rt = content->GetComponent<RectTransform>()) rt->pivot({0.5f, 1});
    SceneObject* finger = UIKit::Centered("FingerHintClose", panel, {240, 330}, {60, 60});
    UIKit::AddImage(finger, "round", {1, 1, 1, 0.9f});
    finger->SetActive(false);
    dialog->m_goFingerHintClose = Handle<SceneObject>(finger);
}

// The frame is asked for no close button, so the claim button is the one button built here.
void BuildRewardDialog(SceneObject& root) {
    SceneObject* panel = UIKit::DialogFrame(root, "DailyTaskReward", {520, 520});
    auto* dialog = root.AddComponent<DailyTaskRewardDialog>();
    SceneObject* content = UIKit::Centered("ContentBG", panel, {0, 40}, {400, 280});
    // The chest's picture and its white coin text sit on a dark ground.
    UIKit::AddImage(content, "panel_dark");
    dialog->m_goContentBG = Handle<SceneObject>(content);
    dialog->m_buttonDone =
        Handle<Button>(UIKit::AddButton(panel, "ButtonChestDone", UIKit::Tr("Claim"), {0, -180}, {240, 84}));
}

} // namespace

// The dialogs are registered by their class name, the cell by the string that
// DailyTaskDialog::m_goTaskCell holds by default. This has to run before the dialog is first
// shown.
void RegisterDailyTaskTemplates() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::DailyTaskDialog, BuildDialog);
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::DailyTaskRewardDialog, BuildRewardDialog);
    Templates::Register(DailyTaskDialog::kCellTemplate, BuildCell);
}
