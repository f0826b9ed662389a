#include "native/QoStaRecord.h"

// Nothing is tracked for an organic install, which is all this platform reports.
void QoStaRecord::OnEventAdClick(MvSta::AdType) {}
void QoStaRecord::OnEventAdRewarded(MvSta::AdType) {}
void QoStaRecord::OnEventAdPresent(MvSta::AdType) {}
void QoStaRecord::OnEventAppOpen() {}
