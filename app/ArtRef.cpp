/*
 * Turns an art reference into something usable. Load is the one way to the resources loader here:
 * Bytes, Rect and MakeSprite go through it and pass a failed load on as an empty result.
 * MakeSpriteFromPng then finds or makes the texture for the image bytes and adds the asset's
 * rectangle, border and pivot.
 */
#include "app/ArtRef.h"

#include "app/QoResourcesLoader.h"
#include "engine/Sprite.h"

#include <map>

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
    // An audio reference can load too, so the kind is checked before its bytes could reach the PNG
    // reader.
    if (kind != Kind::Sprite) return nullptr;
    auto loaded = Load();
    return loaded ? MakeSpriteFromPng(*loaded) : nullptr;
}

std::shared_ptr<engine::Sprite> MakeSpriteFromPng(const engine::Asset& asset) {
    auto data = asset.SharedData();
    if (!data || data->empty()) return nullptr;
    // Sprites cut from one sheet share one texture, made once per image.
    static std::map<const std::string*, std::weak_ptr<engine::Texture>> textures;
    // The map holds weak references and so keeps no texture alive. New bytes get an empty entry
    // here, and lock gives null for it just as for an expired texture.
    std::shared_ptr<engine::Texture> texture = textures[data.get()].lock();
    if (!texture) {
        // the asset's bytes are shared, not copied
        texture =
            engine::Texture::FromPNG(data, asset.SheetName().empty() ? asset.Name() : asset.SheetName());
        if (!texture) return nullptr;
        textures[data.get()] = texture;
    }
    // An asset without a rectangle uses the whole image.
    engine::Rect rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    if (auto r = asset.Rect())
        rect = {static_cast<float>(r->x), static_cast<float>(r->y), static_cast<float>(r->width),
                static_cast<float>(r->height)};
    const engine::AssetBorder& b = asset.Border();
    engine::SpriteBorder border{static_cast<float>(b.left), static_cast<float>(b.bottom),
                                static_cast<float>(b.right), static_cast<float>(b.top)};
    // Bundles give the pivot from the top left; sprites measure it from the bottom left.
    engine::Vec2 pivot{asset.PivotX(), 1.f - asset.PivotY()};
    // A bundle pivot 0.25 from the top arrives here as 0.75 from the bottom.
    return engine::Sprite::Create(std::move(texture), rect, asset.Name(), pivot, asset.PixelsPerUnit(),
                                  border);
}
