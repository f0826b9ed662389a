// The table's dressing: the background follows the selected item without letting an abandoned
// city load replace it, the home picture follows the status, the theme tint and the thumbnail card.
#include "GameTestSupport.h"

#include "app/PlayerServiceHooks.h"
#include "meta/TaskCityMgr.h"
#include "shop/ShopItemArt.h"
#include "shop/ShopItemBackground.h"
#include "table/CardArt.h"
#include "table/GameBackGround.h"
#include "table/GameTheme.h"
#include "table/StartThumbnailCard.h"

#include <algorithm>

using gametest::GameTest;

namespace {

// ManualBackground stands in for a city's picture load and finishes when a test sets done, which
// lets a test choose the order of selecting, aborting and finishing. DressingTest hands these
// requests out through the request source and keeps them in a list, next to a list of the cities
// whose art was released. GameBackGround reacts to the ChangeTheme message sent by Select, and a
// finished load is picked up over the next frames. The theme and thumbnail tests build their own
// small objects and read back colours, grades and sprite names. Hooks and singletons outlive a
// test, so what is set here for one test is put back where the next could meet it.
class ManualBackground : public GameBackGround::BackgroundRequest {
public:
    bool IsDone() const override { return done; }
    std::shared_ptr<engine::Texture> Texture() const override { return texture; }
    // Records the call and nothing more: done can still be set afterwards, which is how a load
    // that finishes after its abort is played out.
    void Abort() override { aborted = true; }
    bool done = false;
    bool aborted = false;
    std::shared_ptr<engine::Texture> texture;
};

class DressingTest : public GameTest {
protected:
    // The art and request hooks go in before the background component exists, so its first look at
    // the selected item already meets the test's pictures.
    void SetUp() override {
        GameTest::SetUp();
        PlayerServiceHooks::Get().cityCount = [] { return 3; };
        ShopItemArt::Get().defaultBackground = [this] { return builtIn; };
        ShopItemArt::Get().clearCityBackground = [this](int city) { cleared.push_back(city); };
        // The request is shared between the component and the requests list, so a test can still
        // steer and inspect it after the component has dropped it. Each texture is a new object,
        // so comparing pointers tells which load is showing.
        GameBackGround::SetRequestSource([this](ShopItemBackground& item) {
            auto r = std::make_shared<ManualBackground>();
            r->texture = engine::Texture::Solid(8, 8, {0, 0, 1, 1}, "city" + std::to_string(item.index));
            requests.push_back(r);
            return r;
        });
        Enter();
        auto* object = engine::SceneObject::Create("Background");
        raw = object->AddComponent<engine::RawImage>();
        auto* home = engine::SceneObject::Create("Home", object);
        homeImage = home->AddComponent<engine::Image>();
        bg = object->AddComponent<GameBackGround>();
        // The images are wired before the first Frame, which lets the component start with both in
        // place.
        bg->m_RawImageBG = raw;
        bg->m_homeImageBg = homeImage;
        Frame();
    }
    void TearDown() override {
        // The source captures this fixture, so it is removed before the fixture goes away.
        GameBackGround::SetRequestSource(nullptr);
        GameTest::TearDown();
    }
    // Unselects all backgrounds first so that exactly one is selected when ChangeTheme is handled.
    // The index is a position in the shop's list and must lie inside it; 0 is the built-in
    // picture, the cities follow.
    void Select(int index) {
        auto* data = DataManager::S();
        data->UnselectAllShopItems(ShopItem::ItemType::Background);
        data->GetAllShopBackgrounds()[static_cast<size_t>(index)]->status(ShopItem::ItemStatus::Selected);
        Kestrel::EventSystem::S()->Send(Kestrel::ePropertyMessage::ChangeTheme);
    }

    engine::SpritePtr builtIn = engine::Sprite::Create(engine::Texture::Solid(4, 4, {0, 1, 0, 1}, "builtin"));
    std::vector<int> cleared;
    std::vector<std::shared_ptr<ManualBackground>> requests;
    engine::RawImage* raw = nullptr;
    engine::Image* homeImage = nullptr;
    GameBackGround* bg = nullptr;
};

} // namespace

TEST_F(DressingTest, ABackgroundPickedWhileACityLoadsKeepsTheBuiltInPicture) {
    Select(2); // a city background: the built-in picture at once, the city's when loaded
    EXPECT_EQ(raw->texture(), builtIn->GetTexture());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(bg->Loading());

    Select(0); // back to the built-in one before the city's picture arrived
    EXPECT_TRUE(requests[0]->aborted);
    // Shop item 2 is city 1, because the built-in background takes position 0.
    EXPECT_EQ(cleared, (std::vector<int>{1})) << "the city's art is released";
    // The late finish: the aborted request now reports done with a valid texture, and the next
    // frames must not pick it up.
    requests[0]->done = true;
    Frames(3);
    EXPECT_EQ(raw->texture(), builtIn->GetTexture()) << "the abandoned load never replaces the picture";
    EXPECT_EQ(requests.size(), 1u) << "the built-in background loads nothing";

    // The same item again: no reload.
    Select(0);
    EXPECT_EQ(requests.size(), 1u);

    // A city whose load finishes shows its picture.
    Select(3);
    ASSERT_EQ(requests.size(), 2u);
    requests[1]->done = true;
    Frames(2);
    EXPECT_EQ(raw->texture(), requests[1]->texture);
    EXPECT_FALSE(bg->Loading());
}

