/*
 * Opens zip archives as bundles of named assets and loads the assets on demand. Opening reads the
 * manifest, or lists the files when there is none, and fills the entry table; file contents are
 * inflated when an asset is first loaded. Bundles opened from a path are shared through a table
 * keyed by canonical path and counted by holders, so each successful load needs its own Unload.
 * Bundles made from memory stay out of that table. The request classes do their opening and
 * loading inside IsDone, on the thread that calls it.
 */
#include "engine/Bundle.h"

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <cctype>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {
constexpr const char* kChannel = "bundle";
constexpr const char* kManifest = "bundle.json";
// Limits against broken or hostile files: a bundle file; one entry once inflated is bounded by its
// kind (Bundle::MaxEntryBytes).
constexpr uint64_t kMaxBundleBytes = 1ull << 30;

// The table owns a reference to its bundles, so they stay open until the last holder unloads them
// or UnloadAll runs.
std::map<std::string, std::shared_ptr<Bundle>>& OpenTable() {
    static std::map<std::string, std::shared_ptr<Bundle>> table;
    return table;
}

// Different spellings of a path must give one key, or the same file would be opened twice. The
// path need not exist; on an error it is used as given.
std::string CanonicalPath(const std::string& path) {
    std::error_code ec;
    auto p = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : p.string();
}

// A bundle file that can be opened: a regular file within the size limit (never a FIFO or a device,
// which would block the open).
bool BundleFileFits(const std::string& path) {
    return Files::IsReadableFile(path, kMaxBundleBytes);
}

// Drops the folders and the last extension: "art/icon.big.png" gives "icon.big". A leading dot is
// not taken for an extension, so ".hidden" stays whole.
std::string Stem(const std::string& file) {
    auto slash = file.find_last_of('/');
    std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    auto dot = base.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

// Case does not matter: "A.PNG" is a sprite. Unknown or absent extensions give Bytes.
AssetKind KindByExtension(const std::string& file) {
    auto dot = file.find_last_of('.');
    std::string ext = dot == std::string::npos ? "" : file.substr(dot + 1);
    for (auto& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "json" || ext == "txt") return AssetKind::Text;
    if (ext == "png") return AssetKind::Sprite;
    if (ext == "wav" || ext == "ogg") return AssetKind::Audio;
    return AssetKind::Bytes;
}

// Takes four integers from 0 to 65536, checked as 64-bit values before they are narrowed to int.
// An empty rectangle fails, so [0, 0, 16, 16] passes and [0, 0, 0, 16] does not.
bool ReadRect(const nlohmann::json& j, SpriteRect& out) {
    if (!j.is_array() || j.size() != 4) return false;
    for (auto& v : j)
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 1 << 16) return false;
    out = {j[0].get<int>(), j[1].get<int>(), j[2].get<int>(), j[3].get<int>()};
    return out.width > 0 && out.height > 0;
}

// These fields are optional: one that is absent or malformed leaves the caller's value as it was
// and does not fail the bundle. A ppu of 10 or 1000, for example, is ignored.
void ReadSpriteExtras(const nlohmann::json& j, AssetBorder& border, float& px, float& py, float& ppu) {
    if (auto b = j.find("border"); b != j.end() && b->is_array() && b->size() == 4) {
        bool ok = true;
        for (auto& v : *b)
            ok = ok && v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < 1 << 16;
        if (ok) border = {(*b)[0].get<int>(), (*b)[1].get<int>(), (*b)[2].get<int>(), (*b)[3].get<int>()};
    }
    if (auto p = j.find("pivot");
        p != j.end() && p->is_array() && p->size() == 2 && (*p)[0].is_number() && (*p)[1].is_number()) {
        px = (*p)[0].get<float>();
        py = (*p)[1].get<float>();
    }
    // The pixel density: only sensible values (a sprite at 1/8 to 8 times the unit size).
    if (auto d = j.find("ppu"); d != j.end() && d->is_number()) {
        float v = d->get<float>();
        if (v >= 12.5f && v <= 800.f) ppu = v;
    }
}
} // namespace

