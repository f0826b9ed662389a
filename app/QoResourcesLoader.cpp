/*
 * Loads an asset by opening its bundle on demand and keeping it in m_bundles under its full path,
 * where later requests find it until Clear empties the map.
 */
#include "app/QoResourcesLoader.h"

#include "engine/BundleCache.h"
#include "engine/Files.h"
#include "engine/Log.h"

engine::AssetPtr QoResourcesLoader::LoadAsset(const std::string& bundle, const std::string& asset,
                                              engine::AssetKind kind) {
    if (!engine::BundleCache::IsValidName(bundle)) {
        engine::Log::Error("content", "refused bundle name " + bundle);
        return nullptr;
    }
    // Held by its file, so that a bundle opened from another folder never answers for this one.
    const std::string path = engine::Files::Join(engine::Files::StreamingAssetsDir(), bundle);
    auto it = m_bundles.find(path);
    // A held bundle that is no longer loaded counts as absent: it is opened anew and replaces the
    // old entry.
    if (it == m_bundles.end() || !it->second->IsLoaded()) {
        auto opened = engine::Bundle::LoadFromFile(path);
        if (!opened) return nullptr;
        it = m_bundles.insert_or_assign(path, std::move(opened)).first;
    }
    return it->second->LoadAsset(asset, kind);
}

std::optional<std::string> QoResourcesLoader::LoadText(const std::string& bundle, const std::string& asset) {
    auto loaded = LoadAsset(bundle, asset, engine::AssetKind::Text);
    if (!loaded) return std::nullopt;
    return loaded->Data();
}

void QoResourcesLoader::Clear() {
    // The bundles are moved out first, so the map is already empty while they unload.
    auto bundles = std::move(m_bundles);
    m_bundles.clear();
    for (auto& [name, bundle] : bundles)
        bundle->Unload(true);
}
