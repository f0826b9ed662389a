/*
 * Keeps the map of active subscriptions and passes billing requests on to Java. Init fills the map
 * from Java's JSON list and then subscribes to two messenger events: a subscriptions event
 * replaces the whole map, while a finished subscription purchase adds or replaces one entry.
 * Restore, consume and acknowledge first pass through IsRestoreSupported, whose answer is
 * remembered together with the bridge that gave it.
 */
#include "native/MvIAP.h"

#include "engine/Log.h"
#include "native/JavaClasses.h"
#include "native/NativeCall.h"
#include "native/VxNimboMessenger.h"
#include "native/XkJni.h"

namespace {
// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised. The reference lets ResetInstance empty the same slot.
std::unique_ptr<MvIAP>& InstanceSlot() {
    static std::unique_ptr<MvIAP> instance;
    return instance;
}
// The extension's answer, and the bridge that gave it.
struct RestoreAnswer {
    // Empty until the question has been asked, which differs from a known no.
    std::optional<bool> supported;
    // Compared by address to notice a changed bridge; it is not dereferenced here.
    const engine::JavaBridge* bridge = nullptr;
};
RestoreAnswer& RestoreSupport() {
    static RestoreAnswer answer;
    return answer;
}
} // namespace

MvIAP& MvIAP::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<MvIAP>();
    return *slot;
}

// The handlers capture the instance's address, so they are removed before the object is destroyed;
// otherwise a later event would call into freed memory.
void MvIAP::ResetInstance() {
    RestoreSupport() = {};
    auto& slot = InstanceSlot();
    if (!slot) return;
    VxNimboMessenger::eventIabSubscriptions.Remove(slot.get());
    VxNimboMessenger::eventIabPurchaseFinished.Remove(slot.get());
    slot.reset();
}

void MvIAP::Init() {
    if (mInited) return;
    mInited = true;
    mSubs.clear();
    auto text = GetSubscriptions();
    // "[]" has two characters and holds nothing; three is the least a filled array needs, as in
    // "[1]".
    if (text && text->size() >= 3) {
        if (auto parsed = NativeJson::Parse(*text); parsed && parsed->is_array() && !parsed->empty())
            OnSubsData(*parsed);
        else if (!parsed)
            engine::Log::Error("native", "the subscriptions list is not JSON; no subscription is known");
    }
    VxNimboMessenger::eventIabSubscriptions.Set(
        this, [this](const std::optional<std::vector<MvPurchasePtr>>& subs) { OnIabSubscriptions(subs); });
    VxNimboMessenger::eventIabPurchaseFinished.Set(
        this,
        [this](const MvPurchasePtr& p, const std::optional<std::string>& e) { OnIabPurchaseFinished(p, e); });
}

// The map is keyed by product id, so of two entries with the same id the later one stays. An entry
// without an id is skipped.
void MvIAP::OnSubsData(const NativeJson::Json& list) {
    for (auto& element : list) {
        auto purchase = std::make_shared<MvPurchase>();
        purchase->ParseAndroid(element);
        if (!purchase->productId.empty()) mSubs[purchase->productId] = purchase;
    }
}

// The list is taken as the full state: a subscription absent from it is forgotten, and a missing
// list leaves the map empty.
void MvIAP::OnIabSubscriptions(const std::optional<std::vector<MvPurchasePtr>>& subs) {
    mSubs.clear();
    if (!subs) return;
    for (auto& p : *subs)
        if (p) mSubs[p->productId] = p;
}

// A failed purchase or a one-off product leaves the map as it was.
void MvIAP::OnIabPurchaseFinished(const MvPurchasePtr& purchase, const std::optional<std::string>& error) {
    if (!error && purchase && purchase->isSubscription) mSubs[purchase->productId] = purchase;
}

// The delegate is asked only after Java says no, so it can add a yes but not take one away. It is
// tested first because calling an empty std::function throws.
bool MvIAP::IsIAPNoAD() {
    if (MvIAP_Android::IsIAPNoAD()) return true;
    return delegateCheckNoAd ? delegateCheckNoAd() : false;
}