// These names are the manifest's "kind" values. ParseAssetKind compares against them, so a new
// kind needs a case here and a place in the list there.
const char* AssetKindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Text:
        return "text";
    case AssetKind::Bytes:
        return "bytes";
    case AssetKind::Sprite:
        return "sprite";
    case AssetKind::SpriteSheet:
        return "sheet";
    case AssetKind::Audio:
        return "audio";
    case AssetKind::Template:
        return "template";
    }
    return "bytes";
}

std::optional<AssetKind> ParseAssetKind(std::string_view name) {
    for (AssetKind k : {AssetKind::Text, AssetKind::Bytes, AssetKind::Sprite, AssetKind::SpriteSheet,
                        AssetKind::Audio, AssetKind::Template})
        if (name == AssetKindName(k)) return k;
    return std::nullopt;
}

const std::string& Asset::Data() const {
    // Assets without data, such as templates, return this shared empty string, so the reference
    // stays valid.
    static const std::string empty;
    return m_info.data ? *m_info.data : empty;
}

// The zip archive of an open bundle: a bundle file is read from the file as its assets load (the
// file's bytes are not held in memory), a bundle made from bytes reads them where they are held.
struct Bundle::Archive {
    // The zip reads straight from this buffer, so it must stay unchanged for as long as the zip is
    // open.
    std::string bytes;
    zip_t* zip = nullptr;
    // Discarding closes the archive without writing. It runs in the destructor body, before the
    // bytes member is destroyed.
    ~Archive() {
        if (zip) zip_discard(zip);
    }
};

std::shared_ptr<Bundle> Bundle::Parse(std::string bytes, const std::string& source, std::string* error) {
    if (bytes.empty()) {
        if (error) *error = "empty file";
        return nullptr;
    }
    auto archive = std::make_unique<Archive>();
    // The bytes move to their final home before their address is taken: with the 0 flag libzip
    // neither copies nor frees the buffer, and a short string's characters change address when it
    // moves.
    archive->bytes = std::move(bytes);
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* src = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &zerr);
    zip_error_fini(&zerr);
    if (!src) {
        if (error) *error = "cannot read the bytes";
        return nullptr;
    }
    return Open(std::move(archive), src, source, error);
}

std::shared_ptr<Bundle> Bundle::ParseFile(const std::string& path, std::string* error) {
    std::error_code ec;
    // On an error file_size returns a huge value rather than 0, so ec is tested as well.
    if (std::filesystem::file_size(path, ec) == 0 || ec) {
        if (error) *error = "empty file";
        return nullptr;
    }
    zip_error_t zerr;
    zip_error_init(&zerr);
    // Start 0 and length -1 make the whole file the source.
    zip_source_t* src = zip_source_file_create(path.c_str(), 0, -1, &zerr);
    zip_error_fini(&zerr);
    if (!src) {
        if (error) *error = "cannot read the file";
        return nullptr;
    }
    return Open(std::make_unique<Archive>(), src, path, error);
}

