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
    auto it = m_bundles.find(bundle);
    if (it == m_bundles.end() || !it->second->IsLoaded()) {
        auto opened =
            engine::Bundle::LoadFromFile(engine::Files::Join(engine::Files::StreamingAssetsDir(), bundle));
        if (!opened) return nullptr;
        it = m_bundles.insert_or_assign(bundle, std::move(opened)).first;
    }
    return it->second->LoadAsset(asset, kind);
}

std::optional<std::string> QoResourcesLoader::LoadText(const std::string& bundle, const std::string& asset) {
    auto loaded = LoadAsset(bundle, asset, engine::AssetKind::Text);
    if (!loaded) return std::nullopt;
    return loaded->Data();
}

void QoResourcesLoader::Clear() {
    auto bundles = std::move(m_bundles);
    m_bundles.clear();
    for (auto& [name, bundle] : bundles)
        bundle->Unload(true);
}
