/*
 * Runs the developer menu: OnOpened checks the test switch, connects the buttons and fills the two
 * input fields, and each click handler then acts by itself. Handlers that need a number read it
 * from a field as text and pass it through ParseWholeNumber or ParseFps before anything changes.
 * The results go to the player data, the preferences, the frame rate, the game manager or the star
 * box. Changing the rank or adding stars restarts the app, the two cheat switches leave the menu
 * open, and the other actions close it once they are done, except for a frame rate entry.
 */
#include "meta/TestDialog.h"

#include "app/CommonDialog.h"
#include "app/DataManager.h"
#include "app/Inits.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "framework/Log.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/SFXMgr.h"
#include "meta/TaskStarBox.h"
#include "meta/TasksMgr.h"
#include "native/MvIAP.h"
#include "native/SDKAdjust.h"
#include "native/XkJni.h"
#include "table/GameMgr.h"

#include <cctype>
#include <climits>

namespace {
// Not a number, so Start Game does nothing while the hint still stands in the field. Its 16
// characters just fit the limit set in the template.
constexpr const char* kGameNumberHint = "Input GameNumber";

// Finds the label through the button's child named "Text"; null when the button, the child or its
// text component is missing, which the callers check.
engine::Text* Label(const engine::Handle<engine::Button>& button) {
    if (!button) return nullptr;
    engine::SceneObject* t = button->Owner().FindChild("Text");
    return t ? t->GetComponent<engine::Text>() : nullptr;
}

// The dialog stores only the text component, while the typed entry belongs to the InputField on
// its parent. Null means there is no such field, and the callers then use the text component
// itself.
engine::InputField* FieldOf(const engine::Handle<engine::Text>& text) {
    engine::SceneObject* parent = text ? text->Owner().Parent() : nullptr;
    return parent ? parent->GetComponent<engine::InputField>() : nullptr;
}
} // namespace

int TestDialog::kTestExp() {
    return PlayerPrefsMgr::GetInt(kTestExpKey, 10);
}

bool TestDialog::IsAllowed() {
    return XkJni::IsTestOn(kSwitch);
}

std::optional<int> TestDialog::ParseWholeNumber(const std::string& text) {
    // Eleven characters hold the longest int, "-2147483648". The limit also keeps the sum below
    // far inside long long, so it cannot overflow.
    if (text.empty() || text.size() > 11) return std::nullopt;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
    }
    // A sign with no digits after it is not a number.
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        // The cast is needed because isdigit is undefined for negative char values, which bytes
        // outside ASCII can have.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    // The sign is applied before the range check, so -2147483648 passes while 2147483648 is
    // refused.
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// Walks back from the last "fps" over the digits that touch it. For "60 30fps" the marker is at 5
// and the walk stops at 3, which gives 30. "30 fps" gives none because of the space, and "-30fps"
// gives 30 because the walk stops at the sign.
std::optional<int> TestDialog::ParseFps(const std::string& text) {
    size_t at = text.rfind("fps");
    if (at == std::string::npos) return std::nullopt;
    size_t start = at;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1])))
        --start;
    if (start == at) return std::nullopt;
    return ParseWholeNumber(text.substr(start, at - start));
}

std::string TestDialog::NumberText() const {
    if (engine::InputField* field = FieldOf(m_textExp)) return field->text();
    return m_textExp ? m_textExp->text() : std::string();
}

std::string TestDialog::GameNumberText() const {
    if (engine::InputField* field = FieldOf(m_textGameNumber)) return field->text();
    return m_textGameNumber ? m_textGameNumber->text() : std::string();
}

void TestDialog::SetNumberText(const std::string& text) {
    if (engine::InputField* field = FieldOf(m_textExp))
        field->text(text);
    else if (m_textExp)
        m_textExp->text(text);
}

void TestDialog::OnOpened() {
    QoDialog::OnOpened();
    // The menu belongs to test devices only: without the switch it does not stay open.
    if (!IsAllowed()) {
        Kestrel::Log::w("TestDialog: the test switch is off; the developer menu does not open");
        // Returns before any button is connected, so the menu cannot act without the switch.
        Close();
        return;
    }
    // Buttons missing from the template are skipped, so each of them is optional.
    auto wire = [this](const engine::Handle<engine::Button>& b, void (TestDialog::*fn)()) {
        if (b) b->onClick.Set(this, [this, fn] { (this->*fn)(); });
    };
    wire(m_buttonClose, &TestDialog::OnClickClose);
    wire(m_buttonClearDailyDate, &TestDialog::OnClickClose);
    wire(m_buttonChangeLevelUpExp, &TestDialog::OnClickChangeLevelUpExp);
    wire(m_buttonAddCoin, &TestDialog::OnClickAddCoin);
    wire(m_buttonExpConfirm, &TestDialog::OnClickExpConfirm);
    wire(m_buttonStartGame, &TestDialog::OnClickStartGame);
    wire(m_buttonSkipBuyCardAnimation, &TestDialog::OnClickSkipBuyCard);
    wire(m_buttonClearAdGuides, &TestDialog::OnClickClearAdGuides);
    wire(m_buttonClearNoAd, &TestDialog::OnClickClearNoAd);
    wire(m_buttonChangeRank, &TestDialog::OnClickChangeRank);
    wire(m_buttonAddStars, &TestDialog::OnClickAddStars);

    // The number field serves several buttons and starts with the stored experience, so pressing
    // Add Coins without typing adds that many coins, 10 by default.
    SetNumberText(std::to_string(kTestExp()));
    if (engine::InputField* field = FieldOf(m_textGameNumber))
        field->text(kGameNumberHint);
    else if (m_textGameNumber)
        m_textGameNumber->text(kGameNumberHint);
    auto* data = DataManager::S();
    // The button is shown from level 4 on, and hidden while there is no player data.
    if (m_buttonChangeLevelUpExp) m_buttonChangeLevelUpExp->Owner().SetActive(data && data->Level() > 3);
    RefreshLabels();
    if (m_textDeviceId) m_textDeviceId->text("AdjustId: " + SDKAdjust::AdjustGetAdid());
}

