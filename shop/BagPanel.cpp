/*
 * Shows the player's backgrounds, card backs, card faces and win animations as four tabbed pages
 * over one scrolling grid of three columns. ReloadData is the centre: it returns the old cells to
 * a pool, fills the grid from the current page's list and rewires the tabs. Click messages from
 * the event bus carry an index into that list; Listen routes them to the Select methods, which
 * change the items' status, announce the change and refill the grid, at once or through OnUpdate.
 * OnOpened and OnClosed must stay paired, since they switch the subscriptions and the
 * TriggerGameUpdate message on and off.
 */
#include "shop/BagPanel.h"

#include "app/DataManager.h"
#include "app/PlayerServiceHooks.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/SFXMgr.h"
#include "meta/FunctionMgr.h"
#include "native/TAData.h"
#include "table/PointDownCover.h"

#include <algorithm>
#include <any>
#include <cmath>

using Kestrel::ePropertyMessage;
using Kestrel::eUIClassName;
using Kestrel::eUICommonMessage;
using Kestrel::ObjectArray;
using Kestrel::OnEvent;
using Status = ShopItem::ItemStatus;
using GuideID = ConstData::eFunctionExtraGuideID;

namespace {

// Listen subscribes and unsubscribes from this one list. A message added here also needs its own
// case in Listen's switch, or it falls into the default branch and merely reloads the grid.
constexpr eUICommonMessage kMessages[] = {
    eUICommonMessage::ClickShopBackgroundItem, eUICommonMessage::ClickShopCardBackItem,
    eUICommonMessage::ClickShopCardFaceItem, eUICommonMessage::ClickShopWinAnimationItem};

// Page numbers follow the order of the tabs. ReloadData uses this both to file the old page's
// cells in the pool and to ask for cells of the new one, so the two must agree.
ShopItemBaseCell::CellType KindOfPage(int page) {
    using T = ShopItemBaseCell::CellType;
    switch (page) {
    case 0:
        return T::Background;
    case 1:
        return T::CardBack;
    case 2:
        return T::CardFace;
    default:
        return T::WinAnimation;
    }
}

int TotalWins() {
    auto* s = PlayerStorageMgr::S();
    return s ? s->totalWinCount() : 0;
}

bool FunctionVersion2() {
    auto* f = FunctionMgr::S();
    return f && f->IsFunctionVersion2;
}

// Without a function manager nothing counts as locked.
bool Locked(ConstData::eFunctions id) {
    auto* f = FunctionMgr::S();
    return f && f->IsLockFunction(id);
}

} // namespace

void BagPanel::Listen(bool on) {
    // A repeated call with the same state does nothing, so no handler is registered twice.
    if (on == m_bListening) return;
    m_bListening = on;
    auto* bus = Kestrel::EventSystem::S();
    const auto screen = Kestrel::eGameMessage::ScreenSizeChanged;
    if (on)
        bus->Register(screen, OnEvent(this, static_cast<int>(screen), [this](int, const ObjectArray&) {
                          // The column gap is computed from m_contentSize, so the size is measured
                          // again before the refill.
                          if (auto* rt = m_contentTransform
                                             ? engine::RectTransform::Of(m_contentTransform.Get())
                                             : nullptr)
                              m_contentSize = {rt->rect().width, rt->rect().height};
                          ReloadData(true);
                      }));
    else
        bus->UnRegister(screen, OnEvent(this, static_cast<int>(screen), nullptr));
    for (eUICommonMessage message : kMessages) {
        const int id = static_cast<int>(message);
        if (!on) {
            // Unregistering passes no function, only the same owner and id, so both have to match
            // the registration above.
            bus->UnRegister(message, OnEvent(this, id, nullptr));
            continue;
        }
        bus->Register(message, OnEvent(this, id, [this, message](int, const ObjectArray& p) {
                          // The pointer form of any_cast gives null for a payload that is not an
                          // int. Such a message, like one without a payload, selects nothing.
                          const int* index = p.empty() ? nullptr : std::any_cast<int>(&p[0]);
                          switch (message) {
                          case eUICommonMessage::ClickShopBackgroundItem:
                              if (index) SelectBackgroundOrCardBack(true, *index);
                              break;
                          case eUICommonMessage::ClickShopCardBackItem:
                              if (index) SelectBackgroundOrCardBack(false, *index);
                              break;
                          case eUICommonMessage::ClickShopCardFaceItem:
                              if (index) SelectCardFace(*index);
                              break;
                          case eUICommonMessage::ClickShopWinAnimationItem:
                              if (index) SelectWinAnimation(*index);
                              break;
                          default:
                              if (auto* rt = m_contentTransform
                                                 ? engine::RectTransform::Of(m_contentTransform.Get())
                                                 : nullptr)
                                  m_contentSize = {rt->rect().width, rt->rect().height};
                              ReloadData(true);
                              break;
                          }
                      }));
    }
}

