// libFuzzer entry of the fuzz target fuzz::JsonHelper.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::JsonHelper(data, size);
}
