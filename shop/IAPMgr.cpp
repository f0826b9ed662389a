/*
 * Loads the product catalogue, sends purchases to the store and turns the store's reports into
 * coins. StartPurchase writes a pending entry to disk and calls the store; the answer comes back
 * through VxNimboMessenger to Grant, which checks the order token, adds the coins, saves, and only
 * then finishes the order with the store. The token decides whether an order is paid out, while
 * the pending list merely records what was started. Prices travel separately: Validate asks for
 * them, the answer is kept in the preferences and parsed on first use, and the catalogue's dollar
 * price fills any gap.
 */
#include "shop/IAPMgr.h"

#include "app/CommonDialog.h"
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/UIMgr.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "framework/PlayerPrefsMgr.h"
#include "native/MvIAP.h"
#include "native/QoStaRecord.h"
#include "native/VxNimboMessenger.h"
#include "native/XkJni.h"
#include "online/TaskBackup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using Kestrel::eUIClassName;

namespace {

constexpr const char* kChannel = "iap";
constexpr int kPayIdCoins = 20;
constexpr int kPayIdNoAds = 21;

std::string PendingPath() {
    return engine::Files::Join(engine::Files::DataDir(), IAPMgr::kPendingFile);
}

// Reads one product record of the catalogue or the pending list; null when it is no product.
IAPDataPtr ReadRecord(const nlohmann::json& j, const std::string& kind) {
    if (!j.is_object()) return nullptr;
    IAPDataPtr data;
    if (kind == "noad")
        data = std::make_shared<IAPNoADBundle>();
    else if (kind == "normal")
        data = std::make_shared<IAPDataNormal>();
    else
        return nullptr;
    // A missing key or one of the wrong type reads as an empty string or as 0, so a damaged record
    // does not throw.
    auto str = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto num = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
    };
    data->no = static_cast<int>(num("no"));
    data->price = static_cast<float>(num("price"));
    data->apppStoreIapId = str("apppStoreIapId");
    data->googlePlayIapId = str("googlePlayIapId");
    data->pageId = static_cast<int>(num("pageId"));
    // Limits the coins of a record: -5 becomes 0 and 2000000 becomes 1000000.
    data->coinNum = std::clamp(static_cast<int>(num("coinNum")), 0, 1000000);
    // Without a boolean in the record, the default of the type stands: true for a coin pack, false
    // for a no-ads product.
    if (auto it = j.find("isConsumedIAP"); it != j.end() && it->is_boolean()) data->isConsumedIAP = *it;
    // This id is the key for the catalogue lookup, the pending list and the prices, so a record
    // without it is of no use.
    if (data->googlePlayIapId.empty()) return nullptr;
    return data;
}

// Writes the same keys that ReadRecord reads. The kind is stored as well because the pending list
// mixes both types, while the catalogue has a separate list for each.
nlohmann::json WriteRecord(const IAPData& d) {
    return {{"kind", d.KindName()},
            {"no", d.no},
            {"price", d.price},
            {"apppStoreIapId", d.apppStoreIapId},
            {"googlePlayIapId", d.googlePlayIapId},
            {"isConsumedIAP", d.isConsumedIAP},
            {"pageId", d.pageId},
            {"coinNum", d.coinNum}};
}

void ShowThanks(const std::string& term) {
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    // The term is captured by value because the callback may run after this function has returned.
    ui->OpenUIDialog(eUIClassName::CommonDialog, [term](engine::SceneObject* o) {
        if (auto* common = o ? o->GetComponent<CommonDialog>() : nullptr)
            common->SetData(term, nullptr, 0, true, false, std::nullopt);
    });
}

} // namespace

// ---- life cycle

