/*
 * Maps a bundle name and content hash to a file path and uses the file system itself as the index,
 * so no list of cached versions is held in memory. Store hashes the bytes before it writes them
 * and then drops the other versions; Open hashes the file again before handing it to Bundle. The
 * methods that take a name check it with IsValidName, directly or through PathFor, before it
 * becomes part of a path. The folder setting is the one piece of shared state, and it is read
 * without a lock.
 */
#include "engine/BundleCache.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace engine {

namespace {
constexpr const char* kChannel = "bundlecache";
// A cached bundle is read whole to check its hash: at most the size of a bundle file.
constexpr size_t kMaxCachedBundleBytes = size_t(1) << 30;
// Empty means the default under the data folder, so SetFolder("") goes back to it.
std::string g_folder;
} // namespace

void BundleCache::SetFolder(const std::string& folder) {
    g_folder = folder;
}

std::string BundleCache::Folder() {
    if (!g_folder.empty()) return g_folder;
    return Files::Join(Files::DataDir(), "BundleCache");
}

bool BundleCache::IsValidName(std::string_view name) {
    // Refusing a leading dot rules out "." and "..", and the loop below rejects path separators,
    // so a name stays a single folder inside the cache: "ui-1.2" passes, "../ui" does not.
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string BundleCache::PathFor(const std::string& name, const Hash128& hash) {
    if (!IsValidName(name)) return {};
    return Files::Join(Files::Join(Folder(), name), hash.ToString());
}

bool BundleCache::Has(const std::string& name, const Hash128& hash) {
    std::string path = PathFor(name, hash);
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool BundleCache::Store(const std::string& name, const Hash128& hash, std::string_view bytes) {
    std::string path = PathFor(name, hash);
    if (path.empty() || hash.IsZero()) {
        Log::Error(kChannel, "refused to cache bundle " + name);
        return false;
    }
    Hash128 actual = Hash128::Of(bytes);
    // Checked before anything is written, so a bad download leaves the versions already cached in
    // place.
    if (actual != hash) {
        Log::Error(kChannel, "bundle " + name + " does not match its hash " + hash.ToString() + " (got " +
                                 actual.ToString() + "); discarded");
        return false;
    }
    std::string dir = Files::Join(Folder(), name);
    if (!Files::EnsureDir(dir) || !Files::WriteFileAtomic(path, std::string(bytes))) {
        Log::Error(kChannel, "cannot write " + path);
        return false;
    }
    // Runs only after the new file is written, so a failed write keeps the old versions. With A
    // and B cached, storing C leaves only C, if both removals succeed.
    for (const Hash128& old : CachedVersions(name))
        if (old != hash) Files::Remove(PathFor(name, old));
    return true;
}

std::shared_ptr<Bundle> BundleCache::Open(const std::string& name, const Hash128& hash) {
    std::string path = PathFor(name, hash);
    if (path.empty() || !Has(name, hash)) return nullptr;
    // A bundle that is already open is not read and hashed again; LoadFromFile below shares it and
    // counts one more holder, which the caller drops with Unload.
    if (!Bundle::FindOpen(path)) {
        auto bytes = Files::ReadFile(path, kMaxCachedBundleBytes);
        if (!bytes || Hash128::Of(*bytes) != hash) {
            Log::Error(kChannel, "cached bundle " + name + " is damaged; deleted");
            Files::Remove(path);
            return nullptr;
        }
    }
    auto bundle = Bundle::LoadFromFile(path);
    if (!bundle) {
        Log::Error(kChannel, "cached bundle " + name + " cannot be opened; deleted");
        Files::Remove(path);
    }
    return bundle;
}

std::vector<Hash128> BundleCache::CachedVersions(const std::string& name) {
    std::vector<Hash128> out;
    if (!IsValidName(name)) return out;
    std::error_code ec;
    fs::path dir = Files::Join(Folder(), name);
    if (!fs::is_directory(dir, ec)) return out;
    // If the folder cannot be opened, the error code form gives an end iterator and the result is
    // empty.
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        // Files whose names do not parse as a hash are skipped, so the cleanup in Store leaves
        // them alone.
        if (auto h = Hash128::Parse(entry.path().filename().string())) out.push_back(*h);
    }
    return out;
}

void BundleCache::Remove(const std::string& name) {
    // Must come before the recursive delete, which would otherwise follow a name such as ".." out
    // of the cache folder.
    if (!IsValidName(name)) return;
    std::error_code ec;
    fs::remove_all(Files::Join(Folder(), name), ec);
}

void BundleCache::Clear() {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
}

} // namespace engine
