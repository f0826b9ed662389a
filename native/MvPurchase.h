#pragma once
// The native billing purchase record, shared by reference between the receiver's events and
// their handlers.
#include "native/NativeJson.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class MvPurchase {
public:
    std::string productId;       // "productId"
    std::string orderId;         // "orderId"
    std::string purchaseToken;   // "purchaseToken": one per paid order
    int quantity = 1;            // "quantity"
    int64_t purchaseTimeMs = 0;  // "purchaseTime", milliseconds
    bool isSubscription = false; // the object carries "autoRenewing"
    bool isAutoRenewing = false; // "autoRenewing", read only for a subscription

    // A new record filled from a billing purchase text; null when the text is not a JSON object
    // (the caller logs and drops it).
    static std::shared_ptr<MvPurchase> Parse(std::string_view json);
    // Fills the record from a parsed billing purchase object.
    void ParseJson(const NativeJson::Json& data) { ParseAndroid(data); }
    void ParseAndroid(const NativeJson::Json& data);
};

using MvPurchasePtr = std::shared_ptr<MvPurchase>;
