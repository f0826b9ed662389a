#pragma once
// Serves assets from the bundles that ship in the streaming-assets folder. A bundle is opened on
// its first use and stays open for the life of the process; a bundle without a file is looked for
// again on the next call. Bundles are held by their file: after the folder changes, a bundle is
// read from the new folder (or is missing there), never from the old one.
#include "engine/Bundle.h"
#include "framework/Singleton.h"

#include <map>
#include <memory>
#include <string>

class QoResourcesLoader : public Kestrel::TSingleton<QoResourcesLoader> {
public:
    static QoResourcesLoader* GetInstance() { return S(); }

    // The asset of that kind, or none when the bundle or the asset is missing.
    engine::AssetPtr LoadAsset(const std::string& bundle, const std::string& asset, engine::AssetKind kind);
    // The text of a text asset, or nothing.
    std::optional<std::string> LoadText(const std::string& bundle, const std::string& asset);

    // Closes every bundle it holds (tests, and a content folder that changed).
    void Clear();

private:
    std::map<std::string, std::shared_ptr<engine::Bundle>> m_bundles; // by file path
};
