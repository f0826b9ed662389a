/*
 * Opens and closes the screens: it instantiates registered templates under the canvas and books
 * them by name. Builders go into a static registry that may be filled before a manager exists;
 * OnCreate copies it, and CreateUI works from the copy. Persistent panels, game and sliding
 * panels, and dialogs have a book apiece, holding handles that read null once an object is
 * destroyed. A slide takes a request on the touch blocker and gives it back at its end, so
 * requests and releases have to balance. Dialogs in the popup layer are renumbered from 1 as they
 * close.
 */
#include "app/UIMgr.h"

#include "app/BlockPanel.h"
#include "app/CommonDialog.h"
#include "app/DataManager.h"
#include "app/FixBanner.h"
#include "app/PlayerStorageMgr.h"
#include "app/TestInterstitial.h"
#include "app/UIKit.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/FixIphoneX.h"
#include "framework/IconFlyLinerAni.h"
#include "framework/Log.h"
#include "framework/Messages.h"
#include "framework/TokensFlyBehaviour.h"
#include "framework/Utils.h"
#include "native/VxNimboMessenger.h"
#include "screens/TopPanel.h"

#include <algorithm>

using Kestrel::eUIClassName;
using Kestrel::eUICommonClassName;
using Kestrel::eUICommonMessage;

