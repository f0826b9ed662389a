// Bundles, the bundle cache and version hashes.
#include "ContentTestSupport.h"
#include "TestSupport.h"

#include "engine/Bundle.h"
#include "engine/BundleCache.h"
#include "engine/Files.h"
#include "engine/Sha256.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

using contenttest::MakeBundle;
using contenttest::TempDir;
using engine::AssetKind;
using engine::Bundle;
using engine::BundleCache;
using engine::Hash128;

namespace {

// Drives bundles through their whole life: writing small zip files, opening them directly,
// asynchronously or through the cache, loading assets by name and kind, and closing them again.
// Tests build their input with MakeBundle or MakeZip in a temporary folder and check both the
// results and the logged errors. Open bundles are shared by path and counted by holder, so Unload
// calls have to match the opens before a path is really closed. The last test leaves the made-up
// data and walks through the bundles of the build.
class BundleTest : public testsupport::RuntimeTest {
protected:
    // Closes whatever a test left open, including after a failed assert, while the temporary
    // folder still exists; members are destroyed after TearDown.
    void TearDown() override {
        Bundle::UnloadAll(true);
        BundleCache::SetFolder("");
        testsupport::RuntimeTest::TearDown();
    }
    // Runs frames until the condition holds (worker threads need real time), at most a few seconds.
    bool FramesUntil(const std::function<bool()>& condition) {
        // At most 5000 rounds with a pause of a millisecond each. The condition is asked once more
        // at the end, so success in the last frame counts; it may therefore run again after being
        // true and should have no side effects.
        for (int i = 0; i < 5000 && !condition(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    // Returns the path because opening, sharing and FindOpen go by it. A second call with the same
    // file name replaces the first file.
    std::string WriteBundle(const std::string& file, const contenttest::BundleSpec& spec) {
        std::string path = dir.File(file);
        contenttest::WriteFile(path, MakeBundle(spec));
        return path;
    }
    // Each test gets a new fixture object and with it a folder of its own, so equal file names in
    // different tests don't meet.
    TempDir dir;
};

// One text and one sprite of 4 by 3 pixels. Several tests compare against exactly this text and
// size, so a change here has to be carried into them.
contenttest::BundleSpec Sample() {
    return {"sample", {{"Table", R"([{"ID": 1}])"}}, {{"icon", {4, 3}}}};
}

TEST(Hash128Test, ParsesOnlyThirtyTwoHexDigits) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The path, the leading blank and the final g all come to 32 characters, so they are refused
    // for their characters and not for their length.
    const Case cases[] = {
        {"0123456789abcdef0123456789ABCDEF", true},   {"00000000000000000000000000000000", true},
        {"0123456789abcdef0123456789abcde", false},   // 31 digits
        {"0123456789abcdef0123456789abcdef0", false}, // 33 digits
        {"../../../../etc/passwd0000000000", false},  {" 123456789abcdef0123456789abcdef", false},
        {"0123456789abcdef0123456789abcdeg", false},  {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hash128::Parse(c.text).has_value(), c.ok) << c.text;
    // Both cases are accepted, but the output is lower case, so a hash has one spelling when it is
    // compared as text.
    EXPECT_EQ(Hash128::Parse("0123456789ABCDEF0123456789abcdef")->ToString(),
              "0123456789abcdef0123456789abcdef");
    // The version hash is the first half of the SHA-256 ("abc" is the standard test vector).
    EXPECT_EQ(engine::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Hash128::Of("abc").ToString(), "ba7816bf8f01cfea414140de5dae2223");
    // A default hash is zero, and the cache test below expects Store to refuse one.
    EXPECT_TRUE(Hash128().IsZero());
}

TEST_F(BundleTest, LoadsAssetsByNameAndKind) {
    auto bundle = Bundle::LoadFromFile(WriteBundle("sample", Sample()));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Name(), "sample");
    auto table = bundle->LoadAsset("Table", AssetKind::Text);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Data(), R"([{"ID": 1}])");
    auto icon = bundle->LoadAsset("icon", AssetKind::Sprite);
    ASSERT_TRUE(icon);
    // The size is read from the PNG bytes that the asset hands out, so this also shows that the
    // picture arrives undamaged.
    EXPECT_EQ(contenttest::PngSize(icon->Data()), std::make_pair(4, 3));
    // Any file reads as bytes; a sprite is no text; a missing asset is none.
    EXPECT_TRUE(bundle->LoadAsset("icon", AssetKind::Bytes));
    EXPECT_FALSE(bundle->LoadAsset("icon", AssetKind::Text));
    EXPECT_FALSE(bundle->LoadAsset("Table", AssetKind::Sprite));
    EXPECT_FALSE(bundle->LoadAsset("missing", AssetKind::Text));
    // Loading twice gives the same asset.
    EXPECT_EQ(bundle->LoadAsset("Table", AssetKind::Text), table);
}

TEST_F(BundleTest, OpenedOnceSharedByHoldersClosedByTheLast) {
    std::string path = WriteBundle("sample", Sample());
    auto a = Bundle::LoadFromFile(path);
    auto b = Bundle::LoadFromFile(path);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    // Two opens give one object with two holders, so each of them owes an Unload.
    EXPECT_EQ(a->Holders(), 2);
    auto table = a->LoadAsset("Table", AssetKind::Text);

    // The first Unload just gives up one of the two holds. Even with true the asset stays loaded,
    // because the other holder may still use it.
    a->Unload(true);
    EXPECT_TRUE(b->IsLoaded());
    EXPECT_TRUE(table->IsLoaded());
    b->Unload(true);
    // The handle can still be asked after the close. It reports that it isn't loaded, and loading
    // from it gives none.
    EXPECT_FALSE(b->IsLoaded());
    EXPECT_FALSE(table->IsLoaded());
    EXPECT_EQ(Bundle::FindOpen(path), nullptr);
    EXPECT_FALSE(b->LoadAsset("Table", AssetKind::Text));
    // Open again after the close: a fresh bundle.
    auto c = Bundle::LoadFromFile(path);
    ASSERT_TRUE(c);
    // The path must not lead back to the closed object, whose assets are gone.
    EXPECT_NE(c, a);
    EXPECT_TRUE(c->LoadAsset("Table", AssetKind::Text));
}

TEST_F(BundleTest, UnloadWithoutAssetsKeepsLoadedAssetsReadable) {
    auto bundle = Bundle::LoadFromFile(WriteBundle("sample", Sample()));
    auto table = bundle->LoadAsset("Table", AssetKind::Text);
    // The single holder leaves, so the bundle closes, but false lets assets already handed out
    // keep their data.
    bundle->Unload(false);
    EXPECT_TRUE(table->IsLoaded());
    EXPECT_EQ(table->Data(), R"([{"ID": 1}])");
}

TEST_F(BundleTest, SheetsTemplatesAndPlainZips) {
    // In these braces a list of pairs that start with a string becomes a JSON object, and other
    // lists become arrays. The last three frames carry densities of 0, a billion and a string, to
    // show that such a value doesn't cost the frame.
    nlohmann::json manifest = {{"name", "art"},
                               {"assets",
                                {{{"name", "sheet"},
                                  {"kind", "sheet"},
                                  {"file", "sheet.png"},
                                  {"frames",
                                   {{{"name", "left"}, {"rect", {0, 0, 2, 2}}, {"border", {1, 1, 0, 0}}},
                                    {{"name", "right"}, {"rect", {2, 0, 2, 2}}, {"ppu", 200}},
                                    {{"name", "tiny"}, {"rect", {0, 0, 1, 1}}, {"ppu", 0}},
                                    {{"name", "huge"}, {"rect", {0, 0, 1, 1}}, {"ppu", 1e9}},
                                    {{"name", "word"}, {"rect", {0, 0, 1, 1}}, {"ppu", "200"}}}}},
                                 {{"name", "Chest"}, {"kind", "template"}, {"template", "BonusChest"}},
                                 {{"name", "beep"}, {"kind", "audio"}, {"file", "beep.wav"}}}}};
    // Four by two pixels, so the left and right frames of two by two fill the image side by side.
    std::string png = contenttest::MakePng(4, 2);
    contenttest::WriteFile(dir.File("art"), contenttest::MakeZip({{"bundle.json", manifest.dump()},
                                                                  {"sheet.png", png},
                                                                  {"beep.wav", "RIFF....WAVE"}}));
    auto bundle = Bundle::LoadFromFile(dir.File("art"));
    ASSERT_TRUE(bundle);
    // Frames are found under their own names; the sheet needn't be loaded first.
    auto left = bundle->LoadAsset("left", AssetKind::Sprite);
    auto right = bundle->LoadAsset("right", AssetKind::Sprite);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->SharedData(), right->SharedData()); // one image for the sheet
    // Rect is optional, present here because the sprite is a part of a larger image.
    EXPECT_EQ(*right->Rect(), (engine::SpriteRect{2, 0, 2, 2}));
    EXPECT_EQ(left->Border(), (engine::AssetBorder{1, 1, 0, 0}));
    EXPECT_EQ(left->SheetName(), "sheet");
    // The pixel density of a sprite made at twice the pixels; nonsense keeps the reference one.
    EXPECT_EQ(right->PixelsPerUnit(), 200.f);
    EXPECT_EQ(left->PixelsPerUnit(), 100.f);
    // The sprite must still load with the reference density of 100, unlike a frame with a bad
    // rectangle, which makes the whole bundle fail in the next test.
    for (const char* bad : {"tiny", "huge", "word"})
        EXPECT_EQ(bundle->LoadAsset(bad, AssetKind::Sprite)->PixelsPerUnit(), 100.f) << bad;
    // All five frames are counted, including those whose density was ignored.
    EXPECT_EQ(bundle->LoadAsset("sheet", AssetKind::SpriteSheet)->Frames().size(), 5u);
    EXPECT_EQ(bundle->LoadAsset("Chest", AssetKind::Template)->TemplateName(), "BonusChest");
    EXPECT_TRUE(bundle->LoadAsset("beep", AssetKind::Audio));