// Takes over the archive and the source, and builds the entry table. A malformed entry fails the
// whole bundle, while a duplicate name gives a warning at most. On failure error, when given,
// receives the reason.
std::shared_ptr<Bundle> Bundle::Open(std::unique_ptr<Archive> archive, zip_source_t* src,
                                     const std::string& source, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Bundle> {
        if (error) *error = why;
        return nullptr;
    };
    zip_error_t zerr;
    zip_error_init(&zerr);
    archive->zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!archive->zip) {
        // The text is copied before zip_error_fini releases it. A failed open leaves the source
        // with the caller, so it is freed here; after a successful open it belongs to the zip.
        std::string why = zip_error_strerror(&zerr);
        zip_source_free(src);
        zip_error_fini(&zerr);
        return fail("not a zip file (" + why + ")");
    }
    zip_error_fini(&zerr);

    std::shared_ptr<Bundle> bundle(new Bundle());
    // From here the bundle owns the archive, so an early failure return closes the zip along with
    // the bundle.
    bundle->m_archive = std::move(archive);
    bundle->m_name = Stem(source);
    zip_t* z = bundle->m_archive->zip;

    zip_int64_t manifestIndex = zip_name_locate(z, kManifest, 0);
    if (manifestIndex < 0) {
        // A plain zip: every file is an asset named after its file.
        zip_int64_t count = zip_get_num_entries(z, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const char* name = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
            // Names ending in a slash are folders, not assets.
            if (!name || !*name || name[std::strlen(name) - 1] == '/') continue;
            Entry e;
            e.file = name;
            e.kind = KindByExtension(e.file);
            // The first file keeps the name: with "a/icon.png" and "b/icon.png", "icon" means the
            // one listed first.
            bundle->m_entries.emplace(Stem(e.file), std::move(e));
        }
        return bundle;
    }

    // Read as Text, so the manifest is held to the same size limit as a text asset.
    auto manifestBytes = bundle->ReadFile(kManifest, AssetKind::Text);
    if (!manifestBytes) return fail("unreadable manifest");
    // Text that does not parse becomes a null value, which the object test below rejects.
    nlohmann::json manifest = Json::Parse(*manifestBytes).value_or(nlohmann::json());
    if (!manifest.is_object() || !manifest.contains("assets") || !manifest["assets"].is_array())
        return fail("malformed manifest");
    if (auto n = manifest.find("name");
        n != manifest.end() && n->is_string() && !n->get<std::string>().empty())
        bundle->m_name = n->get<std::string>();

    // Files are looked up while opening, so a missing one fails here and not at the first load.
    auto fileExists = [&](const std::string& file) { return zip_name_locate(z, file.c_str(), 0) >= 0; };
    for (auto& a : manifest["assets"]) {
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || !a.contains("kind") ||
            !a["kind"].is_string())
            return fail("malformed asset entry");
        std::string name = a["name"].get<std::string>();
        auto kind = ParseAssetKind(a["kind"].get<std::string>());
        if (name.empty() || !kind) return fail("asset entry without a name or a known kind");
        Entry e;
        e.kind = *kind;
        // A template names something outside the archive, so it carries a name and no file.
        if (e.kind == AssetKind::Template) {
            if (!a.contains("template") || !a["template"].is_string()) return fail("template without a name");
            e.templateName = a["template"].get<std::string>();
        } else {
            if (!a.contains("file") || !a["file"].is_string()) return fail("asset " + name + " has no file");
            e.file = a["file"].get<std::string>();
            if (!fileExists(e.file)) return fail("asset " + name + " names a missing file");
        }
        if (e.kind == AssetKind::Sprite) ReadSpriteExtras(a, e.border, e.pivotX, e.pivotY, e.pixelsPerUnit);
        if (e.kind == AssetKind::SpriteSheet) {
            if (auto f = a.find("frames"); f != a.end()) {
                if (!f->is_array()) return fail("sheet " + name + " has malformed frames");
                // Each frame also becomes a sprite entry of its own, sharing the sheet's file. A
                // sheet "ui" with a frame "ok" gives the two assets "ok" and "ui", and loading
                // "ok" returns the whole image's bytes with the frame's rectangle.
                for (auto& frame : *f) {
                    Entry sprite;
                    SpriteRect rect;
                    if (!frame.is_object() || !frame.contains("name") || !frame["name"].is_string() ||
                        !frame.contains("rect") || !ReadRect(frame["rect"], rect))
                        return fail("sheet " + name + " has a malformed frame");
                    std::string frameName = frame["name"].get<std::string>();
                    sprite.kind = AssetKind::Sprite;
                    sprite.file = e.file;
                    sprite.rect = rect;
                    sprite.sheet = name;
                    ReadSpriteExtras(frame, sprite.border, sprite.pivotX, sprite.pivotY,
                                     sprite.pixelsPerUnit);
                    e.frames[frameName] = rect;
                    // emplace keeps the entry already there. Frames go in before their sheet, so a
                    // frame with the sheet's own name takes it and the sheet entry is dropped.
                    if (!bundle->m_entries.emplace(frameName, std::move(sprite)).second)
                        Log::Warning(kChannel, source + ": duplicate asset name " + frameName);
                }
            }
        }
        if (!bundle->m_entries.emplace(name, std::move(e)).second)
            Log::Warning(kChannel, source + ": duplicate asset name " + name);
    }
    return bundle;
}

// The path must be canonical, since FindOpen searches by that form. When it is already open, the
// caller becomes another holder of the open bundle and the parsed one is dropped.
std::shared_ptr<Bundle> Bundle::Register(std::shared_ptr<Bundle> parsed, const std::string& path) {
    auto& table = OpenTable();
    if (auto it = table.find(path); it != table.end()) {
        it->second->m_holders++;
        return it->second;
    }
    parsed->m_path = path;
    parsed->m_holders = 1;
    table[path] = parsed;
    return parsed;
}

