#pragma once
// The front of the native in-app billing: whether purchases are possible, whether the no-ads
// purchase is owned, starting a purchase, price look-ups and the active subscriptions. Results
// come back as receiver messages (VxNimboMessenger's purchase events).
#include "native/MvPurchase.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MvIAP {
public:
    using NoAdDelegate = std::function<bool()>;

    // The single instance, created on first use.
    static MvIAP& Instance();
    // Once per process: loads the active subscriptions and subscribes to the purchase events.
    void Init();

    // Asks the SDK every time; then the optional delegate.
    static bool IsIAPNoAD();
    static bool IsIAPSupported();
    // Marks the coming pause as the game's own, then starts the store's purchase flow.
    static void StartPurchase(const std::string& pid);
    // Asks the store prices of the ids (joined with "|").
    static void ValidateIAPIds(const std::vector<std::string>& ids);
    // The JSON array of active subscription purchases (none when the SDK gives none).
    static std::optional<std::string> GetSubscriptions();
    static void TestClearNoAd();

    // An extension that only the desktop sandbox's billing offers (the phone's billing class has
    // none of these calls): whether the bridge reports it (Java "isRestoreSupported"; a billing
    // class without that method answers no, quietly), asked once per process.
    static bool IsRestoreSupported();
    // Asks the store for the paid orders not finished yet; each comes back as a restore message.
    static void RestorePurchases();
    // Finishes a granted consumable order (it can be bought again) or acknowledges a granted
    // non-consumable one (it stays owned), so that the restore no longer reports it.
    static void ConsumePurchase(const std::string& purchaseToken);
    static void AcknowledgePurchase(const std::string& purchaseToken);

    // An optional second source for the no-ads answer.
    static inline NoAdDelegate delegateCheckNoAd;

    bool mInited = false;
    std::map<std::string, MvPurchasePtr> mSubs;

    void OnIabSubscriptions(const std::optional<std::vector<MvPurchasePtr>>& subs);
    void OnIabPurchaseFinished(const MvPurchasePtr& purchase, const std::optional<std::string>& error);

    // Drops the instance and its handlers, and forgets the extension answer (tests).
    static void ResetInstance();

private:
    void OnSubsData(const NativeJson::Json& list);
};

// The Java calls of the billing front.
class MvIAP_Android {
public:
    static bool IsIAPNoAD();
    static bool IsIAPSupported();
    static void Purchase(const std::string& pid);
    static void Validate(const std::string& ids);
    static std::optional<std::string> GetSubscriptions();
    static void TestClearNoAd();
    static std::optional<bool> IsRestoreSupported();
    static void Restore();
    static void Consume(const std::string& purchaseToken);
    static void Acknowledge(const std::string& purchaseToken);
};
