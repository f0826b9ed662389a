#include "app/ArtRef.h"

#include "app/QoResourcesLoader.h"

engine::AssetPtr ArtRef::Load() const {
    if (IsNull() || kind == Kind::Material || bundle.empty()) return nullptr;
    return QoResourcesLoader::GetInstance()->LoadAsset(
        bundle, asset, kind == Kind::Audio ? engine::AssetKind::Audio : engine::AssetKind::Sprite);
}

std::shared_ptr<const std::string> ArtRef::Bytes() const {
    auto loaded = Load();
    return loaded ? loaded->SharedData() : nullptr;
}

std::optional<engine::SpriteRect> ArtRef::Rect() const {
    auto loaded = Load();
    return loaded ? loaded->Rect() : std::nullopt;
}

std::shared_ptr<engine::Sprite> ArtRef::MakeSprite() const {
    if (kind != Kind::Sprite) return nullptr;
    auto loaded = Load();
    return loaded ? MakeSpriteFromPng(*loaded) : nullptr;
}

std::shared_ptr<engine::Sprite> MakeSpriteFromPng(const engine::Asset&) {
    return nullptr;
}
