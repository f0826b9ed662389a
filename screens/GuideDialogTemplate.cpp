// The guide dialog's template: a dimming mask over the whole screen (the dialog's own image) and
// the finger, which sits below and right of the guided button.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Animator.h"
#include "engine/ui/Graphic.h"
#include "screens/GuideDialog.h"
#include "screens/ScreenTemplates.h"

using namespace engine;

void RegisterGuideDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::GuideDialog, [](SceneObject& root) {
        UIKit::StretchRoot(root);
        UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 0);
        Image* mask = UIKit::AddImage(&root, "", {0, 0, 0, 180.f / 255.f});
        auto* dialog = root.AddComponent<GuideDialog>();
        SceneObject* finger = UIKit::Rect("Finger", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, -70}, {90, 90});
        Text* hand = UIKit::AddText(finger, "\u261d", 84, UIKit::kWhite, TextAnchor::MiddleCenter, true);
        hand->raycastTarget(false);
        finger->SetActive(false);
        dialog->m_imageMask = mask;
        dialog->m_goFinger = finger;
    });
}