void BagPanel::OnOpened() {
    QoDialog::OnOpened();
    if (m_closeButton) m_closeButton->onClick.Set(this, [this] { OnClose(); });
    Listen(true);
    if (auto* rt = m_contentTransform ? engine::RectTransform::Of(m_contentTransform.Get()) : nullptr)
        m_contentSize = {rt->rect().width, rt->rect().height};
    auto hide = [this](size_t tab) {
        if (tab < m_topToggles.size() && m_topToggles[tab]) m_topToggles[tab]->Owner().SetActive(false);
    };
    const bool v2 = FunctionVersion2();
    // These checks run in order, and a later one overrides the page chosen by an earlier one. With
    // version 2 off and only backgrounds and card backs locked, the page goes to 1 and then to 3.
    // With version 2 on, locked backgrounds lead straight to 3.
    if (Locked(ConstData::eFunctions::BackGround)) {
        hide(0);
        m_currentPageIndex = v2 ? 3 : 1;
    }
    if (Locked(ConstData::eFunctions::CardBack)) {
        hide(1);
        if (!v2) m_currentPageIndex = 3;
    }
    if (Locked(ConstData::eFunctions::CardFace)) {
        hide(2);
        if (!v2) m_currentPageIndex = 1;
    }
    if (Locked(ConstData::eFunctions::Animation)) hide(3);
    ReloadData(true);
    ReloadNewTags();
    if (m_buttonTest) m_buttonTest->Owner().SetActive(false);
    // OnClosed sends the matching true.
    Kestrel::EventSystem::S()->Send(Kestrel::eGameMessage::TriggerGameUpdate, {false});
    auto* data = DataManager::S();
    // Whether this guide is still due is tested once, at opening. The action captures nothing of
    // the panel; it only sends a message, which the top bar listens for.
    if (m_scriptPointDownCover && data && data->NeedShowFunctionExtraGuide(GuideID::CloseBagPanel))
        m_scriptPointDownCover->SetTimeOutAction(
            [] { Kestrel::EventSystem::S()->Send(eUICommonMessage::ShowClosePanelHintFinger); });
}

void BagPanel::OnClosed() {
    Listen(false);
    for (auto& tab : m_topToggles)
        if (tab) tab->onValueChanged.Remove(this);
    if (m_closeButton) m_closeButton->onClick.Remove(this);
    Kestrel::EventSystem::S()->Send(Kestrel::eGameMessage::TriggerGameUpdate, {true});
    QoDialog::OnClosed();
}

// Counts down to one delayed refill. From 1, the first update lowers the counter to 0 and returns,
// the second lowers it to -1 and reloads. Below zero the first test ends the method before the
// decrement, so the counter rests at -1.
void BagPanel::OnUpdate() {
    if (m_framesToReload < 0 || m_framesToReload-- > 0) return;
    ReloadData(false);
}