    // A zip without a manifest serves its files by name.
    contenttest::WriteFile(dir.File("plain"), contenttest::MakeZip({{"Item.json", "[]"}, {"pic.png", png}}));
    auto plain = Bundle::LoadFromFile(dir.File("plain"));
    ASSERT_TRUE(plain);
    // The name loses its extension, and the extension gives the kind: Item.json is the text Item,
    // and pic.png is the sprite pic.
    EXPECT_TRUE(plain->LoadAsset("Item", AssetKind::Text));
    EXPECT_TRUE(plain->LoadAsset("pic", AssetKind::Sprite));
}

TEST_F(BundleTest, BrokenFilesGiveNoneAndALogLine) {
    std::string good = MakeBundle(Sample());
    // Each of these manifests has a single fault in otherwise plausible data, so a refusal can be
    // traced to it: a file that isn't in the zip, an unknown kind, a frame of negative width.
    nlohmann::json missingFile = {{"assets", {{{"name", "x"}, {"kind", "text"}, {"file", "nowhere.json"}}}}};
    nlohmann::json badKind = {{"assets", {{{"name", "x"}, {"kind", "code"}, {"file", "x.bin"}}}}};
    nlohmann::json badFrame = {{"assets",
                                {{{"name", "s"},
                                  {"kind", "sheet"},
                                  {"file", "s.png"},
                                  {"frames", {{{"name", "f"}, {"rect", {0, 0, -1, 2}}}}}}}}};
    // The truncated case loses the end of the file, where a zip keeps its directory, so its
    // entries can't be found although the start is intact.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"garbage", "this is not a zip file at all"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"manifest not json", contenttest::MakeZip({{"bundle.json", "{not json"}})},
        {"manifest not an object", contenttest::MakeZip({{"bundle.json", "[1,2]"}})},
        {"manifest names a missing file", contenttest::MakeZip({{"bundle.json", missingFile.dump()}})},
        {"unknown kind", contenttest::MakeZip({{"bundle.json", badKind.dump()}, {"x.bin", "x"}})},
        {"bad frame", contenttest::MakeZip({{"bundle.json", badFrame.dump()}, {"s.png", "x"}})},
    };
    int index = 0;
    for (auto& [what, bytes] : cases) {
        // A new capture in each round, so an error logged for an earlier case can't satisfy this
        // one.
        testsupport::LogCapture log;
        std::string path = dir.File("broken" + std::to_string(index++));
        contenttest::WriteFile(path, bytes);
        EXPECT_EQ(Bundle::LoadFromFile(path), nullptr) << what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot open bundle")) << what;
        // The same bytes must fail from memory as well, where the case's name takes the place of a
        // path.
        EXPECT_EQ(Bundle::LoadFromMemory(bytes, what), nullptr) << what;
    }
    EXPECT_EQ(Bundle::LoadFromFile(dir.File("no such file")), nullptr);
}

