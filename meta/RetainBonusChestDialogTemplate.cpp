// The retain-bonus chest dialog and the two coin-chest templates of the bonus-box bundle.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "meta/OnlineTaskTemplates.h"
#include "meta/RetainBonusChestDialog.h"

using namespace engine;

namespace {

// A chest: its box, and the reward text under it, in a colour that reads on what it lies on.
Text* BuildChest(SceneObject& root, const std::string& boxArt, Color textColor) {
    // The label starts empty because the chest's OnStart writes it; the returned text is what the
    // caller hands to its behaviour. The name "ImageBox" is also the key by which the daily chest
    // finds its box.
    UIKit::StretchRoot(root);
    SceneObject* box = UIKit::Centered("ImageBox", &root, {0, 30}, {150, 130});
    UIKit::AddImage(box, boxArt);
    SceneObject* label = UIKit::Centered("TextReward", &root, {0, -70}, {220, 50});
    return UIKit::AddText(label, "", 34, textColor, TextAnchor::MiddleCenter, true);
}

} // namespace

void RegisterRetainBonusTemplates() {
    // PlaceChests falls back to this template name when the bonus-box bundle gives none, so the
    // two must stay equal.
    Templates::Register("RetainBonusChest", [](SceneObject& root) {
        Text* text = BuildChest(root, "icon_chest_coins", UIKit::kInk); // on the dialog's light panel
        root.AddComponent<RetainBonusChestBehaviour>()->m_textPicReward = Handle<Text>(text);
    });
    Templates::Register("DailyBonusChest", [](SceneObject& root) {
        Text* text = BuildChest(root, "button_green", UIKit::kWhite);
        auto* chest = root.AddComponent<DailyBonusChestBehaviour>();
        chest->m_textPicReward = Handle<Text>(text);
        chest->m_imageBox = Handle<SceneObject>(root.FindChild("ImageBox"));
    });
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::RetainChestDialog, [](SceneObject& root) {
        Button* close = nullptr;
        // The frame hands its close button back through the last argument; the dialog hides it
        // until a claim fails.
        SceneObject* panel = UIKit::DialogFrame(root, "Welcome Back", {620, 640}, nullptr, &close);
        auto* dialog = root.AddComponent<RetainBonusChestDialog>();
        dialog->m_closeButton = Handle<Button>(close);
        // All three containers are built because the kind of reward is known only when the dialog
        // opens. The pair stands 300 apart and each is 240 wide, which leaves a gap of 60; the
        // single one lies across both, so only one set is ever filled.
        dialog->m_oneChestContainer =
            Handle<SceneObject>(UIKit::Centered("OneChest", panel, {0, 40}, {240, 240}));
        dialog->m_twoChest1stContainer =
            Handle<SceneObject>(UIKit::Centered("TwoChest1st", panel, {-150, 40}, {240, 240}));
        dialog->m_twoChest2ndContainer =
            Handle<SceneObject>(UIKit::Centered("TwoChest2nd", panel, {150, 40}, {240, 240}));
        SceneObject* hint = UIKit::Centered("TextHint", panel, {0, -140}, {560, 60});
        dialog->m_hintText =
            Handle<Text>(UIKit::AddText(hint, UIKit::Tr("RetainBonusHint"), 28, UIKit::kInk));
        dialog->m_claimButton =
            Handle<Button>(UIKit::AddButton(panel, "ButtonClaim", UIKit::Tr("Claim"), {0, -240}, {280, 90}));
    });
}
