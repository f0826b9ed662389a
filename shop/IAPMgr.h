#pragma once
// The purchase manager, as far as the interface shell listens to it: the event raised after each
// granted purchase with the granted product.
#include "engine/Event.h"
#include "engine/Object.h"
#include "shop/IAPData.h"

class IAPMgr : public engine::Component {
public:
    using EventDelegate = std::function<void(const IAPData& data)>;

    // The live manager, null when there is none.
    static IAPMgr* instance() { return s_instance.Get(); }
    static IAPMgr* GetInstance() { return s_instance.Get(); }

    engine::Event<const IAPData&> eventPurchaseSuccessed;

    void OnCreate() override { s_instance = engine::Handle<IAPMgr>(this); }
    void OnDestroy() override {
        if (s_instance.Get() == this) s_instance.Reset();
    }

private:
    static inline engine::Handle<IAPMgr> s_instance;
};
