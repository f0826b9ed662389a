#pragma once
// Names of the bundles that ship in the streaming-assets folder.

class QoConst {
public:
    static constexpr const char* kABDatas = "pz_datas";                  // data tables
    static constexpr const char* kAssetBundleGameDefaultRes = "pz_gfs";  // built-in background art
    static constexpr const char* kABCrossPromotion = "crosspromotion";   // cross-promotion posters
    static constexpr const char* kAssetBundleLevelTrophyIcons = "pz_lt"; // trophy icons
    static constexpr const char* kAssetBundleBonusBox = "pz_bb";         // bonus-box art
    // The art registry's own bundles.
    static constexpr const char* kABCardFaces = "pz_cardfaces"; // card faces of every grade
    static constexpr const char* kABInterface = "pz_ui";        // interface art
    static constexpr const char* kABSounds = "pz_sounds";       // sound clips
};
