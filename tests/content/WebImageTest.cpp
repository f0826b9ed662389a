// The web image cache and the web image component, against nginx on loopback.
#include "ContentTestSupport.h"
#include "NginxServer.h"
#include "TestSupport.h"

#include "engine/Files.h"
#include "framework/UIWebImage.h"
#include "framework/WebCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// The expected numbers pin the hash. The last address has 13 UTF-8 bytes but 8 UTF-16 units (the
// emoji counts as two), so it tells hashing over units from hashing over bytes.
TEST(WebCacheNames, AddressHashOverUtf16Units) {
    EXPECT_EQ(WebCache::AddressHash(""), 371857150);
    EXPECT_EQ(WebCache::AddressHash("a"), 372029373);
    EXPECT_EQ(WebCache::AddressHash("http://x.y/pic.png"), 1822904475);
    EXPECT_EQ(WebCache::AddressHash("h\xC3\xA9llo\xE2\x82\xAC\xF0\x9F\x98\x80"),
              1980218735); // é, €, a surrogate pair
}

class WebImageTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        testsupport::RuntimeTest::SetUp();
        // The skip leaves SetUp and the test body is not run, but TearDown still is, so the base
        // SetUp has to come first.
        if (contenttest::NginxServer::Program().empty()) GTEST_SKIP() << "nginx is not installed";
        ASSERT_TRUE(server.Start()) << server.Error();
        engine::Files::SetDataDir(dir.File("data"));
        WebCache::Reset();
        // Each picture has its own width (3, 5 and 4), which lets a test tell from the texture
        // which one was shown.
        server.Put("pics/a.png", contenttest::MakePng(3, 2));
        server.Put("pics/b.png", contenttest::MakePng(5, 5));
        server.Put("pics/plain", contenttest::MakePng(4, 4));
        placeHolder = std::make_shared<WebTexture>();
        errorTex = std::make_shared<WebTexture>();
    }
    void TearDown() override {
        // The image callbacks capture this fixture, so the runtime is reset while the vectors they
        // write to still exist.
        engine::Runtime::Reset();
        WebCache::Reset();
        testsupport::RuntimeTest::TearDown();
    }
    struct Result {
        std::string address;
        std::optional<std::string> error;
    };
    // Builds an image whose shown textures and load results are appended to the fixture's vectors.
    // The load begins in a later frame, so a caller must run frames before looking at them.
    // Without withErrorTex the component's errorTex is left unset.
    UIWebImage* MakeImage(const std::string& address, bool withErrorTex = true) {
        auto* object = engine::SceneObject::Create("WebImage");
        auto* web = object->AddComponent<UIWebImage>();
        web->image = [this](const WebTexturePtr& t) { shown.push_back(t); };
        web->placeHolder = placeHolder;
        if (withErrorTex) web->errorTex = errorTex;
        web->url = address;
        web->eventLoad.Add(this,
                           [this](UIWebImage*, const std::string& a, const std::optional<std::string>& e) {
                               results.push_back({a, e});
                           });
        return web;
    }
    // Loads advance with the frames, and the 1 ms sleep gives the server time to answer. After
    // 10000 frames it gives up, so a load that never reports fails the test instead of hanging it.
    bool RunUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < 10000 && !condition(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    // BaseUrl ends in a slash, so paths here have none in front, whereas Hits needs the leading
    // one.
    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

    contenttest::TempDir dir;
    contenttest::NginxServer server;
    WebTexturePtr placeHolder, errorTex;
    std::vector<WebTexturePtr> shown;
    std::vector<Result> results;
};

