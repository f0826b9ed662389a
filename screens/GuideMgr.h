#pragma once
// The button guides, as far as the start-up calls them: the A/B variant of the guide table and
// the legacy guide step, which is marked finished at every start of scene "game".
#include "framework/Singleton.h"

class GuideMgr : public Kestrel::TSingleton<GuideMgr> {
public:
    bool IsGuideVersion2 = false;

    void OnSingletonInit() override;
    // Re-reads the A/B guide variant.
    void RefreshVersionByCloud();
    // Stores guide step -1 (no guide) as the key step, without announcing it.
    void RefreshCurrentGuideData(bool bLaunch);
};