void IAPMgr::OnCreate() {
    s_instance = engine::Handle<IAPMgr>(this);
    VxNimboMessenger::eventIabPurchaseFinished.Set(
        this,
        [this](const MvPurchasePtr& p, const std::optional<std::string>& e) { OnIabPurchaseFinished(p, e); });
    VxNimboMessenger::eventIabRestoreFinished.Set(
        this, [this](const MvPurchasePtr& p) { OnIabRestoreFinished(p); });
    VxNimboMessenger::eventIabValidateFinished.Set(
        this, [this](const std::string& m) { OnIabValidateFinished(m); });
    // The catalogue and the granted tokens must be loaded before RestorePurchases below. A
    // restored order reported earlier would find no product, or would not be recognised as already
    // granted.
    LoadCatalogue();
    LoadPendingList();
    LoadGrantedTokens();
    // Sends the catalogue's product ids, so it has to follow LoadCatalogue.
    Validate();
    // Paid orders that were never granted (the game stopped in between) come back from a store
    // that reports them again; the phone's billing has no such call, and nothing is asked there.
    if (XkJni::IsIAPSupported() && MvIAP::IsRestoreSupported()) MvIAP::RestorePurchases();
}

void IAPMgr::OnDestroy() {
    VxNimboMessenger::eventIabPurchaseFinished.Remove(this);
    VxNimboMessenger::eventIabRestoreFinished.Remove(this);
    VxNimboMessenger::eventIabValidateFinished.Remove(this);
    // Clears the instance only while it still points here, so a manager created in the meantime
    // keeps its place.
    if (s_instance.Get() == this) s_instance.Reset();
}

// ---- catalogue

void IAPMgr::LoadCatalogue() {
    auto text = engine::Files::ReadResourceText(kCatalogueName);
    if (!text || !LoadCatalogue(*text))
        engine::Log::Error(kChannel, std::string("the product catalogue ") + kCatalogueName +
                                         " is missing or holds no product; nothing can be bought");
}

// Replaces both product lists and is true when at least one product was read. The lists are
// emptied first, so unreadable text leaves nothing to sell.
bool IAPMgr::LoadCatalogue(const std::string& text) {
    allIapNormalDatas.clear();
    allIapNoADBundleDatas.clear();
    auto doc = engine::Json::Parse(text);
    if (!doc || !doc->is_object()) return false;
    for (const char* kind : {"normal", "noad"}) {
        auto list = doc->find(kind);
        // One kind may be absent; the other is still read.
        if (list == doc->end() || !list->is_array()) continue;
        for (auto& entry : *list) {
            IAPDataPtr data = ReadRecord(entry, kind);
            if (!data) continue;
            if (auto normal = std::dynamic_pointer_cast<IAPDataNormal>(data))
                allIapNormalDatas.push_back(normal);
            else if (auto noad = std::dynamic_pointer_cast<IAPNoADBundle>(data))
                allIapNoADBundleDatas.push_back(noad);
        }
    }
    return !allIapNormalDatas.empty() || !allIapNoADBundleDatas.empty();
}

// The returned list is new, but its pointers share the catalogue's products.
std::vector<IAPDataPtr> IAPMgr::GetAllNormalIapDatas() const {
    return {allIapNormalDatas.begin(), allIapNormalDatas.end()};
}

std::vector<IAPDataPtr> IAPMgr::GetAllNoADBundleDatas() const {
    return {allIapNoADBundleDatas.begin(), allIapNoADBundleDatas.end()};
}

// Coin packs come first, then no-ads products, each in catalogue order. ProductAt counts in this
// order: with two packs, position 2 is the first no-ads product, and a third pack would shift it
// to 3.
std::vector<IAPDataPtr> IAPMgr::GetAllIapDatas() const {
    std::vector<IAPDataPtr> all = GetAllNormalIapDatas();
    for (auto& d : allIapNoADBundleDatas)
        all.push_back(d);
    return all;
}

std::vector<std::string> IAPMgr::GetAllProductIDs() const {
    std::vector<std::string> ids;
    for (auto& d : GetAllIapDatas())
        ids.push_back(d->googlePlayIapId);
    return ids;
}

IAPDataPtr IAPMgr::ProductAt(size_t position) const {
    auto all = GetAllIapDatas();
    return position < all.size() ? all[position] : nullptr;
}

// If an id occurs twice the first entry wins, so a coin pack comes before a no-ads product with
// the same id.
IAPDataPtr IAPMgr::FindProduct(const std::string& productId) const {
    for (auto& d : GetAllIapDatas())
        if (d->googlePlayIapId == productId) return d;
    return nullptr;
}

// ---- pending list

