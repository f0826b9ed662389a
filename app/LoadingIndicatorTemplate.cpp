// The waiting overlay's template: a full-screen mask that takes every touch, four suit icons in a
// row and the message under them.
#include "app/LoadingIndicator.h"
#include "app/ShellTemplates.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void RegisterLoadingIndicatorTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::LoadingIndicator, [](SceneObject& root) {
        UIKit::StretchRoot(root);
        UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 0);
        Image* mask = UIKit::AddMask(&root, "Mask", {0, 0, 0, 0});
        auto* indicator = root.AddComponent<LoadingIndicator>();
        indicator->m_maskImage = Handle<Image>(mask);

        const char* suits[4] = {"suit_spade", "suit_heart", "suit_club", "suit_diamond"};
        for (int i = 0; i < 4; ++i) {
            SceneObject* suit = UIKit::Centered(std::string("Suit") + std::to_string(i), &root,
                                                {-120.f + 80.f * i, 40}, {64, 64});
            // Hearts and diamonds are red in their art, so the fades in white keep the suit colours.
            Image* icon = UIKit::AddImage(suit, suits[i], {1, 1, 1, 0});
            icon->type(Image::Type::Simple);
            icon->raycastTarget(false);
            indicator->m_imagesSuit.emplace_back(icon);
        }
        SceneObject* message = UIKit::Centered("Message", &root, {0, -40}, {560, 60});
        Text* text = UIKit::AddText(message, "", 30, {1, 1, 1, 0}, TextAnchor::MiddleCenter, true);
        indicator->m_textLoading = Handle<Text>(text);
    });
}