void BagPanel::ReloadData(bool scrollToItem) {
    engine::SceneObject* content = m_contentTransform.Get();
    auto* data = DataManager::S();
    if (!content || !data) return;
    // Cells on the content before the first fill have no kind: they are left where they are.
    if (m_oldPageIndex >= 0)
        m_cellsPool.AddAllChildren(content, KindOfPage(m_oldPageIndex), m_poolContainer.Get());
    // The clamped page is also the index into m_cellTemplates below.
    const int page = std::clamp(m_currentPageIndex, 0, 3);
    const DataManager::ShopItemList* list = nullptr;
    switch (page) {
    case 0:
        list = &data->GetAllShopBackgrounds();
        break;
    case 1:
        list = &data->GetAllShopCardBacks();
        break;
    case 2:
        list = &data->GetAllShopCardFaces();
        break;
    default:
        list = &data->GetAllShopWinAnimations();
        break;
    }
    const int first = page == 2 ? 1 : 0; // the basic grade is every card's own
    // An empty card face list would give -1 here, hence the lower bound. With 5 faces, list
    // indexes 1 to 4 fill positions 0 to 3.
    const int count = std::max(0, static_cast<int>(list->size()) - first);
    const std::string& cellTemplate = m_cellTemplates[static_cast<size_t>(page)];
    // Card face cells are laid out with the size of the card back template, not their own.
    const engine::Vec2 cell = ShopGrid::TemplateSize(page == 2 ? m_cellTemplates[1] : cellTemplate);
    // Three columns leave four gaps, counting both edges: a width of 1000 with cells 280 wide
    // gives (1000 - 840) / 4 = 40.
    const float gap = (m_contentSize.x - 3 * cell.x) / 4;
    auto* contentRect = engine::RectTransform::Of(content);
    engine::RectTransform* viewport = m_scrollRect ? m_scrollRect->viewport() : nullptr;
    const float viewHeight = viewport ? viewport->rect().height : 0;
    // The height covers all started rows, so 7 items need 3 rows, but never less than the
    // viewport.
    if (contentRect)
        contentRect->sizeDelta({contentRect->sizeDelta().x,
                                std::max(cell.y * std::ceil(static_cast<float>(count) / 3.0f), viewHeight)});
    engine::SceneObject* target = nullptr;
    int targetPosition = -1;
    const ShopItemBaseCell::CellType kind = KindOfPage(page);
    for (int i = first; i < static_cast<int>(list->size()); ++i) {
        const auto& item = (*list)[static_cast<size_t>(i)];
        engine::SceneObject* o = DequeueReusableCellWithType(kind);
        if (!o) o = engine::Templates::Instantiate(cellTemplate, content);
        // The position comes from the list index, so a cell that could not be made leaves its
        // place empty and the others do not move up.
        if (!o) continue;
        o->SetParent(content, false);
        const int position = i - first;
        if (auto* rt = engine::RectTransform::Of(o))
            rt->anchoredPosition(GetCellPosition(position, 3, cell.x, cell.y, gap));
        // A pooled cell still carries its earlier item, so the new item and flags are set before
        // Reload.
        if (auto* c = o->GetComponent<ShopItemBaseCell>()) {
            c->shopItem = item;
            c->bInDialog = IsInGameDialog();
            c->bInBag = true;
            c->Reload();
        }
        // Picks the item to scroll to: the first selected one for backgrounds and card backs, the
        // first locked one for card faces, none for win animations. The recorded selection is
        // filled in only while it is still -1.
        const Status s = item->status();
        if (page == 0 && s == Status::Selected && !target) {
            if (m_currentBackgroundSelectedIndex == -1) m_currentBackgroundSelectedIndex = i;
            target = o;
            targetPosition = position;
        } else if (page == 1 && s == Status::Selected && !target) {
            if (m_currentCardBackSelectedIndex == -1) m_currentCardBackSelectedIndex = i;
            target = o;
            targetPosition = position;
        } else if (page == 2 && s == Status::Locked && !target) {
            target = o;
            targetPosition = position;
        }
    }
    // The function guides of the in-game bag.
    if (IsInGameDialog() && QoGameConfig::IsFunctionGuideMode() && FunctionVersion2() && !m_bGuideOver &&
        data) {
        // The recorded index tested here may have been set by the loop above, so this has to
        // follow it. The win counts 3 and 5 are exact and are the same ones OnClose uses to finish
        // the guides.
        const bool backgroundGuide = page == 0 && TotalWins() == 3 && m_currentBackgroundSelectedIndex == 0 &&
                                     data->GetShopBackgroundsHasNew() &&
                                     data->NeedShowFunctionExtraGuide(GuideID::InGameOpenBagForBackGround);
        const bool cardBackGuide = page == 1 && TotalWins() == 5 && m_currentCardBackSelectedIndex == 0 &&
                                   data->GetShopCardBacksHasNew() &&
                                   data->NeedShowFunctionExtraGuide(GuideID::InGameOpenBagForCardBack);
        if ((backgroundGuide || cardBackGuide) && content->Children().size() > 1)
            ShowGuideFinger(content->Children()[1]);
    }
    ShopGrid::RewireTabs(m_topToggles, m_currentPageIndex, this, [this](bool on) { OnTabChanged(on); });
    // Records which kind of cells now lies on the content. After a change from page 0 to 1, the
    // next refill would otherwise file card backs in the pool as backgrounds.
    m_oldPageIndex = m_currentPageIndex;
    // A refill after a selection stops here and leaves the scroll position alone.
    if (!scrollToItem || !m_scrollRect) return;
    if (target && targetPosition > m_nMinScrollIndex) {
        if (auto* rt = engine::RectTransform::Of(target)) CenterOnItem(*rt);
    } else {
        m_scrollRect->StopMovement();
        m_scrollRect->verticalNormalizedPosition(1);
    }
}