TEST_F(DressingTest, TheHomePictureShowsExactlyWhileNoGameIsOn) {
    GameMgr* mgr = GameMgr::S();
    mgr->StartGame(eGameDealType::Play);
    EXPECT_FALSE(homeImage->Owner().ActiveSelf());
    // The picture comes back as soon as the status changes; no frame is run in between.
    mgr->EnterMainMenu(false);
    EXPECT_TRUE(homeImage->Owner().ActiveSelf());
}

TEST_F(DressingTest, ThemeTintTakesTheLaterColourOfATheme) {
    auto* object = engine::SceneObject::Create("Bar");
    auto* image = object->AddComponent<engine::Image>();
    auto* theme = object->AddComponent<GameTheme>();
    using T = Jv::CityInfo::Theme;
    // Blue is listed twice. The later entry wins, so the expected green is 0.4 * 255 = 102 and the
    // expected blue 0.6 * 255 = 153.
    theme->themeColor = {{T::Blue, {0, 0, 1, 1}}, {T::Red, {1, 0, 0, 1}}, {T::Blue, {0.2f, 0.4f, 0.6f, 1}}};
    theme->m_themeImages = {image};
    Jv::CityInfo blue;
    blue.theme = T::Blue;
    // Set before the first Frame, so the tint is applied as the component starts, without a
    // message. The later changes of city send RefreshCity to be noticed.
    TaskCityMgr::S()->SetDisplayedCity(blue);
    Frame();
    EXPECT_NEAR(image->color().g, 102 / 255.f, 1e-6);
    EXPECT_NEAR(image->color().b, 153 / 255.f, 1e-6);

    // A theme missing from the map leaves the images as they are.
    Jv::CityInfo purple;
    purple.theme = T::Purple;
    TaskCityMgr::S()->SetDisplayedCity(purple);
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RefreshCity);
    // Still the 153 of the blue theme: an unknown theme is neither an error nor a reset to white.
    EXPECT_NEAR(image->color().b, 153 / 255.f, 1e-6);
    Jv::CityInfo red;
    red.theme = T::Red;
    TaskCityMgr::S()->SetDisplayedCity(red);
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RefreshCity);
    EXPECT_EQ(image->color().r, 1.f);
    // The displayed city lives in a singleton, so it is set back to an empty one for the tests
    // that follow.
    TaskCityMgr::S()->SetDisplayedCity(Jv::CityInfo{});
}

TEST_F(DressingTest, TheThumbnailCardDrawsTheCurrentGradeOfTheCard) {
    std::vector<std::string> asked;
    // The resolver notes the sprite names asked for. It holds a reference to the local list, so it
    // has to be removed before this test returns.
    CardArt::SetResolver([&](const std::string& name) {
        asked.push_back(name);
        return engine::Sprite::Create(engine::Texture::Solid(2, 2, {1, 1, 1, 1}, name));
    });
    auto* object = engine::SceneObject::Create("Thumb");
    auto* card = object->AddComponent<StartThumbnailCard>();
    auto* number = engine::SceneObject::Create("Number", object)->AddComponent<engine::Image>();
    card->m_imageNumber = number;
    card->m_imageSuit[0] = engine::SceneObject::Create("Corner", object)->AddComponent<engine::Image>();
    card->m_imageSuit[1] = engine::SceneObject::Create("Centre", object)->AddComponent<engine::Image>();
    card->m_imageCardFrontBG = object->AddComponent<engine::Image>();
    // The grade is asked for rank 11 while the card below is drawn with 10: the thumbnail counts
    // ranks from 0, the data from 1.
    int grade = DataManager::S()->GetCardCurrentGrade(11, ConstData::eCardSuit::Club);
    // A grade of -1 means the player's current grade; any real grade, such as the 5 below, is
    // shown as given.
    card->RefreshCardSprite(StartThumbnailCard::Suit::Club, 10, -1);
    EXPECT_EQ(card->ShownGrade(), grade);
    EXPECT_EQ(number->color().r, 0.f) << "clubs are black";
    EXPECT_NE(std::find(asked.begin(), asked.end(), "card_front_g" + std::to_string(grade)), asked.end());
    card->RefreshCardSprite(StartThumbnailCard::Suit::Heart, 0, 5);
    EXPECT_EQ(card->ShownGrade(), 5);
    EXPECT_EQ(number->color().r, 1.f);
    CardArt::SetResolver(nullptr);
}
