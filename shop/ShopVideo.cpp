/*
 * Starts a rewarded video for a placement and builds the text form of the local time.
 */
#include "shop/ShopVideo.h"

#include "ads/ADMgr.h"
#include "framework/Utils.h"
#include "native/TAData.h"

#include <cstdio>

namespace ShopVideo {

bool Start(int placement, std::function<void(bool rewarded)> onResult) {
    auto* ads = ADMgr::S();
    // A refused start registers no listener and sends no click event.
    if (!ads->ShowVideoAD(placement, true)) return false;
    ads->AddRewardVideoListener(placement, [onResult = std::move(onResult)](bool result, ADMgr::AdType) {
        // Calling an empty std::function would throw, so a caller may pass none.
        if (onResult) onResult(result);
    });
    TAData::Event::reward_ad_click click;
    click.ad_position = placement;
    TAData::Event::Send(click);
    return true;
}

std::string TimeText() {
    Utils::DateTime now = Utils::Now();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    return buffer;
}

} // namespace ShopVideo
