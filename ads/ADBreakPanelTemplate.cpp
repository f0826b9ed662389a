// The ad break curtain's template: a full-screen dimmer that is also the tap target, the card-suit
// loading picture and the "loading" line, above every other panel.
#include "ads/ADBreakPanel.h"
#include "ads/AdTemplates.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

using namespace engine;

void RegisterADBreakPanelTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::ADBreakPanel, [](SceneObject& root) {
        UIKit::StretchRoot(root);
        // The name registered here is the one Show and Hide look the panel up by.
        UIKit::AddSortingCanvas(&root, UIKit::kSystemLayer, 10);
        // The dimmer, picture and text start with alpha 0, the value OnStart fades them from, so
        // nothing flashes up before it runs.
        Image* mask = UIKit::AddMask(&root, "ImageMask", {0, 0, 0, 0});
        // No click handler is set here: OnLockEnd adds it, so a tap during the lock lands on the
        // mask and does nothing.
        auto* button = mask->Owner().AddComponent<Button>();
        button->targetGraphic(mask);
        button->pressedColor = {1, 1, 1, 1};

        SceneObject* picture = UIKit::Centered("ImageLoading", &root, {0, 50}, {96, 96});
        Image* loading = UIKit::AddImage(picture, "suit_spade", {1, 1, 1, 0});
        loading->type(Image::Type::Simple);
        // Picture and text let taps through to the mask behind them, which carries the button.
        loading->raycastTarget(false);
        SceneObject* line = UIKit::Centered("TextLoading", &root, {0, -40}, {560, 60});
        Text* text =
            UIKit::AddText(line, UIKit::Tr("Loading"), 32, {1, 1, 1, 0}, TextAnchor::MiddleCenter, true);
        text->raycastTarget(false);

        // OnStart and OnLockEnd reach the widgets through these handles and skip one that is
        // empty.
        auto* panel = root.AddComponent<ADBreakPanel>();
        panel->m_imageMask = Handle<Image>(mask);
        panel->m_imageLoading = Handle<Image>(loading);
        panel->m_textLoading = Handle<Text>(text);
        panel->m_button = Handle<Button>(button);
    });
}

void RegisterAdTemplates() {
    RegisterADBreakPanelTemplate();
    RegisterAdBreakDialogTemplate();
    RegisterLuckySpinTemplates();
    RegisterAdFeatureTemplates();
}
