#pragma once
// Asset bundles: a bundle is a zip file of named assets (texts, bytes, PNG sprites, sprite sheets,
// audio clips and template names). Its manifest "bundle.json" names every asset with its kind and
// file; a zip without a manifest serves each file under its name without the extension.
//
//   auto bundle = engine::Bundle::LoadFromFile(path);            // null when missing or broken
//   auto table = bundle->LoadAsset("Item", engine::AssetKind::Text);
//   bundle->Unload(true);                                          // one holder less
//
// A bundle file is opened once: opening the same path again shares the open bundle and counts one
// more holder; Unload drops one holder, and the last one closes the bundle (and, when asked, marks
// every asset loaded from it as unloaded). Bundles are data only: a template asset is the name of a
// template registered in code, never code itself.
#include "engine/Routine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct zip_source;

namespace engine {

enum class AssetKind { Text, Bytes, Sprite, SpriteSheet, Audio, Template };

const char* AssetKindName(AssetKind kind);
std::optional<AssetKind> ParseAssetKind(std::string_view name);

// A rectangle of an image in pixels, origin at the top left.
struct SpriteRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const SpriteRect&) const = default;
};

// The nine-slice border of a sprite in pixels (0 everywhere: not sliced).
struct AssetBorder {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const AssetBorder&) const = default;
};

class Asset {
public:
    struct Info {
        std::string name;
        std::string bundle;
        AssetKind kind = AssetKind::Bytes;
        std::shared_ptr<const std::string> data;  // text, file bytes, PNG of a sprite or sheet
        std::optional<SpriteRect> rect;           // a sprite cut from a sheet
        AssetBorder border;                       // sprites
        float pivotX = 0.5f, pivotY = 0.5f;       // sprites, 0..1 from the top left
        float pixelsPerUnit = 100.f;              // sprites: image pixels per interface unit x 100
        std::map<std::string, SpriteRect> frames; // sheets
        std::string templateName;                 // templates
        std::string sheet;                        // sprites cut from a sheet: its asset name
    };
    explicit Asset(Info info) : m_info(std::move(info)) {}

    const std::string& Name() const { return m_info.name; }
    const std::string& BundleName() const { return m_info.bundle; }
    AssetKind Kind() const { return m_info.kind; }
    // The text of a text asset; the file bytes of the others (the PNG image of a sprite or sheet,
    // shared by every sprite cut from the same sheet). Empty for templates.
    const std::string& Data() const;
    std::shared_ptr<const std::string> SharedData() const { return m_info.data; }
    // A sprite cut from a sheet: its rectangle in the sheet's image; a sprite of its own: none.
    const std::optional<SpriteRect>& Rect() const { return m_info.rect; }
    const AssetBorder& Border() const { return m_info.border; }
    float PivotX() const { return m_info.pivotX; }
    float PivotY() const { return m_info.pivotY; }
    // 100 for a sprite drawn at one image pixel per unit, 200 for one made at twice that.
    float PixelsPerUnit() const { return m_info.pixelsPerUnit; }
    const std::string& SheetName() const { return m_info.sheet; }
    const std::map<std::string, SpriteRect>& Frames() const { return m_info.frames; }
    const std::string& TemplateName() const { return m_info.templateName; }

    // False once its bundle was closed with its assets.
    bool IsLoaded() const { return m_loaded; }
    void MarkUnloaded() { m_loaded = false; }

private:
    Info m_info;
    bool m_loaded = true;
};
using AssetPtr = std::shared_ptr<Asset>;

class Bundle;
class BundleOpenRequest;
class AssetLoadRequest;

class Bundle : public std::enable_shared_from_this<Bundle> {
public:
    // Opens the bundle at path, or shares it when it is open already. Null (and a log line) when
    // the file is missing or is no bundle.
    static std::shared_ptr<Bundle> LoadFromFile(const std::string& path);
    // Reads the file on a worker thread; the request finishes in a later frame.
    static std::shared_ptr<BundleOpenRequest> LoadFromFileAsync(const std::string& path);
    // A bundle from bytes in memory (for instance a download that is not kept on disk). source
    // names it in logs; it is never shared.
    static std::shared_ptr<Bundle> LoadFromMemory(std::string bytes, const std::string& source);
    // The open bundle of that file, if any.
    static std::shared_ptr<Bundle> FindOpen(const std::string& path);
    static size_t OpenBundleCount();
    // Closes every bundle (tests, shutdown).
    static void UnloadAll(bool unloadAllLoadedAssets);
    // The largest entry an asset of that kind may inflate to: 4 MB for a text (a data table),
    // 32 MB for a picture, a sound or bytes. A larger entry is refused, with a log line, before it
    // is inflated.
    static uint64_t MaxEntryBytes(AssetKind kind);
    // Reads a bundle from bytes without opening it (tools, verification): its asset names and kinds.
    static std::optional<std::map<std::string, AssetKind>> Inspect(const std::string& bytes,
                                                                   std::string* error = nullptr);

    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    // The name in the manifest, else the file name.
    const std::string& Name() const { return m_name; }
    const std::string& Path() const { return m_path; }
    int Holders() const { return m_holders; }
    bool IsLoaded() const { return m_holders > 0; }