bool MvIAP::IsIAPSupported() {
    return MvIAP_Android::IsIAPSupported();
}

void MvIAP::StartPurchase(const std::string& pid) {
    // Set before the store opens, so that the mark is already there when the pause comes.
    XkJni::IsPausedByApp(true);
    MvIAP_Android::Purchase(pid);
}

// The ids "a", "b" and "c" become "a|b|c"; an empty list is still sent, as an empty text.
void MvIAP::ValidateIAPIds(const std::vector<std::string>& ids) {
    std::string joined;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i) joined += "|";
        joined += ids[i];
    }
    MvIAP_Android::Validate(joined);
}

std::optional<std::string> MvIAP::GetSubscriptions() {
    return MvIAP_Android::GetSubscriptions();
}
void MvIAP::TestClearNoAd() {
    MvIAP_Android::TestClearNoAd();
}
// Java is asked on the first call and again when the current bridge is another one than last time.
// A call that fails is remembered as no, just like a real no.
bool MvIAP::IsRestoreSupported() {
    auto& answer = RestoreSupport();
    if (!answer.supported || answer.bridge != engine::JavaBridge::Get()) {
        answer.bridge = engine::JavaBridge::Get();
        answer.supported = MvIAP_Android::IsRestoreSupported().value_or(false);
        engine::Log::Info("native", *answer.supported
                                        ? "billing: the store reports paid orders again (restore)"
                                        : "billing: the store has no restore; none is asked");
    }
    return *answer.supported;
}
void MvIAP::RestorePurchases() {
    if (IsRestoreSupported()) MvIAP_Android::Restore();
}
// An empty token names no order, so it is dropped before Java is asked anything.
void MvIAP::ConsumePurchase(const std::string& purchaseToken) {
    if (!purchaseToken.empty() && IsRestoreSupported()) MvIAP_Android::Consume(purchaseToken);
}
void MvIAP::AcknowledgePurchase(const std::string& purchaseToken) {
    if (!purchaseToken.empty() && IsRestoreSupported()) MvIAP_Android::Acknowledge(purchaseToken);
}

// ---- Java calls ----

using JavaClasses::kNimboIap;

bool MvIAP_Android::IsIAPNoAD() {
    return NativeCall::Bool(kNimboIap, "isIAPNoAD");
}
bool MvIAP_Android::IsIAPSupported() {
    return NativeCall::Bool(kNimboIap, "isIAPSupported");
}
void MvIAP_Android::Purchase(const std::string& pid) {
    NativeCall::Void(kNimboIap, "purchase", {NativeCall::Str(pid)});
}
void MvIAP_Android::Validate(const std::string& ids) {
    NativeCall::Void(kNimboIap, "validate", {NativeCall::Str(ids)});
}
std::optional<std::string> MvIAP_Android::GetSubscriptions() {
    return NativeCall::String(kNimboIap, "getSubscriptions");
}
void MvIAP_Android::TestClearNoAd() {
    NativeCall::Void(kNimboIap, "testClearNoAd");
}
// An empty result means that the call itself failed; the caller turns it into false.
std::optional<bool> MvIAP_Android::IsRestoreSupported() {
    // Quiet: the phone's billing class has no such method, and that is the answer no.
    auto r = NativeCall::Static(kNimboIap, "isRestoreSupported", {}, engine::JavaType::Boolean, false);
    if (!r.ok()) return std::nullopt;
    return r.AsBool();
}
void MvIAP_Android::Restore() {
    NativeCall::Void(kNimboIap, "restore");
}
void MvIAP_Android::Consume(const std::string& purchaseToken) {
    NativeCall::Void(kNimboIap, "consume", {NativeCall::Str(purchaseToken)});
}
void MvIAP_Android::Acknowledge(const std::string& purchaseToken) {
    NativeCall::Void(kNimboIap, "acknowledge", {NativeCall::Str(purchaseToken)});
}