void IAPMgr::LoadPendingList() {
    purchasingIAPs.datas.clear();
    auto text = engine::Files::ReadFile(PendingPath(), engine::Json::kMaxBytes);
    // No file or an empty one simply means nothing is pending, so it is not logged.
    if (!text || text->empty()) return;
    auto doc = engine::Json::Parse(*text);
    // Points into doc, which therefore has to stay alive until the loop below is done.
    const nlohmann::json* list =
        doc && doc->is_object() && doc->contains("datas") ? &(*doc)["datas"] : nullptr;
    if (!list || !list->is_array()) {
        engine::Log::Warning(kChannel, "iap.dat holds no pending list; starting with none");
        return;
    }
    for (auto& entry : *list) {
        auto kind = entry.is_object() && entry.contains("kind") && entry["kind"].is_string()
                        ? entry["kind"].get<std::string>()
                        : std::string();
        // Unreadable entries are dropped one at a time, and the next save writes the list without
        // them.
        if (IAPDataPtr data = ReadRecord(entry, kind)) purchasingIAPs.datas.push_back(data);
    }
}

// Rewrites the whole list. A failed write only logs a warning, and the list in memory goes on
// being used.
void IAPMgr::SavePendingList() const {
    nlohmann::json list = nlohmann::json::array();
    for (auto& d : purchasingIAPs.datas)
        list.push_back(WriteRecord(*d));
    const std::string dir = engine::Files::DataDir();
    if (dir.empty() || !engine::Files::EnsureDir(dir) ||
        !engine::Files::WriteFileAtomic(PendingPath(), engine::Json::Dump(nlohmann::json{{"datas", list}})))
        engine::Log::Warning(kChannel, "cannot write iap.dat; the pending list stays in memory");
}

void IAPMgr::AddPending(const IAPData& data) {
    auto& list = purchasingIAPs.datas;
    if (!list.empty()) {
        // Limits the entries per product id. Pressing buy twice on a no-ads product finds a count
        // of 1 against a limit of 1, so the second press adds no entry, though StartPurchase still
        // calls the store.
        const int limit = data.isConsumedIAP ? kMaxConsumedIAPCount : 1;
        int count = 0;
        for (auto& d : list)
            if (d->googlePlayIapId == data.googlePlayIapId) ++count;
        if (count >= limit) return;
        // A copy is stored, so the entry does not depend on the catalogue's record. Inserting at
        // the front keeps the newest first.
        list.insert(list.begin(), data.Clone());
    } else {
        list.push_back(data.Clone());
    }
    SavePendingList();
}

void IAPMgr::RemovePending(const IAPData& data) {
    auto& list = purchasingIAPs.datas;
    // One paid order settles one entry of a coin pack, the newest, so two started purchases with
    // one payment leave one behind. A no-ads product is bought once, so all its entries go.
    if (data.isConsumedIAP) {
        auto it = std::find_if(list.begin(), list.end(), [&](const IAPDataPtr& d) {
            return d->googlePlayIapId == data.googlePlayIapId;
        });
        if (it != list.end()) list.erase(it);
    } else {
        std::erase_if(list, [&](const IAPDataPtr& d) { return d->googlePlayIapId == data.googlePlayIapId; });
    }
    SavePendingList();
}

// ---- purchases

bool IAPMgr::StartPurchase(const IAPData& data) {
    // Every press starts the store's purchase (the store keeps one sheet at a time); what a
    // repeated start may add is limited by the pending list, what a payment grants by its token.
    AddPending(data);
    // The pending entry is already saved at this point, so it outlives a stop of the game while
    // the store's sheet is open.
    XkJni::Startpurchase(data.googlePlayIapId);
    // Tells that the request went out, not that anything was paid; payment is reported to
    // OnIabPurchaseFinished.
    return true;
}

void IAPMgr::OnIabPurchaseFinished(const MvPurchasePtr& purchase, const std::optional<std::string>& error) {
    // A failed or cancelled purchase keeps its pending entry, which is one reason why AddPending
    // limits repeats.
    if (error || !purchase) return;
    Grant(purchase, false);
}

void IAPMgr::OnIabRestoreFinished(const MvPurchasePtr& purchase) {
    if (purchase) Grant(purchase, true);
}

