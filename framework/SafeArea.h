#pragma once
// A filler strip sized to the bottom inset of the screen.
#include "engine/Object.h"

class SafeArea : public engine::Component {
public:
    void OnStart() override;
};
