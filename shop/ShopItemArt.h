#pragma once
// Where the shop items get their pictures: the art registry, the default art bundle and the city
// assets. Each member names the lookup it stands for; until that lookup is wired here an item has
// no picture (null) and no city background is downloading. Tests replace members.
#include <functional>
#include <memory>

namespace engine {
class Sprite;
}

struct ShopItemArt {
    using SpriteRef = std::shared_ptr<engine::Sprite>;

    // QoResourcesLoader.LoadAsset(QoConst.kAssetBundleGameDefaultRes, "shopitem_bg_s_0")
    std::function<SpriteRef()> defaultBackgroundThumbnail;
    // ResMgr.spriteDefaultBackground, ResMgr.spriteDefaultCardBack
    std::function<SpriteRef()> defaultBackground;
    std::function<SpriteRef()> defaultCardBack;
    // Jv.CityInfo of journey position city: GetBackgroundPreviewSprite, GetCardBackSprite,
    // ClearBackgroundAssetBundle, and the download state of its background bundle
    // (Jv.UpdateMgr.GetAssetBundleIsLoading / GetAssetBundleLoadingProgress of bgAbName).
    std::function<SpriteRef(int city)> cityBackgroundPreview;
    std::function<SpriteRef(int city)> cityCardBack;
    std::function<void(int city)> clearCityBackground;
    std::function<bool(int city)> isCityBackgroundDownloading;
    std::function<float(int city)> cityBackgroundDownloadingProgress;
    // ResMgr.GetWinAnimationThumbnail(index), ResMgr.GetCardFaceThumbnail(art grade - 1)
    std::function<SpriteRef(int index)> winAnimationThumbnail;
    std::function<SpriteRef(int artIndex)> cardFaceThumbnail;
    // TaskResLoader.GetCardFrontResGradeOfUserGrade(grade): the art grade that draws a grade.
    std::function<int(int grade)> cardFrontResGradeOfUserGrade;

    static ShopItemArt& Get();
    static void Reset();
};
