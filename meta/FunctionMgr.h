#pragma once
// The feature gating, as far as the start-up calls it: the A/B variant of the gating table.
#include "framework/Singleton.h"

class FunctionMgr : public Kestrel::TSingleton<FunctionMgr> {
public:
    bool IsFunctionVersion2 = false;

    void OnSingletonInit() override;
    // Re-reads the A/B gating variant.
    void RefreshVersionByCloud();
};