TEST_F(BundleTest, AnEntryLargerThanItsKindNeedsIsRefusedBeforeItIsInflated) {
    // One byte over the limit, the smallest size that has to be refused. The parentheses matter:
    // this is a count and a fill character, not a list.
    const std::string table(Bundle::MaxEntryBytes(AssetKind::Text) + 1, '\0');
    const std::string sound(Bundle::MaxEntryBytes(AssetKind::Audio) + 1, '\0');
    nlohmann::json manifest = {{"assets",
                                {{{"name", "Huge"}, {"kind", "text"}, {"file", "Huge.json"}},
                                 {{"name", "Fits"}, {"kind", "text"}, {"file", "Fits.json"}},
                                 {{"name", "Loud"}, {"kind", "audio"}, {"file", "Loud.wav"}}}}};
    const std::string path = dir.File("zeros");
    contenttest::WriteFile(path, contenttest::MakeZip({{"bundle.json", manifest.dump()},
                                                       {"Huge.json", table},
                                                       {"Fits.json", R"([{"ID": 1}])"},
                                                       {"Loud.wav", sound}}));
    // Shows that the packed file gives no hint: two entries above their limits fit into less than
    // 200000 bytes, so the limit has to be checked against the unpacked size.
    ASSERT_LT(std::filesystem::file_size(path), 200000u) << "zeros pack small";
    auto bundle = Bundle::LoadFromFile(path);
    // Oversized entries don't stop the bundle from opening; the limit is applied when an asset is
    // loaded.
    ASSERT_NE(bundle, nullptr);
    testsupport::LogCapture log;
    EXPECT_EQ(bundle->LoadAsset("Huge", AssetKind::Text), nullptr);
    EXPECT_EQ(bundle->LoadAsset("Huge", AssetKind::Bytes), nullptr)
        << "bounded by what it is, not how it is asked";
    EXPECT_EQ(bundle->LoadAsset("Loud", AssetKind::Audio), nullptr);
    // 4194305 is the text limit of 4 MiB, or 4194304 bytes, plus the one byte added above. A new
    // limit means a new number here.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Huge.json holds 4194305 bytes, more than a text asset may"));
    // A refused neighbour leaves the rest of the bundle usable.
    auto fits = bundle->LoadAsset("Fits", AssetKind::Text);
    ASSERT_NE(fits, nullptr);
    EXPECT_EQ(fits->Data(), R"([{"ID": 1}])");
    // A plain zip's entry is bounded by the kind of its extension.
    contenttest::WriteFile(dir.File("plainzeros"), contenttest::MakeZip({{"Item.json", table}}));
    auto plain = Bundle::LoadFromFile(dir.File("plainzeros"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->LoadAsset("Item", AssetKind::Text), nullptr);
}

TEST_F(BundleTest, AsynchronousOpenAndLoadFinishInALaterFrame) {
    std::string path = WriteBundle("sample", Sample());
    auto open = Bundle::LoadFromFileAsync(path);
    // Opening takes a number of frames that isn't fixed, so the test waits for the result instead
    // of counting frames.
    ASSERT_TRUE(FramesUntil([&] { return open->IsDone(); }));
    auto bundle = open->GetBundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(Bundle::FindOpen(path), bundle);

    auto load = bundle->LoadAssetAsync("Table", AssetKind::Text);
    // Not done at once even though the bundle is already open, so a caller has time to attach to
    // the request. A single frame then finishes it.
    EXPECT_FALSE(load->IsDone());
    Frame();
    ASSERT_TRUE(load->IsDone());
    EXPECT_EQ(load->GetAsset()->Data(), R"([{"ID": 1}])");

    // A second asynchronous open shares the open bundle; a missing file gives none.
    auto again = Bundle::LoadFromFileAsync(path);
    auto missing = Bundle::LoadFromFileAsync(dir.File("missing"));
    ASSERT_TRUE(FramesUntil([&] { return again->IsDone() && missing->IsDone(); }));
    EXPECT_EQ(again->GetBundle(), bundle);
    // One hold from the first open and one from the second; the failed request adds none.
    EXPECT_EQ(bundle->Holders(), 2);
    EXPECT_EQ(missing->GetBundle(), nullptr);

    // An aborted request is done at once and never opens the bundle.
    bundle->Unload(true);
    // Once for each of the two holders. With a hold left over, FindOpen at the end would still
    // find the old bundle.
    bundle->Unload(true);
    auto aborted = Bundle::LoadFromFileAsync(path);
    // Aborted before a frame has run, so no result can have been delivered yet.
    aborted->Abort();
    EXPECT_TRUE(aborted->IsDone());
    // Gives a late result some frames to arrive; it must be dropped and not open the bundle after
    // all.
    Frames(3);
    EXPECT_EQ(aborted->GetBundle(), nullptr);
    EXPECT_EQ(Bundle::FindOpen(path), nullptr);
}

TEST_F(BundleTest, CacheKeepsVerifiedCopiesByNameAndHash) {
    BundleCache::SetFolder(dir.File("cache"));
    // The two versions differ in the text of one table, which is enough to give the files
    // different hashes, as the hash covers the whole bundle.
    std::string v1 = MakeBundle(Sample());
    auto spec2 = Sample();
    spec2.texts["Table"] = "[]";
    std::string v2 = MakeBundle(spec2);
    Hash128 h1 = Hash128::Of(v1), h2 = Hash128::Of(v2);

    {
        testsupport::LogCapture log;
        EXPECT_FALSE(BundleCache::Store("city_1", h1, v2)); // bytes of another version
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "does not match"));
    }
    // The refused bytes must leave no file behind that would later pass as version h1.
    EXPECT_FALSE(BundleCache::Has("city_1", h1));
    EXPECT_FALSE(BundleCache::Store("city_1", Hash128(), v1)); // no hash, no copy
    // Hash and bytes fit here, so the name is the sole reason for refusal. It becomes part of a
    // file path, so separators, a leading dot, blanks and an empty name are turned down.
    for (const char* bad : {"", "../city", "a/b", ".hidden", "name with blank"})
        EXPECT_FALSE(BundleCache::Store(bad, h1, v1)) << bad;

    ASSERT_TRUE(BundleCache::Store("city_1", h1, v1));
    EXPECT_TRUE(BundleCache::Has("city_1", h1));
    ASSERT_TRUE(BundleCache::Store("city_1", h2, v2));
    EXPECT_FALSE(BundleCache::Has("city_1", h1)); // one copy per bundle
    // Storing h2 replaced h1 instead of adding to it, so the list holds one entry.
    auto versions = BundleCache::CachedVersions("city_1");
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0], h2);

    auto bundle = BundleCache::Open("city_1", h2);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->LoadAsset("Table", AssetKind::Text)->Data(), "[]");
    // Closed before the file is overwritten, so the next Open has to read the disk and can't be
    // served by the bundle still in memory.
    bundle->Unload(true);

    // A copy damaged on disk is deleted when it is opened.
    contenttest::WriteFile(BundleCache::PathFor("city_1", h2), v1);
    // The bytes now in the file are a valid bundle of the other version, so opening it as a zip
    // would succeed; the hash comparison is what finds the damage.
    testsupport::LogCapture log;
    EXPECT_EQ(BundleCache::Open("city_1", h2), nullptr);
    // With the bad copy gone, Has answers no, and the version can be stored afresh.
    EXPECT_FALSE(BundleCache::Has("city_1", h2));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "damaged"));
}

