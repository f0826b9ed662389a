#include "native/XkJni.h"

// Haptics are not offered on this platform: never supported, and asking does nothing.
int XkJni::IsHapticFeedBackSupported() {
    return 0;
}
void XkJni::HapticFeedBackOccurre(int) {}
