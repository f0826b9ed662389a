// World objects: box colliders under a touch (with the object's scale and turn), the topmost hit.
#include "engine/World.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class WorldTest : public testsupport::RuntimeTest {};

TEST_F(WorldTest, BoxCollidersAnswerPointQueries) {
    auto* table = SceneObject::Create("Table");
    table->SetLocalScale({0.5f, 0.5f, 1});
    auto* card = SceneObject::Create("Card", table);
    card->SetLocalPosition({2, 0, 0});
    auto* box = card->AddComponent<BoxCollider2D>();
    box->size({0.88f, 1.3f});
    box->offset({0, 0.03f});
    // the card sits at world x 1 and is half size: 0.44 x 0.65
    EXPECT_TRUE(box->OverlapPoint({1.2f, 0.3f}));
    EXPECT_FALSE(box->OverlapPoint({1.3f, 0}));
    Rect b = box->Bounds();
    EXPECT_NEAR(b.width, 0.44f, 1e-5);
    EXPECT_NEAR(b.height, 0.65f, 1e-5);
    card->SetLocalRotation(90); // turned: now wide
    EXPECT_TRUE(box->OverlapPoint({1.3f, 0}));

    // overlapping cards: the one drawn on top answers first; disabled colliders never answer
    card->SetLocalRotation(0);
    auto* upper = SceneObject::Create("Upper", table);
    upper->SetLocalPosition({2, 0.2f, 0});
    upper->AddComponent<SpriteRenderer>()->sortingOrder(5);
    upper->AddComponent<BoxCollider2D>()->size({0.88f, 0.41f});
    card->AddComponent<SpriteRenderer>()->sortingOrder(1);
    EXPECT_EQ(&Physics2D::OverlapPoint({1, 0.1f})->Owner(), upper);
    EXPECT_EQ(Physics2D::OverlapPointAll({1, 0.1f}).size(), 2u);
    upper->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(&Physics2D::OverlapPoint({1, 0.1f})->Owner(), card);
    EXPECT_TRUE(box->Intersects(*upper->GetComponent<BoxCollider2D>()));
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);

    // a touch on the screen reaches the card through the camera
    Screen::Reset();
    auto* cam = SceneObject::Create("Main Camera")->AddComponent<Camera>();
    Vec3 screen = cam->WorldToScreenPoint({1, 0, 0});
    Vec3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_EQ(&Physics2D::OverlapPoint(back.XY())->Owner(), card);
}

} // namespace
