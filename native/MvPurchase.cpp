/*
 * Turns a billing purchase text into a shared record; Parse checks the shape, and ParseAndroid
 * fills the fields with defaults for what is missing.
 */
#include "native/MvPurchase.h"

std::shared_ptr<MvPurchase> MvPurchase::Parse(std::string_view json) {
    auto parsed = NativeJson::Parse(json);
    if (!parsed || !parsed->is_object()) return nullptr;
    auto purchase = std::make_shared<MvPurchase>();
    purchase->ParseAndroid(*parsed);
    return purchase;
}

void MvPurchase::ParseAndroid(const NativeJson::Json& data) {
    // The key's presence decides, not its value: {"autoRenewing": false} is still a subscription,
    // one that does not renew. It is set first because the last step depends on it.
    isSubscription = NativeJson::ContainsKey(data, "autoRenewing");
    productId = NativeJson::GetString(data, "productId", std::string()).value_or("");
    orderId = NativeJson::GetString(data, "orderId", std::string()).value_or("");
    purchaseToken = NativeJson::GetString(data, "purchaseToken", std::string()).value_or("");
    purchaseTimeMs = NativeJson::GetLong(data, "purchaseTime", 0);
    quantity = NativeJson::GetInt(data, "quantity", 1);
    if (isSubscription) isAutoRenewing = NativeJson::GetBool(data, "autoRenewing", false);
}