// Returns the open bundle with one more holder, or opens the file with the first. An absent or
// unsuitable file is logged as information, a broken one as an error; both return null.
std::shared_ptr<Bundle> Bundle::LoadFromFile(const std::string& path) {
    std::string canonical = CanonicalPath(path);
    if (auto open = FindOpen(canonical)) {
        open->m_holders++;
        return open;
    }
    if (!BundleFileFits(canonical)) {
        Log::Info(kChannel, "no bundle file " + path);
        return nullptr;
    }
    std::string error;
    auto parsed = ParseFile(canonical, &error);
    if (!parsed) {
        Log::Error(kChannel, "cannot open bundle " + path + ": " + error);
        return nullptr;
    }
    return Register(std::move(parsed), canonical);
}

std::shared_ptr<BundleOpenRequest> Bundle::LoadFromFileAsync(const std::string& path) {
    return std::make_shared<BundleOpenRequest>(CanonicalPath(path));
}

std::shared_ptr<Bundle> Bundle::LoadFromMemory(std::string bytes, const std::string& source) {
    std::string error;
    auto parsed = Parse(std::move(bytes), source, &error);
    if (!parsed) {
        Log::Error(kChannel, "cannot open bundle " + source + ": " + error);
        return nullptr;
    }
    // No path is set, so the bundle is not shared: two calls with the same source give two
    // bundles, each with one holder.
    parsed->m_holders = 1;
    return parsed;
}

// Does not count a holder; a caller that hands the bundle on must add one.
std::shared_ptr<Bundle> Bundle::FindOpen(const std::string& path) {
    auto& table = OpenTable();
    auto it = table.find(CanonicalPath(path));
    return it == table.end() ? nullptr : it->second;
}

size_t Bundle::OpenBundleCount() {
    return OpenTable().size();
}

void Bundle::UnloadAll(bool unloadAllLoadedAssets) {
    // The table is emptied before anything closes, and the local copy keeps the bundles alive
    // through the loop. With the holders at 0, an Unload by a former holder does nothing.
    auto table = std::move(OpenTable());
    OpenTable().clear();
    for (auto& [path, bundle] : table) {
        bundle->m_holders = 0;
        bundle->Close(unloadAllLoadedAssets);
    }
}

std::optional<std::map<std::string, AssetKind>> Bundle::Inspect(const std::string& bytes,
                                                                std::string* error) {
    // Works on a copy of the bytes and never registers the bundle, so it closes again on return.
    auto parsed = Parse(bytes, "inspected", error);
    if (!parsed) return std::nullopt;
    std::map<std::string, AssetKind> out;
    for (auto& [name, e] : parsed->m_entries)
        out[name] = e.kind;
    return out;
}

Bundle::~Bundle() = default;

std::optional<AssetKind> Bundle::KindOf(const std::string& asset) const {
    auto it = m_entries.find(asset);
    if (it == m_entries.end()) return std::nullopt;
    return it->second.kind;
}

std::vector<std::string> Bundle::AssetNames() const {
    std::vector<std::string> out;
    for (auto& [name, e] : m_entries)
        out.push_back(name);
    return out;
}

std::vector<std::string> Bundle::AssetNames(AssetKind kind) const {
    std::vector<std::string> out;
    for (auto& [name, e] : m_entries)
        if (e.kind == kind) out.push_back(name);
    return out;
}

// Gives the largest inflated size for a kind, which ReadFile checks before it allocates. 32ull <<
// 20 is 33,554,432 bytes.
uint64_t Bundle::MaxEntryBytes(AssetKind kind) {
    switch (kind) {
    case AssetKind::Text:
        return Json::kMaxBytes; // a data table or a text: the bounded JSON reader takes no more
    case AssetKind::Template:
        return 0; // a name in the manifest, no file
    case AssetKind::Sprite:
    case AssetKind::SpriteSheet:
    case AssetKind::Audio:
    case AssetKind::Bytes:
        break;
    }
    return 32ull << 20; // a PNG far past any screen, three minutes of CD-quality sound
}

