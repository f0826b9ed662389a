#pragma once
// The rewarded video of a shop dialog: started through the ad manager for a placement, with the
// dialog's answer registered and the click reported to the analytics.
#include <functional>
#include <string>

namespace ShopVideo {

// Starts the placement's video (the ad manager shows its no-video notice when none is ready);
// when it starts, onResult is registered for the placement and true is returned.
bool Start(int placement, std::function<void(bool rewarded)> onResult);
// The current local time as "yyyy-MM-dd HH:mm:ss", the form the watched-video clock is kept in.
std::string TimeText();

} // namespace ShopVideo
