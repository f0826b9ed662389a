// The bottom bar's template: a bar along the bottom edge with the Play button on the home screen
// and the hint, undo and menu buttons in a deal.
#include "screens/BottomPanelTemplate.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "screens/BottomPanel.h"

using namespace engine;

namespace {

constexpr float kBarHeight = 120;

Button* ToolButton(SceneObject* parent, const std::string& name, const std::string& symbol,
                   const std::string& label, float x, const std::string& art) {
    Button* b = UIKit::AddButton(parent, name, "", {x, 0}, {124, 96}, art);
    SceneObject* icon = UIKit::Rect("Icon", &b->Owner(), {0, 0.5f}, {1, 1}, {0, -2}, {0, 0});
    UIKit::AddText(icon, symbol, 36, UIKit::kWhite, TextAnchor::MiddleCenter, true);
    SceneObject* text = UIKit::Rect("Text", &b->Owner(), {0, 0}, {1, 0.5f}, {0, 4}, {0, 0});
    UIKit::AddText(text, label, 22, UIKit::kWhite, TextAnchor::MiddleCenter, true);
    return b;
}

// A red badge at the button's top right corner with the owned count; hidden while it is 0.
Text* CountBadge(Button* b) {
    SceneObject* badge = UIKit::Rect("CountBadge", &b->Owner(), {1, 1}, {1, 1}, {-14, -12}, {40, 32});
    UIKit::AddImage(badge, "button_red");
    SceneObject* text = UIKit::Stretched("Count", badge);
    Text* t = UIKit::AddText(text, "0", 20, UIKit::kWhite, TextAnchor::MiddleCenter, true);
    badge->SetActive(false);
    return t;
}

} // namespace

void RegisterBottomPanelTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::BottomPanel, [](SceneObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {1, 0});
        rt->pivot({0.5f, 0});
        rt->sizeDelta({0, kBarHeight});
        rt->anchoredPosition({0, 0});
        UIKit::AddImage(&root, "bar");
        auto* panel = root.AddComponent<BottomPanel>();

        SceneObject* home = UIKit::Stretched("Home", &root);
        Button* play =
            UIKit::AddButton(home, "ButtonPlay", UIKit::Tr("Play"), {0, 0}, {280, 90}, "button_green");
        if (Text* label = UIKit::ButtonLabel(play)) label->fontSize(40);

        SceneObject* inGame = UIKit::Stretched("InGame", &root);
        Button* hint = ToolButton(inGame, "ButtonHint", "?", UIKit::Tr("Hint"), -256, "button_blue");
        SceneObject* light = UIKit::Stretched("HintLight", &hint->Owner());
        Image* lightImage = UIKit::AddImage(light, "round", {1, 1, 1, 0});
        lightImage->raycastTarget(false);
        light->SetAsFirstSibling();
        Button* undo = ToolButton(inGame, "ButtonUndo", "\u21b6", UIKit::Tr("Undo"), -128, "button_blue");
        Button* magic =
            ToolButton(inGame, "ButtonMagic", "\u2605", UIKit::Tr("Magic wand"), 0, "button_blue");
        Button* shuffle =
            ToolButton(inGame, "ButtonShuffle", "\u21c4", UIKit::Tr("Shuffle"), 128, "button_blue");
        Button* menu = ToolButton(inGame, "ButtonMenu", "\u2261", UIKit::Tr("Menu"), 256, "button_blue");
        Button* help = UIKit::AddButton(home, "ButtonHelp", "?", {230, 0}, {90, 90}, "button_blue");
        inGame->SetActive(false);

        panel->m_goHome = home;
        panel->m_goInGame = inGame;
        panel->m_buttonPlay = play;
        panel->m_buttonHint = hint;
        panel->m_buttonUndo = undo;
        panel->m_buttonMenu = menu;
        panel->m_goHintIcon = hint->Owner().FindChild("Icon");
        panel->m_imageHintLight = lightImage;
        panel->m_buttonMagic = magic;
        panel->m_textMagicCount = CountBadge(magic);
        panel->m_buttonShuffle = shuffle;
        panel->m_textShuffleCount = CountBadge(shuffle);
        panel->m_buttonHelp = help;
    });
}