// Returns the file's contents from the cache or inflates them once. A sheet and its frames name
// the same file, so they share one copy. Failures are logged and not cached, so a later load tries
// again.
std::shared_ptr<const std::string> Bundle::ReadFile(const std::string& file, AssetKind kind) {
    if (auto it = m_files.find(file); it != m_files.end()) return it->second;
    if (!m_archive || !m_archive->zip) return nullptr;
    zip_t* z = m_archive->zip;
    zip_stat_t st;
    zip_stat_init(&st);
    // The size must be marked valid, because both the limit test and the allocation below depend
    // on it.
    if (zip_stat(z, file.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        Log::Error(kChannel, m_name + ": cannot read " + file);
        return nullptr;
    }
    // Refused before anything is inflated: the size the archive gives is all that is ever read.
    if (st.size > MaxEntryBytes(kind)) {
        Log::Error(kChannel, m_name + ": " + file + " holds " + std::to_string(st.size) +
                                 " bytes, more than a " + AssetKindName(kind) + " asset may (" +
                                 std::to_string(MaxEntryBytes(kind)) + "); refused");
        return nullptr;
    }
    zip_file_t* f = zip_fopen(z, file.c_str(), 0);
    if (!f) {
        Log::Error(kChannel, m_name + ": cannot open " + file);
        return nullptr;
    }
    auto data = std::make_shared<std::string>();
    data->resize(st.size);
    // An empty file skips the read and still gives a non-null result, which LoadAsset takes as
    // success.
    zip_int64_t got = st.size ? zip_fread(f, data->data(), st.size) : 0;
    zip_fclose(f);
    // A negative count is a read error and a smaller one a short entry; neither may reach the
    // cache.
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
        Log::Error(kChannel, m_name + ": broken entry " + file);
        return nullptr;
    }
    m_files[file] = data;
    return data;
}

AssetPtr Bundle::LoadAsset(const std::string& asset) {
    auto kind = KindOf(asset);
    return kind ? LoadAsset(asset, *kind) : nullptr;
}

AssetPtr Bundle::LoadAsset(const std::string& asset, AssetKind kind) {
    if (!IsLoaded()) {
        Log::Warning(kChannel, "load of " + asset + " from the closed bundle " + m_name);
        return nullptr;
    }
    auto it = m_entries.find(asset);
    if (it == m_entries.end()) return nullptr;
    const Entry& e = it->second;
    // An entry loads as its own kind; besides that, anything with a file loads as Bytes, and Bytes
    // loads as Text. The asset still reports the entry's own kind. A request for a sprite as Audio
    // returns null.
    bool fits = e.kind == kind || (kind == AssetKind::Bytes && e.kind != AssetKind::Template) ||
                (kind == AssetKind::Text && e.kind == AssetKind::Bytes);
    if (!fits) return nullptr;
    // Looked up after the kind test, so an asset already loaded is not handed out for a kind it
    // does not fit. Until the bundle closes, loads of one name share one Asset.
    if (auto loaded = m_loaded.find(asset); loaded != m_loaded.end()) return loaded->second;

    Asset::Info info;
    info.name = asset;
    info.bundle = m_name;
    info.kind = e.kind;
    info.rect = e.rect;
    info.border = e.border;
    info.pivotX = e.pivotX;
    info.pivotY = e.pivotY;
    info.pixelsPerUnit = e.pixelsPerUnit;
    info.frames = e.frames;
    info.templateName = e.templateName;
    info.sheet = e.sheet;
    if (e.kind != AssetKind::Template) {
        info.data = ReadFile(e.file, e.kind);
        if (!info.data) return nullptr;
    }
    auto result = std::make_shared<Asset>(std::move(info));
    m_loaded[asset] = result;
    return result;
}

std::shared_ptr<AssetLoadRequest> Bundle::LoadAssetAsync(const std::string& asset, AssetKind kind) {
    // The request holds a reference, so the bundle object outlives it even if it is unloaded
    // meanwhile.
    return std::make_shared<AssetLoadRequest>(shared_from_this(), asset, kind);
}

void Bundle::Unload(bool unloadAllLoadedAssets) {
    // With no holders left the bundle is already closed, so a surplus Unload does nothing. After
    // two loads, the first Unload leaves one holder and the second closes the bundle.
    if (m_holders <= 0) return;
    if (--m_holders > 0) return;
    if (!m_path.empty()) {
        auto& table = OpenTable();
        if (auto it = table.find(m_path); it != table.end() && it->second.get() == this) {
            auto keep = shared_from_this(); // the table held the last reference
            table.erase(it);
            Close(unloadAllLoadedAssets);
            return;
        }
    }
    Close(unloadAllLoadedAssets);
}

