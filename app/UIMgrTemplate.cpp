// The panel manager's own templates: the flying coin icon, the reward-token effect and the grey
// backdrop.
#include "app/ShellTemplates.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/IconFlyLinerAni.h"
#include "framework/TokensFlyBehaviour.h"

using namespace engine;

namespace {
// Sizes the offset table and bounds the slot loop. A count raised without new offsets leaves the
// extra entries at zero, so those slots pile up on the first one in the centre.
constexpr int kTokenSlots = 10;
} // namespace

// Each builder is registered under a UIMgr constant, so code that opens a template through the
// same constant gets what is built here.
void RegisterUIMgrTemplates() {
    Templates::Register(UIMgr::kCoinFlyIconTemplate, [](SceneObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->sizeDelta({64, 64});
        Image* image = UIKit::AddImage(&root, "icon_coin");
        // The icon flies over other controls, so it must not take the touches meant for them.
        image->raycastTarget(false);
        root.AddComponent<IconFlyLinerAni>();
    });
    Templates::Register(UIMgr::kTokensFlyTemplate, [](SceneObject& root) {
        UIKit::StretchRoot(root);
        SceneObject* content = UIKit::Centered("Content", &root, {0, 0}, {10, 10});
        auto* fly = root.AddComponent<TokensFlyBehaviour>();
        fly->m_contentObj = Handle<SceneObject>(content);
        // A small ring of slots, so the burst spreads before it flies.
        const Vec2 offsets[kTokenSlots] = {{0, 0},     {-40, 20}, {40, 20}, {-20, -35}, {25, -30},
                                           {-55, -10}, {55, -5},  {0, 45},  {-30, 55},  {35, 50}};
        for (int i = 0; i < kTokenSlots; ++i) {
            SceneObject* slot = UIKit::Centered("Token" + std::to_string(i), content, offsets[i], {56, 56});
            Image* image = UIKit::AddImage(slot, "icon_coin");
            image->raycastTarget(false);
            // Images are appended in slot order, so index i in this list is the object "Token" + i
            // placed at offsets[i].
            fly->m_tokenObjs.emplace_back(image);
        }
        SceneObject* label = UIKit::Centered("Count", content, {0, -80}, {200, 50});
        Text* text = UIKit::AddText(label, "", 36, UIKit::kWhite, TextAnchor::MiddleCenter, true);
        label->AddComponent<Outline>()->effectColor({0, 0, 0, 0.5f});
        fly->m_tokensNumText = Handle<Text>(text);
    });
    Templates::Register(UIMgr::kGrayPanelTemplate, [](SceneObject& root) {
        UIKit::StretchRoot(root);
        // No sprite is set: the image is a plain black fill at half opacity over the stretched
        // root.
        root.AddComponent<Image>()->color({0, 0, 0, 0.5f});
    });
}
