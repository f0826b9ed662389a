#pragma once
// The bundle cache: downloaded bundles kept in the data folder by name and version hash, one copy
// per bundle ("<data folder>/BundleCache/<name>/<hash>"). A copy enters the cache only when its
// bytes match its hash, and is checked again when it is opened; a copy that fails is deleted.
#include "engine/Bundle.h"
#include "engine/Sha256.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BundleCache {
public:
    // The cache folder: "<data folder>/BundleCache" unless set (tests).
    static void SetFolder(const std::string& folder);
    static std::string Folder();

    // A bundle name that may form a file name: 1 to 100 letters, digits, '_', '-' or '.', not
    // starting with '.'.
    static bool IsValidName(std::string_view name);

    // The file of that version; empty for an invalid name.
    static std::string PathFor(const std::string& name, const Hash128& hash);
    // Whether that version is cached (the file exists; its bytes are checked when it is opened).
    static bool Has(const std::string& name, const Hash128& hash);
    // Keeps the bytes as that version when their hash matches, replacing older versions of the
    // bundle; false (and nothing written) when the name is invalid, the hash is zero or the bytes do
    // not match it.
    static bool Store(const std::string& name, const Hash128& hash, std::string_view bytes);
    // Opens the cached version (shared when open already); null when it is missing or broken.
    static std::shared_ptr<Bundle> Open(const std::string& name, const Hash128& hash);
    // The versions of a bundle in the cache.
    static std::vector<Hash128> CachedVersions(const std::string& name);
    static void Remove(const std::string& name);
    static void Clear();
};

} // namespace engine