void BagPanel::ShowGuideFinger(engine::SceneObject* cell) {
    if (!m_goGuideFinger || !cell) return;
    // The finger becomes a child of the cell, so its offset is measured from the cell and it
    // scrolls along with it.
    m_goGuideFinger->SetParent(cell, false);
    m_goGuideFinger->SetLocalScale({0.25f, 0.25f, 0});
    m_goGuideFinger->SetLocalPosition({150, -200, 0});
    m_goGuideFinger->SetActive(true);
}

void BagPanel::CenterOnItem(engine::RectTransform& cell) {
    if (m_scrollRect) ShopGrid::CenterOnItem(*m_scrollRect, cell);
}

void BagPanel::OnTabChanged(bool on) {
    if (!on) return;
    const int page = ShopGrid::PageOfTabs(m_topToggles);
    // Having no active tab, or the one already shown, changes nothing.
    if (page < 0 || page == m_currentPageIndex) return;
    SFXMgr::S()->Basic(BasicSound::Tap);
    // The old page has to be noted before the new one is set, because ReloadData files the cells
    // still on the content under it.
    m_oldPageIndex = m_currentPageIndex;
    m_currentPageIndex = page;
    ReloadData(true);
}

void BagPanel::ReloadNewTags() {
    auto* data = DataManager::S();
    if (!data) return;
    for (size_t i = 0; i < m_topNewTagObjs.size(); ++i) {
        if (!m_topNewTagObjs[i]) continue;
        // Only the first two tabs can show a tag; on the others it is switched off each time.
        bool shown = false;
        if (i == 0) shown = data->GetShopBackgroundsHasNew();
        if (i == 1) shown = data->GetShopCardBacksHasNew();
        m_topNewTagObjs[i]->SetActive(shown);
    }
}