// New and restored purchases share this path. The restored flag changes only the log wording and
// leaves out the thanks dialog. The purchase must not be null; both callers check that.
void IAPMgr::Grant(const MvPurchasePtr& purchase, bool restored) {
    const std::string& token = purchase->purchaseToken;
    if (token.empty()) {
        // Without its order token a report cannot be told from a repeat of one already paid:
        // nothing is granted for it.
        engine::Log::Error(kChannel, std::string("a ") + (restored ? "restored" : "paid") + " purchase of " +
                                         purchase->productId +
                                         " without a usable order token is not granted");
        return;
    }
    // Looked up before the repeat check because FinishOrder needs the product to choose between
    // acknowledging and consuming. It may still be null there.
    IAPDataPtr product = FindProduct(purchase->productId);
    // Granted tokens are kept in the preferences, so this limit and the one on their number bound
    // the stored text.
    if (token.size() > kMaxTokenBytes) {
        engine::Log::Error(kChannel, "a purchase of " + purchase->productId + " with a token of " +
                                         std::to_string(token.size()) + " bytes is not granted");
        return;
    }
    if (WasGranted(token)) {
        // A repeated report of an order already granted: only tell the store again.
        FinishOrder(token, product);
        return;
    }
    // The token is not remembered and the order is not finished, so a later report can still be
    // granted once the catalogue contains the product.
    if (!product) {
        engine::Log::Error(kChannel, "a paid purchase of " + purchase->productId +
                                         ", which the catalogue does not sell, is not granted");
        return;
    }
    const bool pending =
        std::any_of(purchasingIAPs.datas.begin(), purchasingIAPs.datas.end(),
                    [&](const IAPDataPtr& d) { return d->googlePlayIapId == product->iapId(); });
    if (!pending)
        engine::Log::Info(kChannel, "a paid purchase of " + product->iapId() +
                                        " had no pending entry; it is granted all the same");
    // A quantity of 0 or less counts as 1.
    const int quantity = std::clamp(purchase->quantity, 1, kMaxQuantity);
    const bool noAds = dynamic_cast<const IAPNoADBundle*>(product.get()) != nullptr;
    // Only coin packs multiply: a 500-coin pack with quantity 2 gives 1000, if kMaxQuantity allows
    // 2, while a no-ads product with 500 coins gives 500 at any quantity.
    const int coins = noAds ? product->coinNum : product->coinNum * quantity;
    auto* data = DataManager::S();
    auto* storage = PlayerStorageMgr::S();
    const int wins = storage ? storage->totalWinCount() : 0;
    // The coins and the order's token reach the disk in one save, before the store hears of it.
    if (data && coins > 0) data->AddCoinWithoutUIRefresh(coins);
    RememberToken(token);
    // Written only while the value still reads 1. A first payment after 12 wins stores 13, and
    // later payments leave that alone.
    if (QoStaRecord::FirstPayMaxLevel() == 1) QoStaRecord::FirstPayMaxLevel(wins + 1);
    PlayerPrefsMgr::Save(true);
    // If the game stops between the save and this call, the next report of the order finds its
    // token and comes straight to FinishOrder without adding coins again.
    FinishOrder(token, product);

    // The coins were added above without touching the display; this brings it up to date.
    if (data && coins > 0) data->RefreshUICoinsAnimation(coins);
    QoStaRecord::OnPay(product->price, noAds ? kPayIdNoAds : kPayIdCoins, MvSta::IapType::Dollars,
                       product->pageId, wins + 1);
    if (!restored)
        ShowThanks(noAds ? "Thanks for your purchase You can play with No Ads Now"
                         : "Thanks for your purchase");
    engine::Log::Info(kChannel, std::string(restored ? "restored" : "granted") + " " + product->iapId() +
                                    " (" + std::to_string(coins) + " coins)");
    // Listeners run after the coins and the token are saved, and while the pending entry still
    // exists.
    eventPurchaseSuccessed.Invoke(*product);
    RemovePending(*product);
    if (TaskBackup* backup = TaskBackup::S()) backup->BackupWithDeviceID();
}

// ---- granted orders

void IAPMgr::FinishOrder(const std::string& token, const IAPDataPtr& product) {
    // A coin pack is used up; a no-ads product is never consumed (it would be owned no more).
    if (product && (!product->isConsumedIAP || dynamic_cast<const IAPNoADBundle*>(product.get())))
        MvIAP::AcknowledgePurchase(token);
    else
        MvIAP::ConsumePurchase(token);
}