// Reads the switches back from the player data, so it has to run after a change, not before it.
void TestDialog::RefreshLabels() {
    auto* data = DataManager::S();
    if (!data) return;
    if (engine::Text* t = Label(m_buttonChangeLevelUpExp))
        t->text(std::string("CheatExp:") + (data->changeLevelUpExp() ? "true" : "false"));
    if (engine::Text* t = Label(m_buttonSkipBuyCardAnimation))
        t->text(std::string("SkipBuyCard:") + (data->skipBuyCardAnimation() ? "true" : "false"));
}

// Goes through the UI manager only when this very object is the dialog open under the name;
// otherwise it destroys its own object, so another open menu is not closed by mistake. The
// handlers call it last, since they must not use the dialog afterwards.
void TestDialog::Close() {
    if (UIMgr* ui = UIMgr::Current();
        ui && ui->GetOpenedDialogByName(Kestrel::eUIClassName::TestDialog) == &Owner())
        ui->CloseUIDialog(Kestrel::eUIClassName::TestDialog);
    else
        engine::SceneObject::Destroy(&Owner());
}

void TestDialog::OnClickClose() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    Close();
}

void TestDialog::OnClickChangeLevelUpExp() {
    if (auto* data = DataManager::S()) data->changeLevelUpExp(!data->changeLevelUpExp());
    RefreshLabels();
}

void TestDialog::OnClickSkipBuyCard() {
    if (auto* data = DataManager::S()) data->skipBuyCardAnimation(!data->skipBuyCardAnimation());
    RefreshLabels();
}

void TestDialog::OnClickAddCoin() {
    std::optional<int> coins = ParseWholeNumber(NumberText());
    // Text that is no number, zero or a negative number adds nothing, but the menu closes all the
    // same.
    if (coins && *coins > 0)
        if (auto* data = DataManager::S()) data->AddCoin(*coins, true);
    Close();
}

void TestDialog::OnClickExpConfirm() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    const std::string text = NumberText();
    // Tested first, because an entry such as "30fps" is not a whole number and would be dropped
    // below. The menu stays open after a frame rate entry, accepted or not.
    if (text.find("fps") != std::string::npos) {
        if (std::optional<int> fps = ParseFps(text); fps && *fps > 0)
            engine::Runtime::Get().SetTargetFrameRate(*fps);
        return;
    }
    std::optional<int> exp = ParseWholeNumber(text);
    // The menu stays open, so the entry can be corrected.
    if (!exp) return;
    PlayerPrefsMgr::SetInt(kTestExpKey, *exp, false);
    Close();
}

void TestDialog::OnClickStartGame() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    std::optional<int> number = ParseWholeNumber(GameNumberText());
    if (!number || *number <= 0) return;
    // Peek may return null; no deal starts then, but the menu still closes.
    if (GameMgr* game = GameMgr::Peek()) game->StartGame(eGameDealType::Play, 0, 1, *number);
    Close();
}

void TestDialog::OnClickClearAdGuides() {
    if (auto* data = DataManager::S()) data->ClearForceGuides();
    Close();
}

void TestDialog::OnClickClearNoAd() {
    MvIAP::TestClearNoAd();
    Close();
}

void TestDialog::ShowError(const std::string& text) {
    CommonDialog::Show(std::string("Error!"), text, std::nullopt, nullptr, false);
}

void TestDialog::Restart() {
    // The tasks stop first, then the player data, and only then does the app restart.
    if (TasksMgr* tasks = TasksMgr::Peek()) tasks->OnStop();
    if (auto* data = DataManager::S()) data->StopRunning();
    Inits::RestartApp();
}

void TestDialog::OnClickChangeRank() {
    std::optional<int> rank = ParseWholeNumber(NumberText());
    // Both ends are excluded: 2 to 9998 pass, 1 and 9999 are refused.
    if (!rank || *rank <= 1 || *rank >= kMaxRank) {
        ShowError("Invalid input rank. The value must between 1 and " + std::to_string(kMaxRank) + ".");
        return;
    }
    auto* data = DataManager::S();
    // The rank can only go up: at level 12, entering 12 is refused and 13 is accepted.
    if (!data || *rank <= data->Level()) {
        ShowError("The target rank must be higher than the current.");
        return;
    }
    data->TestUpgradeToLevel(*rank);
    Restart();
}

void TestDialog::OnClickAddStars() {
    std::optional<int> stars = ParseWholeNumber(NumberText());
    if (!stars || *stars < 1) {
        ShowError("Invalid input stars. The value must more than 1.");
        return;
    }
    TaskStarBox* box = TaskStarBox::S();
    // The same message appears when there is no star box and when the box refuses the stars.
    if (!box || !box->TestAddStars(*stars)) {
        ShowError("Stars is Max!");
        return;
    }
    Restart();
}
