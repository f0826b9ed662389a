// libFuzzer entry of the fuzz target fuzz::NativeMessage.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::NativeMessage(data, size);
}
