// The developer menu's template: the device line, the number field and the game-number field,
// and a grid of plainly labelled buttons (their labels are fixed texts).
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "meta/MetaTemplates.h"
#include "meta/TestDialog.h"

using namespace engine;

namespace {

// Builds an input field and returns its text component, not the InputField. TestDialog finds the
// field again through the text's parent, so the text must stay a direct child of the object that
// carries the InputField.
Text* Field(SceneObject* parent, const std::string& name, Vec2 position) {
    SceneObject* field = UIKit::Centered(name, parent, position, {520, 64});
    UIKit::AddImage(field, "panel_dark", {1, 1, 1, 0.25f});
    Text* t = UIKit::AddText(UIKit::Stretched("Text", field), "", 28, UIKit::kInk, TextAnchor::MiddleCenter);
    auto* input = field->AddComponent<InputField>();
    input->textComponent(t);
    // Longer than the 11 characters ParseWholeNumber accepts, which leaves room for the
    // game-number hint and for entries with "fps".
    input->characterLimit(16);
    return t;
}

} // namespace

void RegisterTestDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::TestDialog, [](SceneObject& root) {
        // Filled in by DialogFrame through the pointer. If it stays null, OnOpened skips the
        // button.
        Button* close = nullptr;
        SceneObject* frame = UIKit::DialogFrame(root, "Test", {640, 1040}, nullptr, &close);
        auto* dialog = root.AddComponent<TestDialog>();
        SceneObject* device = UIKit::Centered("TextDeviceId", frame, {0, 420}, {580, 40});
        dialog->m_textDeviceId = UIKit::AddText(device, "", 22, UIKit::kInk);
        dialog->m_textExp = Field(frame, "InputNumber", {0, 350});
        dialog->m_textGameNumber = Field(frame, "InputGameNumber", {0, 270});
        // Two columns with centres 300 apart and buttons 280 wide leave a gap of 20; rows 90 apart
        // with a height of 76 leave a gap of 14. A new row should keep the step of 90.
        auto button = [&](const std::string& name, const std::string& label, float x, float y,
                          const char* art = "button_blue") {
            Button* b = UIKit::AddButton(frame, name, label, {x, y}, {280, 76}, art);
            if (Text* t = UIKit::ButtonLabel(b)) t->fontSize(24);
            return b;
        };
        dialog->m_buttonAddCoin = button("ButtonAddCoin", "Add Coins", -150, 170);
        dialog->m_buttonExpConfirm = button("ButtonExpConfirm", "Exp / fps", 150, 170);
        dialog->m_buttonStartGame = button("ButtonStartGame", "Start Game", -150, 80);
        dialog->m_buttonChangeRank = button("ButtonChangeRank", "Change Rank", 150, 80);
        dialog->m_buttonAddStars = button("ButtonAddStars", "Add Stars", -150, -10);
        // This label and the SkipBuyCard one are only starting texts: RefreshLabels replaces them
        // with the real state when the menu opens with player data present.
        dialog->m_buttonChangeLevelUpExp = button("ButtonCheatExp", "CheatExp:false", 150, -10);
        dialog->m_buttonSkipBuyCardAnimation = button("ButtonSkipBuyCard", "SkipBuyCard:false", -150, -100);
        dialog->m_buttonClearAdGuides = button("ButtonClearAdGuides", "Clear Guides", 150, -100);
        dialog->m_buttonClearNoAd = button("ButtonClearNoAd", "Clear NoAds", -150, -190);
        dialog->m_buttonClearDailyDate = button("ButtonClearDailyDate", "Clear Daily", 150, -190);
        dialog->m_buttonClose = close;
    });
}
