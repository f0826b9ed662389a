#pragma once
// One entry of the more-games list (a value record).
#include "native/NativeJson.h"

#include <optional>
#include <string>

enum class MvCBStoreJumpAction { InApp = 0, JumpOut = 1 };

struct MvCBItemMoreGame {
    using OptText = std::optional<std::string>;
    static constexpr const char* adgroup = "more";

    OptText Package;                                                  // "package"
    OptText ImageURL;                                                 // "icon_url"
    OptText StoreURL;                                                 // "store_url"
    OptText Name;                                                     // "name"
    MvCBStoreJumpAction StoreJumpAction = MvCBStoreJumpAction::InApp; // "ios_jump_mode"
    OptText AdjustTracker;                                            // "adjust_tracker"
    OptText AdjustCreative;                                           // "adjust_creative"
    int Tag = 0;                                                      // "c_tag"
    OptText LocalImagePath;                                           // "c_native_img_url"

    // False for a null element; otherwise every field from its member (missing: null or 0).
    bool ParseJsonData(const NativeJson::Json& data);
    // The nine members in field order; a null text as null.
    NativeJson::Json ToJsonData() const;
};
