/*
 * Converts one list entry between its JSON object and the record, with the same keys in both
 * directions, so that an entry written by ToJsonData can be read back by ParseJsonData.
 */
#include "native/MvCBItemMoreGame.h"

bool MvCBItemMoreGame::ParseJsonData(const NativeJson::Json& data) {
    // A null element is refused before a field is written, so the record keeps what it held.
    if (data.is_null()) return false;
    Package = NativeJson::GetString(data, "package");
    ImageURL = NativeJson::GetString(data, "icon_url");
    StoreURL = NativeJson::GetString(data, "store_url");
    Name = NativeJson::GetString(data, "name");
    // The number is not range-checked: a 5 stays 5 in the enum, and ToJsonData writes 5 again.
    StoreJumpAction = static_cast<MvCBStoreJumpAction>(NativeJson::GetInt(data, "ios_jump_mode", 0));
    AdjustTracker = NativeJson::GetString(data, "adjust_tracker");
    AdjustCreative = NativeJson::GetString(data, "adjust_creative");
    Tag = NativeJson::GetInt(data, "c_tag", 0);
    LocalImagePath = NativeJson::GetString(data, "c_native_img_url");
    return true;
}

NativeJson::Json MvCBItemMoreGame::ToJsonData() const {
    // Keeps a missing text apart from an empty one: null against "".
    auto text = [](const OptText& t) { return t ? NativeJson::Json(*t) : NativeJson::Json(nullptr); };
    NativeJson::Json out = NativeJson::Json::object();
    out["package"] = text(Package);
    out["icon_url"] = text(ImageURL);
    out["store_url"] = text(StoreURL);
    out["name"] = text(Name);
    out["ios_jump_mode"] = static_cast<int>(StoreJumpAction);
    out["adjust_tracker"] = text(AdjustTracker);
    out["adjust_creative"] = text(AdjustCreative);
    out["c_tag"] = Tag;
    out["c_native_img_url"] = text(LocalImagePath);
    return out;
}