namespace {

struct Registry {
    std::map<eUIClassName, std::string> ui;
    std::map<eUICommonClassName, std::string> common;
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

Kestrel::ObjectArray NameParam(eUIClassName name) {
    return Kestrel::ObjectArray{name};
}

void Send(eUICommonMessage message, const Kestrel::ObjectArray& params = Kestrel::EventSystem::s_EmptyParam) {
    Kestrel::EventSystem::S()->Send(message, params);
}

} // namespace

// ---- registry

void UIMgr::RegisterTemplate(eUIClassName name, std::function<void(engine::SceneObject&)> builder) {
    std::string templateName = "UI/" + Kestrel::UIClassNameOf(name);
    engine::Templates::Register(templateName, std::move(builder));
    TheRegistry().ui[name] = templateName;
}

void UIMgr::RegisterCommonTemplate(eUICommonClassName name,
                                   std::function<void(engine::SceneObject&)> builder) {
    std::string templateName = "UICommon/" + Kestrel::UICommonClassNameOf(name);
    engine::Templates::Register(templateName, std::move(builder));
    TheRegistry().common[name] = templateName;
}

std::string UIMgr::TemplateNameOf(eUIClassName name) {
    auto it = TheRegistry().ui.find(name);
    return it != TheRegistry().ui.end() ? it->second : std::string();
}

void UIMgr::OnShowEditorTestInterstitial(const std::string& token) {
    TestInterstitial::Create(GetCanvas(), token);
}

// A living manager answers from the copy it made in OnCreate, so a template registered after that
// is not found until another manager is created; with no manager the registry itself answers.
std::string UIMgr::GetCommonUITemplateByName(eUICommonClassName name) {
    if (UIMgr* mgr = Current()) {
        auto it = mgr->m_dicRegisteredCommonUI.find(name);
        return it != mgr->m_dicRegisteredCommonUI.end() ? it->second : std::string();
    }
    auto it = TheRegistry().common.find(name);
    return it != TheRegistry().common.end() ? it->second : std::string();
}

// ---- life cycle

void UIMgr::OnCreate() {
    s_current = engine::Handle<UIMgr>(this);
    m_dicRegisteredUI = TheRegistry().ui;
    m_dicRegisteredCommonUI = TheRegistry().common;
    m_dicDontDestroyPanel.clear();
    m_dicOpendPanel.clear();
    m_listOpenPanels.clear();
    m_listOpenNoSystemPanels.clear();
    m_dicOpendDiglog.clear();
    Kestrel::EventSystem::S()->Register(eUICommonMessage::RestartApp,
                                        Kestrel::OnEvent(this, &UIMgr::OnRestartApp));
    m_registeredRestart = true;
    m_previousScreenWidth = engine::Screen::Width();
    m_previousScreenHeight = engine::Screen::Height();
}

void UIMgr::OnEnable() {
    // Each offer-wall message adds its coins (the message carries no order of its own, so two equal
    // messages are two grants), within a sane amount.
    VxNimboMessenger::eventTapjoyAddCurrency.Set(this, [](int value) {
        if (value <= 0 || value > kMaxOfferWallCoins) {
            engine::Log::Error("ui", "offer-wall currency of " + std::to_string(value) +
                                         " coins refused (1 to " + std::to_string(kMaxOfferWallCoins) +
                                         " are taken)");
            return;
        }
        if (DataManager* data = DataManager::S()) data->AddCoin(value, false);
    });
    VxNimboMessenger::eventIabRestoreFinished.Set(this, [](const MvPurchasePtr&) {});
}

void UIMgr::OnDisable() {
    VxNimboMessenger::eventTapjoyAddCurrency.Remove(this);
    VxNimboMessenger::eventIabRestoreFinished.Remove(this);
}

void UIMgr::OnDestroy() {
    if (m_registeredRestart) {
        Kestrel::EventSystem::S()->UnRegister(eUICommonMessage::RestartApp,
                                              Kestrel::OnEvent(this, &UIMgr::OnRestartApp));
        m_registeredRestart = false;
    }
    // A newer manager may have put itself in s_current already; the old one must not clear it.
    if (s_current.Get() == this) s_current.Reset();
}

void UIMgr::OnRestartApp(int, const Kestrel::ObjectArray&) {
    // Scene "game" is about to be replaced: its screens go with it.
    m_dicDontDestroyPanel.clear();
    m_dicOpendPanel.clear();
    m_listOpenPanels.clear();
    m_listOpenNoSystemPanels.clear();
    m_dicOpendDiglog.clear();
    m_enteringPanels.clear();
    m_closingPanels.clear();
    _goCanvas.Reset();
    m_nBlockTime = 0;
    m_popupCount = 0;
}

void UIMgr::OnUpdate() {
    int w = engine::Screen::Width();
    int h = engine::Screen::Height();
    if (w == m_previousScreenWidth && h == m_previousScreenHeight) return;
    Kestrel::EventSystem::S()->Send(Kestrel::eGameMessage::ScreenSizeChanged);
    RefitScreen();
    m_previousScreenWidth = w;
    m_previousScreenHeight = h;
}

void UIMgr::RefitScreen() {
    engine::SceneObject* canvas = GetCanvas();
    if (!canvas) return;
    // Banners go first and are remembered: an object with both components has been reverted and
    // adjusted already, and a second revert would undo the banner's work.
    std::vector<const engine::SceneObject*> fixed;
    for (FixBanner* f : canvas->GetComponentsInChildren<FixBanner>()) {
        if (!f->Enabled()) continue;
        fixed.push_back(&f->Owner());
        // Starting from the original layout keeps adjustments from piling up over repeated size
        // changes.
        f->RevertToOriginal();
        f->ScreenSizeChanged();
    }
    for (FixIphoneX* f : canvas->GetComponentsInChildren<FixIphoneX>()) {
        if (!f->Enabled()) continue;
        if (std::find(fixed.begin(), fixed.end(), &f->Owner()) == fixed.end()) f->RevertToOriginal();
        f->ScreenSizeChanged();
    }
}

engine::SceneObject* UIMgr::GetCanvas() {
    // The handle reads null once its canvas is destroyed, and the search by name runs again; it
    // can still come back empty.
    if (engine::SceneObject* c = _goCanvas.Get()) return c;
    engine::SceneObject* c = engine::Runtime::Get().Find("Canvas");
    _goCanvas = engine::Handle<engine::SceneObject>(c);
    return c;
}

// ---- creation and books

engine::SceneObject* UIMgr::CreateUI(eUIClassName name) {
    auto it = m_dicRegisteredUI.find(name);
    if (it == m_dicRegisteredUI.end() || !engine::Templates::Has(it->second)) return nullptr;
    engine::SceneObject* canvas = GetCanvas();
    engine::SceneObject* object = engine::Templates::Instantiate(it->second, canvas);
    if (object) object->SetName(Kestrel::UIClassNameOf(name));
    return object;
}

// Null covers both a name never booked and an object destroyed elsewhere, so a stale entry counts
// as closed and the next open replaces it.
engine::SceneObject* UIMgr::Booked(const Book& book, eUIClassName name) {
    auto it = book.find(name);
    return it == book.end() ? nullptr : it->second.Get();
}

// Matches what UIKit::AddSortingCanvas sets up for the popup layer. A dialog without such a canvas
// is booked but takes no place in the popup order.
engine::Canvas* UIMgr::PopupCanvas(engine::SceneObject* object) {
    if (!object) return nullptr;
    auto* canvas = object->GetComponent<engine::Canvas>();
    if (canvas && canvas->overrideSorting() && canvas->sortingLayerName() == UIKit::kPopupLayer)
        return canvas;
    return nullptr;
}

// A panel sliding out is still booked, yet no longer counts as open for the top bar.
bool UIMgr::IsLivePanel(eUIClassName name) const {
    return Booked(m_dicOpendPanel, name) && !m_closingPanels.count(name);
}

void UIMgr::RemoveFromLists(eUIClassName name) {
    std::erase(m_listOpenPanels, name);
    std::erase(m_listOpenNoSystemPanels, name);
}

void UIMgr::MoveTopMenu(bool bShowMainMenu, const std::string& title) {
    engine::SceneObject* top = Booked(m_dicDontDestroyPanel, eUIClassName::TopPanel);
    if (!top) return;
    if (auto* panel = top->GetComponent<TopPanel>())
        panel->MoveTopMenu(bShowMainMenu, static_cast<float>(MOVE_PANEL_DURATION), title);
}

// ---- persistent and game panels

engine::SceneObject* UIMgr::OpenDontDestroyPanel(eUIClassName name, OpenAction openActionCallBack,
                                                 const Kestrel::ObjectArray&) {
    // Unlike the other open methods, this one does not run the callback for a panel that is
    // already open.
    if (engine::SceneObject* open = Booked(m_dicDontDestroyPanel, name)) return open;
    engine::SceneObject* object = CreateUI(name);
    if (!object) return nullptr;
    m_dicDontDestroyPanel[name] = engine::Handle<engine::SceneObject>(object);
    if (openActionCallBack) openActionCallBack(object);
    return object;
}

engine::SceneObject* UIMgr::OpenGamePanel(eUIClassName name, OpenAction openActionCallBack,
                                          const Kestrel::ObjectArray&) {
    // The book is shared with OpenUIPanel, so a name has one object across both. A game panel
    // stays out of m_listOpenPanels: CloseLastOpenPanel and the top bar's count do not see it,
    // while HaveOpenedUIPanel does.
    if (engine::SceneObject* open = Booked(m_dicOpendPanel, name)) {
        if (openActionCallBack) openActionCallBack(open);
        return open;
    }
    engine::SceneObject* object = CreateUI(name);
    if (!object) return nullptr;
    m_dicOpendPanel[name] = engine::Handle<engine::SceneObject>(object);
    Kestrel::Log::i("OpenGamePanel uiName:" + Kestrel::UIClassNameOf(name) + " success!");
    if (openActionCallBack) openActionCallBack(object);
    return object;
}

void UIMgr::CloseGamePanel(eUIClassName name) {
    engine::SceneObject* open = Booked(m_dicOpendPanel, name);
    if (!open) return;
    engine::SceneObject::Destroy(open);
    m_dicOpendPanel.erase(name);
    Kestrel::Log::i("CloseGamePanel uiName:" + Kestrel::UIClassNameOf(name) + " success!");
}

// ---- sliding and system panels

engine::SceneObject* UIMgr::OpenUIPanel(eUIClassName name, OpenAction openActionCallBack, bool bSystemPanel,
                                        const Kestrel::ObjectArray&) {
    if (engine::SceneObject* open = Booked(m_dicOpendPanel, name)) {
        if (openActionCallBack) openActionCallBack(open);
        return open;
    }
    engine::SceneObject* object = CreateUI(name);
    if (!object) return nullptr;
    // Must run before the panel is booked and listed: EnterSlide asks whether a panel is open
    // already, and this one would count itself.
    if (!bSystemPanel) EnterSlide(name, object);
    m_dicOpendPanel[name] = engine::Handle<engine::SceneObject>(object);
    m_listOpenPanels.push_back(name);
    if (!bSystemPanel) m_listOpenNoSystemPanels.push_back(name);
    if (openActionCallBack) openActionCallBack(object);
    if (!bSystemPanel) Send(eUICommonMessage::OpenPanel);
    return object;
}

// Takes one block request and notes the name in m_enteringPanels, the mark that the request is
// still to be given back.
void UIMgr::EnterSlide(eUIClassName name, engine::SceneObject* panel) {
    TriggerBlockPanel(true, nullptr);
    m_enteringPanels.insert(name);
    // The first panel over the home screen takes the top bar to its sub-menu.
    bool anyOpen = std::any_of(m_listOpenPanels.begin(), m_listOpenPanels.end(),
                               [this](eUIClassName n) { return IsLivePanel(n); });
    if (!anyOpen) MoveTopMenu(false, Kestrel::UIClassNameOf(name));

    engine::Vec3 p = panel->LocalPosition();
    panel->SetLocalPosition({Utils::GetCanvasSize().x, p.y, 0});
    // The tween may outlive the manager, so it holds a handle and checks it.
    engine::Handle<UIMgr> self(this);
    engine::Tweens::LocalMoveX(*panel, 0, MOVE_PANEL_DURATION).OnComplete([self, name] {
        UIMgr* mgr = self.Get();
        if (!mgr) return;
        Send(eUICommonMessage::EnterPanelOver, NameParam(name));
        mgr->ReleaseEnterBlock(name);
    });
}

// The erase succeeds once per slide, so whichever comes first, the end of the slide or a close,
// gives the request back and the other does nothing.
void UIMgr::ReleaseEnterBlock(eUIClassName name) {
    if (m_enteringPanels.erase(name)) TriggerBlockPanel(false, nullptr);
}

void UIMgr::CloseUIPanel(eUIClassName name, bool bForceRemove, bool bSystemPanel) {
    engine::SceneObject* panel = Booked(m_dicOpendPanel, name);
    if (!panel) return;
    // A system panel goes at once: no slide, no block request and no messages, matching the way it
    // was opened.
    if (bSystemPanel) {
        engine::SceneObject::Destroy(panel);
        m_dicOpendPanel.erase(name);
        RemoveFromLists(name);
        return;
    }
    // A panel already sliding out finishes that slide; a second close changes nothing.
    if (m_closingPanels.count(name)) return;

    // Given back in FinishClose, on both ways out of here.
    TriggerBlockPanel(true, nullptr);
    // The last panel that stays open returns the top bar to its main menu.
    int live = static_cast<int>(std::count_if(m_listOpenPanels.begin(), m_listOpenPanels.end(),
                                              [this](eUIClassName n) { return IsLivePanel(n); }));
    // The panel being closed still counts, because it joins m_closingPanels further down. If it is
    // the last one, live is 1 and the bar returns; with another open, live is 2 and the bar stays.
    if (live < 2) MoveTopMenu(true, "");

    // A forced close skips the slide and OnClosePanelStart, but FinishClose still sends the
    // closing messages.
    if (bForceRemove) {
        FinishClose(name);
        return;
    }
    m_closingPanels.insert(name);
    Send(eUICommonMessage::OnClosePanelStart, NameParam(name));
    engine::Handle<UIMgr> self(this);
    // Stops an enter slide still running, so that two tweens do not pull the panel in opposite
    // directions.
    engine::Tweens::KillTarget(*panel);
    engine::Tweens::LocalMoveX(*panel, Utils::GetCanvasSize().x, MOVE_PANEL_DURATION)
        .OnComplete([self, name] {
            if (UIMgr* mgr = self.Get()) mgr->FinishClose(name);
        });
}

// Ends both the sliding and the forced close. A panel closed while sliding in holds two block
// requests, one for the enter slide and one for the close, and the two releases below give both
// back. ExitPanelOver goes out while the panel is still booked, ClosePanel after it has left the
// books, so a listener of the latter finds it gone.
void UIMgr::FinishClose(eUIClassName name) {
    m_closingPanels.erase(name);
    Send(eUICommonMessage::ExitPanelOver);
    TriggerBlockPanel(false, nullptr);
    // A panel closed while it was still sliding in gives back the slide's block request too.
    ReleaseEnterBlock(name);
    if (engine::SceneObject* panel = Booked(m_dicOpendPanel, name)) {
        engine::Tweens::KillTarget(*panel);
        engine::SceneObject::Destroy(panel);
    }
    m_dicOpendPanel.erase(name);
    RemoveFromLists(name);
    Send(eUICommonMessage::ClosePanel, NameParam(name));
}

// True says that the list was not empty, not that a close began: a panel sliding out stays listed
// until FinishClose, and closing it again meanwhile changes nothing.
bool UIMgr::CloseLastOpenPanel() {
    if (m_listOpenPanels.empty()) return false;
    CloseUIPanel(m_listOpenPanels.back(), false, false);
    return true;
}

eUIClassName UIMgr::GetLastPanelEClassName() const {
    return m_listOpenPanels.empty() ? eUIClassName::BEGIN : m_listOpenPanels.back();
}

bool UIMgr::HaveOpenedUIPanel() const {
    return std::any_of(m_dicOpendPanel.begin(), m_dicOpendPanel.end(),
                       [](const auto& entry) { return entry.second.Get() != nullptr; });
}

engine::SceneObject* UIMgr::GetOpenedUIPanelByName(eUIClassName name) const {
    if (engine::SceneObject* p = Booked(m_dicDontDestroyPanel, name)) return p;
    return Booked(m_dicOpendPanel, name);
}

// ---- dialogs

engine::SceneObject* UIMgr::OpenUIDialog(eUIClassName name, OpenAction openActionCallBack,
                                         const Kestrel::ObjectArray&) {
    // Dialogs that died on their own are dropped first, so m_popupCount is the number of live
    // popups before a new order is taken from it.
    PruneDialogs();
    if (engine::SceneObject* open = Booked(m_dicOpendDiglog, name)) {
        if (openActionCallBack) openActionCallBack(open);
        return open;
    }
    engine::SceneObject* object = CreateUI(name);
    if (!object) return nullptr;
    m_dicOpendDiglog[name] = engine::Handle<engine::SceneObject>(object);
    // The dialog is booked before the message, so a listener can already find it; its order and
    // the callback's changes come afterwards.
    Send(eUICommonMessage::OpenDialog, NameParam(name));
    if (engine::Canvas* popup = PopupCanvas(object)) {
        // The count is also the highest order in use, so one more puts this dialog on top.
        m_popupCount += 1;
        popup->sortingOrder(m_popupCount);
    }
    if (openActionCallBack) openActionCallBack(object);
    return object;
}

void UIMgr::CloseUIDialog(eUIClassName name) {
    auto it = m_dicOpendDiglog.find(name);
    if (it == m_dicOpendDiglog.end()) return;
    engine::SceneObject* dialog = it->second.Get();
    // Erased before the repack below, which walks this book and would otherwise give the closing
    // dialog an order again.
    m_dicOpendDiglog.erase(it);
    if (!dialog) {
        // Destroyed without the manager (with its scene, or by itself): only the books are tidied.
        RepackPopups();
        return;
    }
    // Asked before the destroy, while the canvas can still be reached.
    const bool popup = PopupCanvas(dialog) != nullptr;
    engine::SceneObject::Destroy(dialog);
    Send(eUICommonMessage::CloseDialog, NameParam(name));
    // The dialogs above the closed one move down by one: the open popups keep the orders
    // 1 .. m_popupCount in the order they were opened, and no two share an order.
    if (popup) RepackPopups();
}

// No CloseDialog message is sent for dialogs found dead here.
void UIMgr::PruneDialogs() {
    bool pruned = false;
    for (auto it = m_dicOpendDiglog.begin(); it != m_dicOpendDiglog.end();) {
        if (it->second.Get()) {
            ++it;
            continue;
        }
        it = m_dicOpendDiglog.erase(it);
        pruned = true;
    }
    if (pruned) RepackPopups();
}

void UIMgr::RepackPopups() {
    std::vector<engine::Canvas*> popups;
    for (auto& [n, h] : m_dicOpendDiglog)
        if (engine::Canvas* c = PopupCanvas(h.Get())) popups.push_back(c);
    // The map runs in the order of names, so the present sorting orders are what recalls the order
    // of opening. After the popup with 2 of 1, 2, 3 closes, 1 and 3 become 1 and 2, the count is 2
    // and the next popup gets 3.
    std::stable_sort(popups.begin(), popups.end(), [](engine::Canvas* a, engine::Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    for (size_t i = 0; i < popups.size(); ++i)
        popups[i]->sortingOrder(static_cast<int>(i) + 1);
    m_popupCount = static_cast<int>(popups.size());
}

engine::SceneObject* UIMgr::GetOpenedDialogByName(eUIClassName name) const {
    return Booked(m_dicOpendDiglog, name);
}

int UIMgr::GetOpenedDialogCount() const {
    return static_cast<int>(std::count_if(m_dicOpendDiglog.begin(), m_dicOpendDiglog.end(),
                                          [](const auto& entry) { return entry.second.Get() != nullptr; }));
}

// ---- the touch blocker

void UIMgr::TriggerBlockPanel(bool bOpen, Action callBack) {
    engine::SceneObject* block = Booked(m_dicDontDestroyPanel, eUIClassName::BlockPanel);
    if (!block) return;
    auto* panel = block->GetComponent<BlockPanel>();
    if (bOpen) {
        // Requests nest: two raise the count to 2, the first release lowers it to 1 and leaves the
        // panel up, the second reaches 0 and hides it.
        m_nBlockTime += 1;
        block->SetActive(true);
        // The latest request owns the click callback; one with null takes away the earlier
        // callback.
        if (panel) panel->m_clickButtonCallback = std::move(callBack);
        return;
    }
    if (m_nBlockTime <= 0) {
        // Every release answers a request; one without is a caller's mistake and leaves the count.
        engine::Log::Warning("ui", "block panel released more often than requested");
        m_nBlockTime = 0;
    } else {
        m_nBlockTime -= 1;
        if (m_nBlockTime > 0) return;
    }
    block->SetActive(false);
    if (panel) panel->m_clickButtonCallback = nullptr;
}

// ---- shared effects

void UIMgr::PlaySound(std::shared_ptr<engine::AudioClip> clip, engine::SceneObject* canvasObject,
                      float volumeScale, double delay) {
    engine::Handle<engine::SceneObject> target(canvasObject);
    // Tells an omitted object from one destroyed during the wait: the first plays on the canvas,
    // the second stays silent, as its handle reads null.
    bool useCanvas = canvasObject == nullptr;
    // The values are passed as parameters and not captured. Parameters are copied or moved into
    // the coroutine's frame, whereas captures live in the lambda object, a temporary that is gone
    // when the routine resumes.
    StartRoutine([](std::shared_ptr<engine::AudioClip> clip, engine::Handle<engine::SceneObject> target,
                    bool useCanvas, float volumeScale, double delay) -> engine::Routine {
        if (delay > 0)
            co_await engine::WaitSeconds(delay);
        else
            co_await engine::NextFrame();
        // Checked after the wait, so switching sound off during the delay still silences it.
        if (!PlayerStorageMgr::S()->isOpenSound() || !clip) co_return;
        engine::SceneObject* o = useCanvas ? engine::Runtime::Get().Find("Canvas") : target.Get();
        auto* source = o ? o->GetComponent<engine::AudioSource>() : nullptr;
        if (source) source->PlayOneShot(clip, volumeScale);
    }(std::move(clip), target, useCanvas, volumeScale, delay));
}

// Stops the canvas's source alone; sounds on other objects and those still waiting in PlaySound go
// on.
void UIMgr::StopSound() {
    engine::SceneObject* canvas = GetCanvas();
    auto* source = canvas ? canvas->GetComponent<engine::AudioSource>() : nullptr;
    if (source && source->isPlaying()) source->Stop();
}

float UIMgr::ShowGetCoinsFlyCoinsIconToTop(engine::Vec3 startPt, engine::Vec3 endPt, engine::SpritePtr spr) {
    // Kept in members because the delayed calls read them when they fire, up to 0.2 seconds later.
    // Together with the one made at once, five icons start 0.05 seconds apart.
    startPos = startPt;
    endPos = endPt;
    flyIconIndex = 0;
    m_spr = std::move(spr);
    SpawnCoinIcon();
    engine::Handle<UIMgr> self(this);
    for (int i = 1; i <= 4; ++i)
        engine::Tweens::DelayedCall(0.05 * i, [self] {
            if (UIMgr* mgr = self.Get()) mgr->SpawnCoinIcon();
        }).SetTarget(&Owner());
    return 0.25f;
}

void UIMgr::SpawnCoinIcon() {
    flyIconIndex += 1;
    engine::SceneObject* canvas = GetCanvas();
    if (!canvas || !engine::Templates::Has(kCoinFlyIconTemplate)) return;
    engine::SceneObject* icon = engine::Templates::Instantiate(kCoinFlyIconTemplate, canvas);
    if (!icon) return;
    if (auto* image = icon->GetComponent<engine::Image>()) {
        if (m_spr) image->sprite(m_spr);
        // The five icons go from an alpha of 0.9 down to 0.5 in the order they start.
        image->alpha(1.f - 0.1f * static_cast<float>(flyIconIndex));
    }
    icon->SetPosition(startPos);
    if (auto* fly = icon->GetComponent<IconFlyLinerAni>()) fly->SetCoinsFly(startPos, endPos);
}

void UIMgr::ShowTokensFlyAnimation(int tokenCount, engine::SpritePtr sprite, engine::Vec3 startPosition,
                                   engine::Vec3 endPosition, engine::Vec2 targetSize, TokenFinished finished,
                                   TokenArrived arrived, engine::Vec2 startSize,
                                   engine::SceneObject* customTokenObject) {
    engine::SceneObject* canvas = GetCanvas();
    engine::SceneObject* effect = canvas && engine::Templates::Has(kTokensFlyTemplate)
                                      ? engine::Templates::Instantiate(kTokensFlyTemplate, canvas)
                                      : nullptr;
    auto* fly = effect ? effect->GetComponent<TokensFlyBehaviour>() : nullptr;
    if (!fly) {
        // Without the effect the tokens arrive at once, so callers still go on.
        if (effect) engine::SceneObject::Destroy(effect);
        // One arrival is reported, with 0, whatever tokenCount is.
        if (arrived) arrived(0);
        if (finished) finished();
        return;
    }
    fly->tokensNum = tokenCount;
    fly->tokenSprite = std::move(sprite);
    fly->startPosition = startPosition;
    fly->endPosition = endPosition;
    fly->startRectTransformSize = startSize;
    fly->endRectTransformSize = targetSize;
    fly->finishedCallback = std::move(finished);
    fly->tokenArrivedCallback = std::move(arrived);
    fly->customTokenObject = engine::Handle<engine::SceneObject>(customTokenObject);
}

void UIMgr::ShowNotEnoughCoin() {
    // If the dialog is open already, OpenUIDialog runs the callback on it, and its data is set
    // anew.
    OpenUIDialog(eUIClassName::CommonDialog, [](engine::SceneObject* o) {
        if (auto* dialog = o ? o->GetComponent<CommonDialog>() : nullptr)
            dialog->SetData("Gold coin is insufficient", nullptr, 0, true, false, std::nullopt);
    });
    if (DataManager* data = DataManager::S()) data->showFreeCoin(true);
}

void UIMgr::ShowGrayPanel(float lifeTime) {
    engine::SceneObject* canvas = GetCanvas();
    if (!canvas || !engine::Templates::Has(kGrayPanelTemplate)) return;
    engine::SceneObject* gray = engine::Templates::Instantiate(kGrayPanelTemplate, canvas);
    if (!gray) return;
    // HideGrayPanel finds the backdrop by this name.
    gray->SetName("GrayPanel");
    gray->SetAsFirstSibling();
    engine::Handle<engine::SceneObject> h(gray);
    // A negative life time keeps the backdrop until HideGrayPanel.
    if (lifeTime < 0) return;
    // If HideGrayPanel was faster, the handle is null and the timer does nothing.
    engine::Tweens::DelayedCall(lifeTime, [h] {
        if (engine::SceneObject* o = h.Get()) engine::SceneObject::Destroy(o);
    }).SetTarget(gray);
}

void UIMgr::HideGrayPanel() {
    if (engine::SceneObject* gray = engine::Runtime::Get().Find("GrayPanel"))
        engine::SceneObject::Destroy(gray);
}

// The bar is entered in no book; the returned pointer, null without a template, is what the caller
// has to work with.
engine::SceneObject* UIMgr::CreateMedalBar(engine::SceneObject* parent) {
    if (!engine::Templates::Has(kMedalBarTemplate)) return nullptr;
    return engine::Templates::Instantiate(kMedalBarTemplate, parent);
}
