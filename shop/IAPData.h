#pragma once
// The store products: the record every kind shares, the coin packs and the no-ads products.
#include <string>

class IAPData {
public:
    virtual ~IAPData() = default;
    int no = 0;
    float price = 0;
    std::string apppStoreIapId;
    std::string googlePlayIapId;
    bool isConsumedIAP = true;
    int pageId = 0;
    int coinNum = 0;
    const std::string& iapId() const { return googlePlayIapId; }
};

// A coin pack.
class IAPDataNormal : public IAPData {};

// A no-ads product (not consumable), with coins when coinNum is above 0.
class IAPNoADBundle : public IAPData {
public:
    IAPNoADBundle() { isConsumedIAP = false; }
};
