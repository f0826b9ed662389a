#pragma once
// The backend without a window: frames run as fast as they can on a fixed 60 Hz clock.
#include "engine/Application.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    const char* Name() const override { return "headless"; }
};

} // namespace engine