void IAPMgr::LoadGrantedTokens() {
    m_grantedTokens.clear();
    // A preference that was never written reads as an empty list, which is not an error.
    auto doc = engine::Json::Parse(PlayerPrefsMgr::GetString(kGrantedKey, "[]"));
    if (!doc || !doc->is_array()) {
        engine::Log::Error(kChannel,
                           std::string(kGrantedKey) + " is not a list; no order is known as granted");
        return;
    }
    for (auto& t : *doc)
        if (t.is_string()) m_grantedTokens.push_back(t.get<std::string>());
}

bool IAPMgr::WasGranted(const std::string& token) const {
    return std::find(m_grantedTokens.begin(), m_grantedTokens.end(), token) != m_grantedTokens.end();
}

void IAPMgr::RememberToken(const std::string& token) {
    m_grantedTokens.push_back(token);
    // New tokens go to the back, so the front holds the oldest. One token over the limit erases
    // exactly one from the front.
    if (m_grantedTokens.size() > kMaxGrantedTokens)
        m_grantedTokens.erase(m_grantedTokens.begin(),
                              m_grantedTokens.begin() +
                                  static_cast<std::ptrdiff_t>(m_grantedTokens.size() - kMaxGrantedTokens));
    // Sets the preference only; the Save call in Grant follows, so coins and token are written
    // together.
    PlayerPrefsMgr::SetString(kGrantedKey, engine::Json::Dump(nlohmann::json(m_grantedTokens)), false);
}

// ---- prices

void IAPMgr::Validate() {
    // One price request at a time; the flag is cleared when the answer arrives.
    if (!XkJni::IsIAPSupported() || iapIsValidating) return;
    iapIsValidating = true;
    XkJni::ValidateIAPIds(GetAllProductIDs());
}

void IAPMgr::OnIabValidateFinished(const std::string& prices) {
    iapIsValidating = false;
    // An answer of two characters or fewer, such as "{}", holds no price, so the prices stored
    // earlier stay in use.
    if (prices.size() <= 2) return;
    // Drops the parsed map so that the next price lookup reads the new text.
    m_pricesParsed = false;
    m_prices.reset();
    PlayerPrefsMgr::SetString(kPricesKey, prices, false);
    PlayerPrefsMgr::Save();
}

// Parses the stored prices once and keeps the result until a new answer arrives. The reference is
// to a member that OnIabValidateFinished resets, so callers should not hold on to it.
const std::optional<IAPMgr::PriceMap>& IAPMgr::GetAllIapPrices() {
    if (m_pricesParsed) return m_prices;
    // Set before parsing, so a text that fails to parse is not tried again for every price shown.
    m_pricesParsed = true;
    m_prices.reset();
    const std::string text = PlayerPrefsMgr::GetString(kPricesKey);
    if (text.size() < 3) return m_prices;
    auto doc = engine::Json::Parse(text);
    if (!doc || !doc->is_object()) return m_prices;
    PriceMap map;
    // An id whose value is not a string stays in the map without a price, and its lookup then
    // gives the default text.
    for (auto& [id, value] : doc->items())
        map[id] = value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
    m_prices = std::move(map);
    return m_prices;
}

std::string IAPMgr::GetIAPPriceOfProductId(const std::string& productId, const std::string& defaultText) {
    const auto& prices = GetAllIapPrices();
    if (!prices) return defaultText;
    auto it = prices->find(productId);
    return it != prices->end() && it->second ? *it->second : defaultText;
}

std::string IAPMgr::FallbackPrice(float price) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(price));
    std::string text = buffer;
    // Strips trailing zeros, then a bare point: 1.99 stays "$1.99", 4.5 goes from "4.50" to
    // "$4.5", and 10 goes from "10.00" over "10." to "$10". The point ends the loop, so zeros
    // before it survive.
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return "$" + text;
}

// The store's own price text is preferred; the dollar price from the catalogue appears until one
// is known.
std::string IAPMgr::PriceText(const IAPData& data) {
    return GetIAPPriceOfProductId(data.googlePlayIapId, FallbackPrice(data.price));
}
