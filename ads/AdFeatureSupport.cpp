/*
 * Small helpers around the event bus, a native test switch and the shop's purchase event. The
 * purchase watch registers itself with the shop manager under its own address, and Stop removes it
 * by that same address.
 */
#include "ads/AdFeatureSupport.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventSystem.h"
#include "native/XkJni.h"
#include "shop/IAPMgr.h"

#include <any>

namespace AdFeatures {

void SendGameUpdate(bool on) {
    Kestrel::EventSystem::S()->Send(Kestrel::eGameMessage::TriggerGameUpdate,
                                    Kestrel::ObjectArray{std::any(on)});
}

engine::RectTransform* RectOf(engine::SceneObject* object) {
    return object ? engine::RectTransform::Of(object) : nullptr;
}

void RefreshPolicyOverlay(engine::Text* text, const std::function<std::string()>& policy) {
    if (!text) return;
    const bool on = XkJni::IsTestOn("TestADPolicy");
    if (engine::SceneObject* parent = text->Owner().Parent()) parent->SetActive(on);
    if (on && policy) text->text(policy());
}

void NoAdsPurchaseWatch::Start(std::function<void()> onNoAds) {
    IAPMgr* iap = IAPMgr::GetInstance();
    if (!iap) return;
    iap->eventPurchaseSuccessed.Set(this, [this, onNoAds = std::move(onNoAds)](const IAPData& data) {
        // The pointer form of the cast yields null for other kinds of purchase, which leaves the
        // watch running.
        if (!dynamic_cast<const IAPNoADBundle*>(&data)) return;
        Stop();
        if (onNoAds) onNoAds();
    });
    m_watching = true;
}

void NoAdsPurchaseWatch::Stop() {
    // A watch that never started returns here, so its destructor does not ask for the shop
    // manager.
    if (!m_watching) return;
    m_watching = false;
    if (IAPMgr* iap = IAPMgr::GetInstance()) iap->eventPurchaseSuccessed.Remove(this);
}

} // namespace AdFeatures