// Marks the loaded assets as unloaded when asked to. Otherwise, assets still held elsewhere keep
// their contents, as they share ownership of the data that m_files lets go here.
void Bundle::Close(bool unloadAllLoadedAssets) {
    if (unloadAllLoadedAssets)
        for (auto& [name, asset] : m_loaded)
            asset->MarkUnloaded();
    m_loaded.clear();
    m_files.clear();
    m_archive.reset();
}

BundleOpenRequest::BundleOpenRequest(std::string path)
    : m_path(std::move(path)), m_shared(std::make_shared<Shared>()) {
    // The file is looked at off the game thread (a slow disk does not hold a frame up); its
    // archive opens in the frame that finishes the request.
    m_worker = std::thread([shared = m_shared, path = m_path] {
        bool ok = BundleFileFits(path);
        std::lock_guard<std::mutex> guard(shared->lock);
        shared->ok = ok;
        shared->ready = true;
    });
}

BundleOpenRequest::~BundleOpenRequest() {
    // Destroying a thread that is still joinable ends the program, so the destructor waits for the
    // file check, even after Abort.
    if (m_worker.joinable()) m_worker.join();
}

void BundleOpenRequest::Finish() const {
    // Set first, so that a failed open is reported once and not tried again at the next poll.
    m_done = true;
    if (m_aborted) return;
    // The same path may have been opened while the worker ran; then that bundle is shared and
    // gains a holder.
    if (auto open = Bundle::FindOpen(m_path)) {
        open->m_holders++;
        m_bundle = open;
        return;
    }
    bool ok;
    {
        std::lock_guard<std::mutex> guard(m_shared->lock);
        ok = m_shared->ok;
    }
    if (!ok) {
        Log::Info(kChannel, "no bundle file " + m_path);
        return;
    }
    std::string error;
    auto parsed = Bundle::ParseFile(m_path, &error);
    if (!parsed) {
        Log::Error(kChannel, "cannot open bundle " + m_path + ": " + error);
        return;
    }
    m_bundle = Bundle::Register(std::move(parsed), m_path);
}

// Polling drives the request: the first call after the worker is ready opens the archive before it
// returns. Until then it returns false without waiting for the worker's check.
bool BundleOpenRequest::IsDone() const {
    if (m_done) return true;
    {
        // The lock ends with this block because Finish takes the same mutex, and locking it twice
        // on one thread would hang.
        std::lock_guard<std::mutex> guard(m_shared->lock);
        if (!m_shared->ready) return false;
    }
    Finish();
    return true;
}

// Null means still pending, failed or aborted; IsDone tells the first from the others. The holder
// counted for a returned bundle is released with Unload.
std::shared_ptr<Bundle> BundleOpenRequest::GetBundle() const {
    IsDone();
    return m_bundle;
}

void BundleOpenRequest::Abort() {
    // After completion this changes nothing: the bundle stays held. Before it, no bundle is opened
    // and no holder is counted.
    if (m_done) return;
    m_aborted = true;
    m_done = true;
}

AssetLoadRequest::AssetLoadRequest(std::shared_ptr<Bundle> bundle, std::string asset, AssetKind kind)
    : m_bundle(std::move(bundle)), m_asset(std::move(asset)), m_kind(kind), m_frame(Time::FrameCount()) {}

bool AssetLoadRequest::IsDone() const {
    if (m_done) return true;
    // The result comes in a later frame at the earliest: a request made in frame 10 can finish
    // from frame 11 on.
    if (Time::FrameCount() <= m_frame) return false;
    m_done = true;
    // The load runs here, within the call. If the bundle has been closed since the request was
    // made, the result is null.
    if (m_bundle) m_result = m_bundle->LoadAsset(m_asset, m_kind);
    return true;
}

AssetPtr AssetLoadRequest::GetAsset() const {
    IsDone();
    return m_result;
}

void AssetLoadRequest::Abort() {
    // Stops a pending load from ever running, so its result stays null; a finished one keeps its
    // asset.
    m_done = true;
}

} // namespace engine
