// libFuzzer entry of the fuzz target fuzz::DealLine.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::DealLine(data, size);
}
