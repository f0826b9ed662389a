#pragma once
// The statistics recorder, as far as the start-up forwards the ad events and the app-open day to
// it.
#include "native/MvSta.h"

class QoStaRecord {
public:
    static void OnEventAdClick(MvSta::AdType adType);
    static void OnEventAdRewarded(MvSta::AdType adType);
    static void OnEventAdPresent(MvSta::AdType adType);
    static void OnEventAppOpen();
};