TEST_F(WebImageTest, DownloadsShowsAndCachesThenReadsTheFile) {
    auto* web = MakeImage(Url("pics/a.png"));
    ASSERT_TRUE(RunUntil([&] { return results.size() == 1; }));
    EXPECT_FALSE(results[0].error);
    // Two textures are expected: the placeholder during the load, then the picture.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], placeHolder);
    EXPECT_EQ(shown[1]->width, 3);
    EXPECT_EQ(shown[1]->height, 2);
    auto* cache = WebCache::ShareInstance();
    EXPECT_EQ(cache->path(), dir.File("data") + "/WebCache/");
    ASSERT_TRUE(cache->IsCached(Url("pics/a.png")));
    EXPECT_EQ(contenttest::ReadFile(cache->GetFilePath(Url("pics/a.png"))), contenttest::MakePng(3, 2));
    EXPECT_EQ(cache->GetFileURL(Url("pics/a.png")), "file://" + cache->GetFilePath(Url("pics/a.png")));

    // The same address again does nothing; a second display reads the file and writes nothing.
    web->URL(Url("pics/a.png"));
    Frames(3);
    EXPECT_EQ(results.size(), 1u);
    auto written = std::filesystem::last_write_time(cache->GetFilePath(Url("pics/a.png")));
    MakeImage(Url("pics/a.png"));
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }));
    EXPECT_FALSE(results[1].error);
    // Still one request after two displays: the second image came from the cached file.
    EXPECT_EQ(server.Hits("/pics/a.png"), 1);
    EXPECT_EQ(std::filesystem::last_write_time(cache->GetFilePath(Url("pics/a.png"))), written);
}

TEST_F(WebImageTest, ANewAddressWinsOverTheLoadStillRunning) {
    auto* web = MakeImage(Url("pics/a.png"));
    Frame(); // the first load starts
    web->URL(Url("pics/b.png"));
    // Both loads report a result, although the first one's picture is never shown.
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back()->width, 5); // only the new picture is shown
    for (auto& t : shown)
        EXPECT_NE(t->width, 3);
    EXPECT_TRUE(WebCache::ShareInstance()->IsCached(Url("pics/a.png"))); // the old one is still kept
}

// Runs once with and once without an error texture, each on its own address, because the first
// round ends with a good copy of its picture in the cache.
TEST_F(WebImageTest, AFileThatCannotBeReadIsDeletedAndTheNetworkAskedNextTime) {
    auto* cache = WebCache::ShareInstance();
    for (bool withErrorTex : {true, false}) {
        SCOPED_TRACE(withErrorTex);
        results.clear();
        shown.clear();
        std::string address = Url(withErrorTex ? "pics/a.png" : "pics/b.png");
        // The bytes begin with the PNG signature but no valid chunk follows, so the file counts as
        // cached yet cannot be decoded.
        ASSERT_TRUE(cache->CacheBytes(address, "\x89PNG\r\n\x1a\n truncated"));
        MakeImage(address, withErrorTex);
        ASSERT_TRUE(RunUntil([&] { return results.size() == 1; }));
        EXPECT_TRUE(results[0].error);
        EXPECT_FALSE(cache->IsCached(address));
        // Without an error texture the placeholder stays the last one shown.
        EXPECT_EQ(shown.back(), withErrorTex ? errorTex : placeHolder);
        // The bad file is gone, so this second image has to download the picture, which is then
        // cached again.
        MakeImage(address, withErrorTex);
        ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }));
        EXPECT_FALSE(results[1].error);
        EXPECT_TRUE(cache->IsCached(address));
    }
}

// Four loads with different ends: a 404, a page that is not a picture, a good picture, and a
// refused connection. Three of them must report an error.
TEST_F(WebImageTest, EveryOutcomeIsReported) {
    server.Put("pics/notapicture.png", "<html>oops</html>");
    MakeImage(Url("pics/missing.png"));
    MakeImage(Url("pics/notapicture.png"), false);
    // No '.' anywhere after the first character: shown, not kept, and still reported.
    std::string plain = "http://localhost:" + std::to_string(server.Port()) + "/pics/plain";
    MakeImage(plain);
    MakeImage("http://127.0.0.1:" + std::to_string(contenttest::ClosedPort()) + "/x.png");
    ASSERT_TRUE(RunUntil([&] { return results.size() == 4; }));
    int errors = 0;
    // The loads may finish in any order, so results are told apart by address and not by position.
    for (auto& r : results) {
        if (r.address == plain) {
            EXPECT_FALSE(r.error);
        } else {
            EXPECT_TRUE(r.error) << r.address;
            errors++;
        }
    }
    EXPECT_EQ(errors, 3);
    // Neither a picture from an address without a dot nor bytes that failed to decode may stay in
    // the cache.
    EXPECT_FALSE(WebCache::ShareInstance()->IsCached(plain));
    EXPECT_FALSE(WebCache::ShareInstance()->IsCached(Url("pics/notapicture.png")));
}

} // namespace
