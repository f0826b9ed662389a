/*
 * Runs the two shop pages from bus messages: a handler takes the coins and changes the items, and
 * ReloadData rebuilds the page. Both pages share one content object, so a rebuild first hands the
 * old cells to a pool, then takes cells of the new page's type from the pool or a template.
 * m_oldPageIndex tells what the content holds, m_currentPageIndex what it should hold. A
 * win-animation purchase leaves its rebuild to OnUpdate, with the RefreshCoins listener off until
 * then; a card-face purchase ends in a callback that may have to wait for an animation.
 */
#include "shop/ShopPanel.h"

#include "app/CommonDialog.h"
#include "app/DataManager.h"
#include "app/PlayerServiceHooks.h"
#include "app/PlayerStorageMgr.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/SFXMgr.h"
#include "meta/FunctionMgr.h"
#include "native/TAData.h"
#include "shop/ShopCardFaceList.h"
#include "table/PointDownCover.h"

#include <any>
#include <cmath>

using Kestrel::eUIClassName;
using Kestrel::eUICommonMessage;
using Kestrel::ObjectArray;
using Kestrel::OnEvent;
using Status = ShopItem::ItemStatus;

namespace {

std::string Key(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

void SendThemeChange(const std::string& type, int id, int cost) {
    TAData::Event::Send(
        "theme_change",
        {{"theme_type", type}, {"change_type", "unlock"}, {"theme_id", std::to_string(id)}, {"cost", cost}});
}

} // namespace

// Adds or removes one bus entry for this panel. Removal passes an empty callback, so the entry is
// identified by the panel and the message id alone, and both calls must use the same pair.
void ShopPanel::Listen(eUICommonMessage message, bool on) {
    auto* bus = Kestrel::EventSystem::S();
    const int id = static_cast<int>(message);
    if (!on) {
        bus->UnRegister(message, OnEvent(this, id, nullptr));
        return;
    }
    bus->Register(message, OnEvent(this, id, [this, message](int, const ObjectArray& p) {
                      switch (message) {
                      case eUICommonMessage::BuyShopCardFaceItem: {
                          // any_cast on a pointer gives null when the payload has another type. A
                          // missing or foreign payload still starts the purchase, only without a
                          // page, and BuyCardFace then skips the animation.
                          ShopCardFaceList* page = nullptr;
                          if (!p.empty())
                              if (auto* h = std::any_cast<engine::Handle<ShopCardFaceList>>(&p[0]))
                                  page = h->Get();
                          BuyCardFace(page);
                          break;
                      }
                      case eUICommonMessage::BuyShopWinAnimationItem:
                          if (!p.empty())
                              if (auto* i = std::any_cast<int>(&p[0])) BuyWinAnimation(*i);
                          break;
                      case eUICommonMessage::ClickShopWinAnimationItem:
                          if (!p.empty())
                              if (auto* i = std::any_cast<int>(&p[0])) ClickWinAnimation(*i);
                          break;
                      case eUICommonMessage::RefreshCoins:
                          RefreshCoins();
                          break;
                      default:
                          break;
                      }
                  }));
}

void ShopPanel::ListenClickAnimation(bool on) {
    // ReloadData calls this on each rebuild, so the flag keeps a second rebuild of page 1 from
    // registering the handler again.
    if (on == m_bRegisterClickAnimationEvent) return;
    m_bRegisterClickAnimationEvent = on;
    Listen(eUICommonMessage::ClickShopWinAnimationItem, on);
}

void ShopPanel::OnStart() {
    Listen(eUICommonMessage::BuyShopCardFaceItem, true);
    Listen(eUICommonMessage::BuyShopWinAnimationItem, true);
    Listen(eUICommonMessage::RefreshCoins, true);
    m_bListenCoins = true;
    // Taken before ReloadData, which derives the gaps between the win-animation cells from this
    // width.
    if (auto* rt = m_contentTransform ? engine::RectTransform::Of(m_contentTransform.Get()) : nullptr)
        m_contentSize = {rt->rect().width, rt->rect().height};
    auto* functions = FunctionMgr::S();
    if (functions && m_topToggles.size() >= 2) {
        if (functions->IsLockFunction(ConstData::eFunctions::BuyAnimation) && m_topToggles[1])
            m_topToggles[1]->Owner().SetActive(false);
        if (functions->IsLockFunction(ConstData::eFunctions::BuyCardFace)) {
            if (m_topToggles[0]) m_topToggles[0]->Owner().SetActive(false);
            // With card faces locked, page 1 has to be current before the ReloadData call below,
            // or the page behind the hidden tab would be built.
            m_currentPageIndex = 1;
        }
    }
    ReloadData();
    ReloadNewTags();
    auto* data = DataManager::S();
    if (m_scriptPointDownCover && data &&
        data->NeedShowFunctionExtraGuide(ConstData::eFunctionExtraGuideID::CloseShopPanel))
        m_scriptPointDownCover->SetTimeOutAction(
            [] { Kestrel::EventSystem::S()->Send(eUICommonMessage::ShowClosePanelHintFinger); });
}

void ShopPanel::OnDestroy() {
    Listen(eUICommonMessage::BuyShopCardFaceItem, false);
    Listen(eUICommonMessage::BuyShopWinAnimationItem, false);
    Listen(eUICommonMessage::RefreshCoins, false);
    ListenClickAnimation(false);
    for (auto& tab : m_topToggles)
        if (tab) tab->onValueChanged.Remove(this);
}

// Counts the delay down and rebuilds when it runs out. From 1, the first update leaves 0 and
// returns; the second leaves -1, rebuilds and puts the RefreshCoins listener back. Negative means
// idle, so nothing happens until the next purchase sets the count.
void ShopPanel::OnUpdate() {
    if (m_framesToReload < 0 || m_framesToReload-- > 0) return;
    ReloadData();
    ReloadNewTags();
    if (!m_bListenCoins) Listen(eUICommonMessage::RefreshCoins, true);
    m_bListenCoins = true;
}

void ShopPanel::ReloadData() {
    engine::SceneObject* content = m_contentTransform.Get();
    auto* data = DataManager::S();
    if (!content || !data) return;
    // The old cells go back first so that the dequeues below can reuse them, filed under the type
    // of the page they came from. On the first run the old index is -1 and there is nothing to
    // return.
    if (m_oldPageIndex >= 0)
        m_cellsPool.AddAllChildren(content,
                                   m_oldPageIndex == 1 ? CellType::WinAnimation : CellType::CardFaceList,
                                   m_poolContainer.Get());
    auto* contentRect = engine::RectTransform::Of(content);
    auto* parentRect = content->Parent() ? engine::RectTransform::Of(content->Parent()) : nullptr;
    const float parentHeight = parentRect ? parentRect->rect().height : 0;
    if (m_currentPageIndex == 1) {
        ListenClickAnimation(true);
        const auto& items = data->GetAllShopWinAnimations();
        // Only the first item not yet owned shows a price. With the statuses Selected, Normal,
        // NewAvailable, Locked, priced becomes 2; when all are owned it stays -1 and matches no
        // cell.
        int priced = -1;
        for (size_t j = 0; j < items.size(); ++j) {
            const Status s = items[j]->status();
            if (s == Status::Locked || s == Status::NewAvailable) {
                priced = static_cast<int>(j);
                break;
            }
        }
        const engine::Vec2 cell = ShopGrid::TemplateSize(m_winAnimationCellTemplate);
        // Three columns leave four gaps: a width of 610 and cells of 190 give (610 - 570) / 4 =
        // 10. Seven items need ceil(7 / 3) = 3 rows.
        const float gap = (m_contentSize.x - 3 * cell.x) / 4;
        const float rows = std::ceil(static_cast<float>(items.size()) / 3.0f);
        if (contentRect)
            contentRect->sizeDelta({contentRect->sizeDelta().x, std::max(cell.y * rows, parentHeight)});
        for (size_t j = 0; j < items.size(); ++j) {
            engine::SceneObject* o = DequeueReusableCellWithType(CellType::WinAnimation);
            if (!o) o = engine::Templates::Instantiate(m_winAnimationCellTemplate, content);
            if (!o) continue;
            o->SetParent(content, false);
            const engine::Vec2 at = ShopGrid::GetCellPosition(static_cast<int>(j), 3, cell.x, cell.y, gap);
            if (auto* rt = engine::RectTransform::Of(o)) rt->anchoredPosition(at);
            if (auto* c = o->GetComponent<ShopItemWinAnimationCell>()) {
                // A pooled cell can still hold the values of its earlier item, so both fields are
                // set before Reload.
                c->shopItem = items[j];
                c->showPrice = static_cast<int>(j) == priced;
                c->Reload();
            }
        }
    } else {
        ListenClickAnimation(false);
        const engine::Vec2 size = ShopGrid::TemplateSize(m_cardFaceCellTemplate);
        if (contentRect) contentRect->sizeDelta({contentRect->sizeDelta().x, std::max(size.y, parentHeight)});
        engine::SceneObject* o = DequeueReusableCellWithType(CellType::CardFaceList);
        if (!o) o = engine::Templates::Instantiate(m_cardFaceCellTemplate, content);
        if (o) {
            o->SetParent(content, false);
            if (auto* rt = engine::RectTransform::Of(o)) rt->anchoredPosition({0, 0});
            if (auto* page = o->GetComponent<ShopCardFaceList>()) page->RefreshPrice();
        }
    }
    ShopGrid::RewireTabs(m_topToggles, m_currentPageIndex, this,
                         [this](bool on) { OnTopToggleValueChanged(on); });
    m_oldPageIndex = m_currentPageIndex;
}

void ShopPanel::OnTopToggleValueChanged(bool on) {
    // A tab switch can report both the tab going off and the one coming on; only the latter
    // counts. The page comparison below drops reports about the page already shown, so they cause
    // no sound or rebuild.
    if (!on) return;
    const int page = ShopGrid::PageOfTabs(m_topToggles);
    if (page < 0 || page == m_currentPageIndex) return;
    SFXMgr::S()->Basic(BasicSound::Tap);
    m_oldPageIndex = m_currentPageIndex;
    m_currentPageIndex = page;
    ReloadData();
}

void ShopPanel::ReloadNewTags() {
    auto* data = DataManager::S();
    if (!data) return;
    const bool tags[2] = {data->GetShopCardFacesHasNew(), data->GetShopWinAnimationsHasNew()};
    for (size_t i = 0; i < m_topNewTagObjs.size() && i < 2; ++i)
        if (m_topNewTagObjs[i]) m_topNewTagObjs[i]->SetActive(tags[i]);
}

void ShopPanel::RefreshCoins() {
    // A new coin total can turn a locked win animation into a buyable one or back, so page 1 is
    // rebuilt. On page 0 only the tags are refreshed.
    if (m_currentPageIndex != 0) ReloadData();
    ReloadNewTags();
}

void ShopPanel::BuyWinAnimation(int index) {
    auto* data = DataManager::S();
    if (!data) return;
    const auto& items = data->GetAllShopWinAnimations();
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    const auto& item = items[static_cast<size_t>(index)];
    const int price = item->price();
    // A Locked reading means the coins fall short of the price, which leads to the coin shop. With
    // 300 coins and a price of 500 nothing is taken or stored.
    if (item->status() != Status::NewAvailable || data->CoinNum() < price) {
        SFXMgr::S()->Basic(BasicSound::Tap);
        if (UIMgr* ui = UIMgr::Current()) ui->OpenUIDialog(eUIClassName::CoinShopDialog);
        return;
    }
    SFXMgr::S()->Effect(EffectSound::ReduceCoin);
    item->status(Status::Selected);
    if (auto* storage = PlayerStorageMgr::S()) storage->forcedWinAnimation(index);
    PlayerPrefsMgr::SetInt(Key("keyAnimOpen_", index), 1, true);
    PlayerPrefsMgr::SetInt(Key("keyAnimSelect_", index), 1, true);
    // From here to the delayed reload a RefreshCoins message does not reach the panel, so the list
    // keeps its cells while the coin animation starts.
    Listen(eUICommonMessage::RefreshCoins, false);
    m_bListenCoins = false;
    // The coins and the item are saved together before anything moves on the screen.
    data->AddCoinWithoutUIRefresh(-price);
    PlayerPrefsMgr::Save(true);
    data->RefreshUICoinsAnimation(-price);
    SendThemeChange("anim", index, price);
    m_framesToReload = 1;
}

void ShopPanel::ClickWinAnimation(int index) {
    if (ShopGrid::ToggleWinAnimation(index, true)) ReloadData();
}

void ShopPanel::BuyCardFace(ShopCardFaceList* page) {
    auto* data = DataManager::S();
    if (!data) return;
    const int need = data->GetBuyCardFrontNeedCoin();
    if (need == 0) {
        SFXMgr::S()->Basic(BasicSound::Tap);
        if (UIMgr* ui = UIMgr::Current())
            ui->OpenUIDialog(eUIClassName::CommonDialog, [](engine::SceneObject* o) {
                if (auto* common = o ? o->GetComponent<CommonDialog>() : nullptr)
                    common->SetData(std::string("All cards are supreme grade!"), nullptr, 0, true, false,
                                    std::nullopt);
            });
        return;
    }
    if (data->CoinNum() < need) {
        SFXMgr::S()->Basic(BasicSound::Tap);
        if (UIMgr* ui = UIMgr::Current()) ui->OpenUIDialog(eUIClassName::CoinShopDialog);
        return;
    }
    SFXMgr::S()->Effect(EffectSound::ReduceCoin);
    // One step, saved before the animation starts: the coins, the card's new grade and the grade in
    // use. Leaving during the animation neither gives the card for free nor takes coins for nothing.
    data->AddCoinWithoutUIRefresh(-need);
    const int card = data->UpgradeARandomCard();
    // One card in the highest grade means this upgrade was the first to reach it. Only then does
    // the face in use change: owned faces go back to Normal, then the face at index grade - 1
    // becomes Selected, so a highest grade of 3 selects index 2. The reset has to come first, or
    // it would undo the new selection.
    const bool newGrade = data->GetCardsOfMaxCardGroupGrade() == 1;
    if (newGrade) {
        const auto& faces = data->GetAllShopCardFaces();
        for (const auto& face : faces) {
            const Status s = face->status();
            if (s == Status::Normal || s == Status::Selected) face->status(Status::Normal);
        }
        const int selected = data->GetMaxCardGroupGrade() - 1;
        if (selected >= 0 && selected < static_cast<int>(faces.size()))
            faces[static_cast<size_t>(selected)]->status(Status::Selected);
    }
    PlayerPrefsMgr::Save(true);
    // The callback can outlive the panel, so it holds a Handle and skips the tags when the panel
    // is gone; the messages and the coin display do not need the panel.
    engine::Handle<ShopPanel> self(this);
    auto done = [self, need] {
        auto* d = DataManager::S();
        if (!d) return;
        Kestrel::EventSystem::S()->Send(Kestrel::ePropertyMessage::ChangeCardFace);
        if (ShopPanel* panel = self.Get()) panel->ReloadNewTags();
        d->RefreshUICoinsAnimation(-need);
        const int inUse = d->GetCurrentCardGroupGrade();
        SendThemeChange("cardface", inUse - 1, need);
        PlayerServiceHooks::Get().SetCommonProperty("card_face_cards", d->GetCardsOfCardGroupGrade(inUse));
    };
    // Without a page there is no animation to wait for, and the callback runs at once.
    if (page)
        page->DoNewCardAnimation(card, done);
    else
        done();
}
