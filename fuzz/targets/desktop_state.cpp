// libFuzzer entry of the fuzz target fuzz::DesktopState.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::DesktopState(data, size);
}
