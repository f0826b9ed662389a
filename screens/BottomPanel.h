#pragma once
// The bottom bar of the home screen and the table. Its buttons come with the main screens.
#include "engine/Object.h"

class BottomPanel : public engine::Component {};
