#pragma once
// A piece of art by name: the bundle and the asset it comes from. The bytes (a PNG image, or the
// sheet image with the sprite's rectangle; a WAV clip) are loaded on demand from the bundles of
// the streaming-assets folder.
#include "engine/Bundle.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Sprite;
}

struct ArtRef {
    enum class Kind { Sprite, Audio, Material };

    std::string bundle;
    std::string asset;
    Kind kind = Kind::Sprite;

    static ArtRef Sprite(std::string bundle, std::string asset) {
        return {std::move(bundle), std::move(asset), Kind::Sprite};
    }
    static ArtRef Audio(std::string bundle, std::string asset) {
        return {std::move(bundle), std::move(asset), Kind::Audio};
    }
    // A drawing style rather than a picture (the grey look, the particle of a suit).
    static ArtRef Material(std::string name) { return {"", std::move(name), Kind::Material}; }

    bool IsNull() const { return asset.empty(); }
    explicit operator bool() const { return !IsNull(); }
    bool operator==(const ArtRef&) const = default;

    // The asset from its bundle; none for a material, a null reference or a missing asset.
    engine::AssetPtr Load() const;
    bool Exists() const { return Load() != nullptr; }
    // The file bytes (the whole sheet image for a sprite cut from a sheet).
    std::shared_ptr<const std::string> Bytes() const;
    // A sprite cut from a sheet: its rectangle in the image.
    std::optional<engine::SpriteRect> Rect() const;
    // The sprite to draw (see MakeSpriteFromPng).
    std::shared_ptr<engine::Sprite> MakeSprite() const;
};

// The one place where a sprite is made from a PNG asset (its image bytes, its rectangle within a
// sheet, its border and pivot). Sprites come with the canvas; until then this gives none and art
// is used through its bytes.
std::shared_ptr<engine::Sprite> MakeSpriteFromPng(const engine::Asset& asset);
