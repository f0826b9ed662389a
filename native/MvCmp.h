#pragma once
// The consent-management holder: the two consent-management messages reach these callbacks.
#include <functional>

class MvCmp {
public:
    using OnCMPLoadCallback = std::function<void(int result)>;
    using OnCMPShowCallback = std::function<void(bool result)>;
    // Nothing in the game sets them.
    static inline OnCMPLoadCallback myEventOnCmpLoadResult;
    static inline OnCMPShowCallback myEventOnShowCMP;
};
