#include "screens/TopPanel.h"

#include "engine/Localization.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kSubMenu = "SubMenu";
} // namespace

void TopPanel::OnCreate() {
    if (engine::SceneObject* sub = Owner().FindChild(kSubMenu)) sub->SetActive(false);
}

void TopPanel::MoveTopMenu(bool bShowMainMenu, float duration, const std::string& panelTitle) {
    engine::SceneObject* main = Owner().FindChild(kMainMenu);
    engine::SceneObject* sub = Owner().FindChild(kSubMenu);
    m_mainMenuShown = bShowMainMenu;
    if (sub && !bShowMainMenu) {
        if (engine::SceneObject* title = sub->FindChild("Title"))
            if (auto* text = title->GetComponent<engine::Text>())
                text->text(engine::Localization::Translate(panelTitle));
    }
    // The menu that leaves slides up out of the bar; the one that comes is shown at once.
    auto slide = [duration](engine::SceneObject* leaving, engine::SceneObject* coming) {
        if (coming) {
            engine::Tweens::KillTarget(*coming);
            coming->SetActive(true);
            if (auto* rt = coming->GetComponent<engine::RectTransform>()) rt->anchoredPosition({0, 0});
        }
        if (leaving && leaving->ActiveSelf()) {
            auto* rt = leaving->GetComponent<engine::RectTransform>();
            if (!rt || duration <= 0) {
                leaving->SetActive(false);
                return;
            }
            engine::Handle<engine::SceneObject> h(leaving);
            engine::Tweens::AnchorPosY(*rt, 120, duration).SetTarget(leaving).OnComplete([h] {
                if (engine::SceneObject* o = h.Get()) {
                    o->SetActive(false);
                    if (auto* r = o->GetComponent<engine::RectTransform>()) r->anchoredPosition({0, 0});
                }
            });
        }
    };
    if (bShowMainMenu)
        slide(sub, main);
    else
        slide(main, sub);
}