// Takes an index into the full list of backgrounds or card backs. A locked item, the item already
// selected or an index out of range leaves everything as it was.
void BagPanel::SelectBackgroundOrCardBack(bool background, int index) {
    auto* data = DataManager::S();
    if (!data) return;
    const auto& list = background ? data->GetAllShopBackgrounds() : data->GetAllShopCardBacks();
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    // A reference to the member, so the assignment further down updates the panel's own record.
    int& recorded = background ? m_currentBackgroundSelectedIndex : m_currentCardBackSelectedIndex;
    const auto& item = list[static_cast<size_t>(index)];
    if (item->status() == Status::Locked || index == recorded) return;
    // A choice made while the finger is showing ends the guide. The flag keeps the coming refill
    // from placing the finger again, and moving it to the close button takes it off the cell
    // before that cell returns to the pool.
    if (m_goGuideFinger && m_goGuideFinger->ActiveSelf() && m_closeButton) {
        m_bGuideOver = true;
        m_goGuideFinger->SetParent(&m_closeButton->Owner(), true);
        m_goGuideFinger->SetLocalScale({0.2f, 0.2f, 0});
        m_goGuideFinger->SetLocalPosition({50, -50, 0});
    }
    SFXMgr::S()->Basic(BasicSound::Tap);
    // A selection of -1 (none known yet) has no previous item to put back.
    if (recorded >= 0 && recorded < static_cast<int>(list.size()))
        list[static_cast<size_t>(recorded)]->status(Status::Normal);
    recorded = index;
    // The earlier status is read before it is overwritten, as it alone tells a first use from a
    // change between known items.
    const Status old = item->status();
    item->status(Status::Selected);
    Kestrel::EventSystem::S()->Send(background ? ePropertyMessage::ChangeTheme
                                               : ePropertyMessage::ChangeCardBack);
    if (old == Status::NewAvailable) {
        Kestrel::EventSystem::S()->Send(eUICommonMessage::RefreshBagNew);
        ReloadNewTags();
        TAData::Event::Send("theme_change", {{"theme_type", background ? "bg" : "cardback"},
                                             {"change_type", "first_use"},
                                             {"theme_id", std::to_string(index)},
                                             {"cost", 0}});
    }
    PlayerServiceHooks::Get().SetCommonProperty(background ? "background_id" : "card_back_id",
                                                std::to_string(index));
    // The refill is left to OnUpdate, so the cells stay in place while the click message is still
    // being handled.
    m_framesToReload = 1;
}

// Works as a toggle. Tapping the selected face resets it with the others and selects none; tapping
// a normal face leaves just that one selected. Unlike backgrounds and card backs, a newly
// available face is refused here.
void BagPanel::SelectCardFace(int index) {
    auto* data = DataManager::S();
    if (!data) return;
    const auto& faces = data->GetAllShopCardFaces();
    if (index < 0 || index >= static_cast<int>(faces.size())) return;
    const auto& item = faces[static_cast<size_t>(index)];
    const Status s = item->status();
    if (s == Status::Locked || s == Status::NewAvailable) return;
    SFXMgr::S()->Basic(BasicSound::Tap);
    for (const auto& face : faces) {
        const Status f = face->status();
        if (f != Status::Locked && f != Status::NewAvailable) face->status(Status::Normal);
    }
    // Tests the status read before the loop, since by now the tapped face is Normal in either
    // case.
    if (s == Status::Normal) item->status(Status::Selected);
    Kestrel::EventSystem::S()->Send(ePropertyMessage::ChangeCardFace);
    ReloadData(false);
    PlayerServiceHooks::Get().SetCommonProperty("card_face_id", std::to_string(index));
}

void BagPanel::SelectWinAnimation(int index) {
    // When the toggle reports no change, nothing is announced or refilled.
    if (!ShopGrid::ToggleWinAnimation(index, false)) return;
    Kestrel::EventSystem::S()->Send(ePropertyMessage::ChangeWinAnimation);
    ReloadData(false);
}

// The guides are finished by win count alone, whether or not an item was chosen. After the dialog
// is closed no member of the panel is used.
void BagPanel::OnClose() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::InGameBagDialog);
    auto* data = DataManager::S();
    if (!data) return;
    if (TotalWins() == 3) data->FinishFunctionExtraGuide(GuideID::InGameOpenBagForBackGround);
    if (TotalWins() == 5) data->FinishFunctionExtraGuide(GuideID::InGameOpenBagForCardBack);
}

void BagPanel::Test() {
    auto* data = DataManager::S();
    if (!data) return;
    int got = 0;
    for (int i = 0; i < 2; ++i) {
        // Stops at the first bonus that cannot be given; one success is enough to refresh the grid
        // and the tags.
        if (!data->GeneratorNewBagItemBonus()) break;
        ++got;
    }
    if (got == 0) return;
    ReloadData(false);
    ReloadNewTags();
}
