// The card-face page of the shop in the booted game: each grade's tile holds the grade's own
// preview picture, and the purchase's new-card dialog plays its three sounds, timed from its start,
// before it closes.
#include "game/GameTestSupport.h"

#include "app/UIMgr.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/ui/UiTest.h"
#include "framework/SFXMgr.h"
#include "shop/ShopCardFaceList.h"
#include "shop/ShopPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Kestrel::eUIClassName;

namespace {

// Boots the game with the built art and silent clips, and keeps a log of sounds against a frame
// clock. OpenPage leads to the page, Step advances one frame and adds to the log, and Started
// looks names up in it.
class CardFacePage : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        RemoteDefaults();
        // Kept so that TearDown can put the directory back for the tests that run afterwards.
        m_streamingAssets = engine::Files::StreamingAssetsDir();
        // The art of the bundles the build made; every sound a silent clip of its own name.
        engine::Files::SetStreamingAssetsDir(std::string(SOLITAIRE_BINARY_DIR_PATH) + "/streaming-assets");
        // Each clip carries the name its table gives it, and that name is what Started later
        // compares with.
        SFXMgr::SetClipSource([](SFXMgr::Table table, int value) {
            return engine::AudioClip::Silent(SFXMgr::NameOf(table, value), 0.2);
        });
        engine::Audio::SetDevice(nullptr);
    }
    void TearDown() override {
        SFXMgr::SetClipSource(nullptr);
        engine::Files::SetStreamingAssetsDir(m_streamingAssets);
        GameTest::TearDown();
    }
    // Walks from a fresh scene to the card-face page and returns null as soon as a step fails: no
    // shop button, no open panel, no content, or no child with the page component.
    ShopCardFaceList* OpenPage(int coins) {
        Storage().totalWinCount(4);
        Storage().coin(coins);
        LoadGameScene();
        Frames(60);
        if (!engine::UiTest::TapButton("ButtonShop")) return nullptr;
        Frames(33);
        engine::SceneObject* o = UIMgr::Current()->GetOpenedUIPanelByName(eUIClassName::ShopPanel);
        auto* shop = o ? o->GetComponent<ShopPanel>() : nullptr;
        if (!shop || !shop->m_contentTransform) return nullptr;
        for (engine::SceneObject* child : shop->m_contentTransform->Children())
            if (auto* page = child->GetComponent<ShopCardFaceList>()) return page;
        return nullptr;
    }
    // When each of these sounds was first started, in seconds from the purchase (-1: never).
    std::vector<double> Started(const std::vector<std::string>& names) const {
        // The result is parallel to names. A sound that never started stays at -1, which is far
        // enough from the wanted times to fail the comparison.
        std::vector<double> at;
        for (const auto& n : names) {
            double t = -1;
            for (const auto& s : played)
                if (s.first == n) {
                    t = s.second;
                    break;
                }
            at.push_back(t);
        }
        return at;
    }
    // One frame, noting the sounds it started and when.
    void Step() {
        Frame();
        ++frameCount;
        auto* device = engine::Audio::Silent();
        if (!device) return;
        // Starts at seen, so a sound is logged once, with the time of the frame it began in: frame
        // 33 gives 33 / 60 = 0.55 seconds.
        for (size_t k = seen; k < device->played.size(); ++k)
            played.emplace_back(device->played[k].clip, frameCount / 60.0);
        seen = device->played.size();
    }

    std::string m_streamingAssets;
    std::vector<std::pair<std::string, double>> played;
    size_t seen = 0;
    int frameCount = 0;
};

} // namespace

TEST_F(CardFacePage, EachTileHoldsItsGradesOwnPreviewPicture) {
    ShopCardFaceList* page = OpenPage(0);
    ASSERT_NE(page, nullptr);
    // The number is padded to two digits, so grade 2 wants "g02_preview" and grade 22 wants
    // "g22_preview".
    for (int grade : {1, 2, 9, 22}) {
        engine::Image* preview = page->m_dicFrontIcon[grade].m_imageCardUnlockBack.Get();
        ASSERT_NE(preview, nullptr) << grade;
        ASSERT_NE(preview->sprite(), nullptr) << grade;
        char want[16];
        std::snprintf(want, sizeof want, "g%02d_preview", grade);
        EXPECT_EQ(preview->sprite()->Name(), want);
    }
}

TEST_F(CardFacePage, TheNewCardDialogPlaysItsThreeSoundsBeforeItCloses) {
    ShopCardFaceList* page = OpenPage(100);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonBuyCard"));
    // Waits with Frame and not Step, so these frames stay out of the clock and the log.
    for (int i = 0;
         i < 5 && !UIMgr::Current()->GetOpenedDialogByName(eUIClassName::CardFaceNewCardCommingDialog); ++i)
        Frame();
    ASSERT_NE(UIMgr::Current()->GetOpenedDialogByName(eUIClassName::CardFaceNewCardCommingDialog), nullptr);
    // Sounds already played, such as those of the taps, are skipped, and time 0 is the moment the
    // dialog was found open.
    seen = engine::Audio::Silent() ? engine::Audio::Silent()->played.size() : 0;
    frameCount = 0;
    int frames = 0;
    // The cap of 600 frames turns a dialog that never closes into a failed check instead of an
    // endless loop.
    while (frames < 60 * 10 &&
           UIMgr::Current()->GetOpenedDialogByName(eUIClassName::CardFaceNewCardCommingDialog)) {
        Step();
        ++frames;
    }
    EXPECT_EQ(UIMgr::Current()->GetOpenedDialogByName(eUIClassName::CardFaceNewCardCommingDialog), nullptr)
        << "the dialog ends by itself";
    const std::vector<double> at = Started({"GetCardFace", "UseMagicWand", "KnockSeal"});
    const double want[3] = {0.55, 1.8, 4.7};
    // The tolerance of 0.1 seconds is six frames to either side.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(at[static_cast<size_t>(i)], want[i], 0.1) << "sound " << i;
    EXPECT_GT(frames / 60.0, 4.7) << "the dialog lives through the last sound";
    // The one purchase put a single card of the 52 at grade 2.
    EXPECT_EQ(page->m_dicFrontIcon[2].m_textCount->text(), "1/52");
}