// Every bundle the build put into the streaming-assets folder opens, and each of its assets loads.
TEST_F(BundleTest, EveryBuiltBundleOpensAndLoadsItsAssets) {
    std::string folder = contenttest::BinaryDir() + "/streaming-assets";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    // Maps each bundle's file name to its hash as text, and the loop below walks through it.
    auto hashes = nlohmann::json::parse(contenttest::ReadFile(folder + "/hashs.json"));
    ASSERT_TRUE(hashes.is_object());
    // The loop checks just the bundles that the list names, so one missing from the build would go
    // unnoticed without this.
    for (const char* required : {"pz_datas", "pz_gfs", "pz_lt", "pz_bb", "crosspromotion", "city_datas",
                                 "pz_cardfaces", "pz_ui", "pz_sounds"})
        EXPECT_TRUE(hashes.contains(required)) << required;

    for (auto& [name, hash] : hashes.items()) {
        SCOPED_TRACE(name);
        std::string path = folder + "/" + name;
        // Ties the list to the files: a bundle rebuilt without a new hash entry fails here.
        EXPECT_EQ(Hash128::Of(contenttest::ReadFile(path)).ToString(), hash.get<std::string>());
        // The bundles aren't unloaded in the loop; TearDown closes them together.
        auto bundle = Bundle::LoadFromFile(path);
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->Name(), name);
        for (const std::string& asset : bundle->AssetNames()) {
            // Asks the bundle for the kind and loads with it, since a wrong kind would give none.
            AssetKind kind = *bundle->KindOf(asset);
            auto loaded = bundle->LoadAsset(asset, kind);
            ASSERT_TRUE(loaded) << asset;
            switch (kind) {
            case AssetKind::Text:
                // Texts in these two bundles have to be JSON arrays; for other bundles it is
                // enough that the text loads.
                if (name == "pz_datas" || name == "city_datas") {
                    // With false as the last argument a syntax error gives a discarded value
                    // instead of an exception, so a bad table fails the check with its name and
                    // the loop goes on.
                    EXPECT_TRUE(nlohmann::json::parse(loaded->Data(), nullptr, false).is_array()) << asset;
                }
                break;
            case AssetKind::Sprite: {
                auto [w, h] = contenttest::PngSize(loaded->Data());
                ASSERT_GT(w, 0) << asset;
                // The picture's size is that of the whole sheet, so the frame must end inside it:
                // x 2 and width 2 just fit an image 4 pixels wide. Sprites without a rectangle
                // have nothing to compare.
                if (auto rect = loaded->Rect()) {
                    EXPECT_LE(rect->x + rect->width, w) << asset;
                    EXPECT_LE(rect->y + rect->height, h) << asset;
                }
                break;
            }
            case AssetKind::Audio:
                EXPECT_EQ(loaded->Data().substr(0, 4), "RIFF") << asset;
                break;
            case AssetKind::Template:
                EXPECT_FALSE(loaded->TemplateName().empty());
                break;
            // For the other kinds, such as sheets, having loaded is enough.
            default:
                break;
            }
        }
    }
}

} // namespace