    bool Contains(const std::string& asset) const { return m_entries.count(asset) != 0; }
    std::optional<AssetKind> KindOf(const std::string& asset) const;
    std::vector<std::string> AssetNames() const;
    std::vector<std::string> AssetNames(AssetKind kind) const;

    // The asset of that name when its kind can be read as the kind asked for (any file can be read
    // as Bytes; a Bytes asset also as Text); null otherwise, or when the bundle is closed.
    AssetPtr LoadAsset(const std::string& asset, AssetKind kind);
    AssetPtr LoadAsset(const std::string& asset); // whatever its kind
    std::shared_ptr<AssetLoadRequest> LoadAssetAsync(const std::string& asset, AssetKind kind);

    // One holder more (a second owner of an open bundle); nothing once closed.
    void AddHolder() {
        if (m_holders > 0) m_holders++;
    }
    // Drops one holder; the last one closes the bundle, and with unloadAllLoadedAssets every asset
    // loaded from it reads as unloaded.
    void Unload(bool unloadAllLoadedAssets);

private:
    struct Entry {
        AssetKind kind = AssetKind::Bytes;
        std::string file;
        std::optional<SpriteRect> rect;
        AssetBorder border;
        float pivotX = 0.5f, pivotY = 0.5f;
        float pixelsPerUnit = 100.f;
        std::string sheet;
        std::map<std::string, SpriteRect> frames;
        std::string templateName;
    };
    struct Archive;
    friend class BundleOpenRequest;

    Bundle() = default;
    static std::shared_ptr<Bundle> Parse(std::string bytes, const std::string& source, std::string* error);
    static std::shared_ptr<Bundle> ParseFile(const std::string& path, std::string* error);
    static std::shared_ptr<Bundle> Open(std::unique_ptr<Archive> archive, ::zip_source* src,
                                        const std::string& source, std::string* error);
    static std::shared_ptr<Bundle> Register(std::shared_ptr<Bundle> parsed, const std::string& path);
    std::shared_ptr<const std::string> ReadFile(const std::string& file, AssetKind kind);
    void Close(bool unloadAllLoadedAssets);

    std::string m_name;
    std::string m_path;
    int m_holders = 0;
    std::unique_ptr<Archive> m_archive;
    std::map<std::string, Entry> m_entries;
    std::map<std::string, std::shared_ptr<const std::string>> m_files; // read file bytes
    std::map<std::string, AssetPtr> m_loaded;
};

// An asynchronous bundle open.
class BundleOpenRequest : public AsyncOperation {
public:
    explicit BundleOpenRequest(std::string path);
    ~BundleOpenRequest() override;
    bool IsDone() const override;
    float Progress() const override { return IsDone() ? 1.f : 0.f; }
    // The bundle once done; null when the open failed or was aborted.
    std::shared_ptr<Bundle> GetBundle() const;
    const std::string& Path() const { return m_path; }
    // Finishes the request without a bundle (a read in progress is discarded).
    void Abort();

private:
    struct Shared {
        std::mutex lock;
        bool ready = false;
        bool ok = false;
    };
    void Finish() const;

    std::string m_path;
    std::shared_ptr<Shared> m_shared;
    std::thread m_worker;
    mutable bool m_done = false;
    mutable bool m_aborted = false;
    mutable std::shared_ptr<Bundle> m_bundle;
};

// An asset load that finishes in a later frame than the one that asked for it.
class AssetLoadRequest : public AsyncOperation {
public:
    AssetLoadRequest(std::shared_ptr<Bundle> bundle, std::string asset, AssetKind kind);
    bool IsDone() const override;
    float Progress() const override { return IsDone() ? 1.f : 0.f; }
    AssetPtr GetAsset() const;
    const std::string& AssetName() const { return m_asset; }
    void Abort();

private:
    std::shared_ptr<Bundle> m_bundle;
    std::string m_asset;
    AssetKind m_kind;
    int64_t m_frame;
    mutable bool m_done = false;
    mutable AssetPtr m_result;
};

} // namespace engine
