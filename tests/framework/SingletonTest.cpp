// Plain and component singletons, the object paths and the quit flag.
#include "TestSupport.h"

#include "framework/Singleton.h"
#include "framework/Timer.h"

using testsupport::RuntimeTest;

namespace {

// Checks how singletons come into being, through one plain type and two component types, one of
// them with an object path. S() returns the live instance, else one found in the scene, else
// builds an object for it, unless the application is quitting. The init hook counts its calls, so
// a test can tell a reused instance from one initialised twice.
struct Counted : Kestrel::TSingleton<Counted> {
    int inits = 0;
    Counted* seenInHook = nullptr;
    void OnSingletonInit() override {
        ++inits;
        seenInHook = S();
    }
};

class PathLess : public Kestrel::TMonoSingleton<PathLess> {
public:
    int inits = 0;
    void OnSingletonInit() override { ++inits; }
};

class WithPath : public Kestrel::TMonoSingleton<WithPath> {
public:
    static constexpr Kestrel::TMonoSingletonAttribute kSingletonAttribute{"[Game]/WithPath"};
};

using Singletons = RuntimeTest;

} // namespace

TEST(PlainSingleton, CreatedOnceAndStoredBeforeItsHook) {
    Counted* a = Counted::S();
    Counted* b = Counted::S();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->inits, 1);
    // The hook calls S() itself. The instance must be stored before the hook runs, or that inner
    // call would find none and start creating another.
    EXPECT_EQ(a->seenInHook, a);
}

TEST_F(Singletons, ComponentWithPathCreatesKeptTopObjectAndReusesIt) {
    auto* timer = Kestrel::Timer::S();
    ASSERT_NE(timer, nullptr);
    auto* tools = World().Find("[Tools]");
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->IsKeptAcrossLoads());
    EXPECT_EQ(&timer->Owner(), tools->FindChild("Timer"));
    EXPECT_EQ(Kestrel::Timer::S(), timer);

    // Made before the first WithPath::S(), so the first part of the path exists and only the
    // WithPath child has to be built.
    auto* game = engine::SceneObject::Create("[Game]");
    auto* with = WithPath::S();
    EXPECT_EQ(with->Owner().Parent(), game) << "an existing top object is reused";
    EXPECT_FALSE(game->IsKeptAcrossLoads()) << "only a top object created here is kept";
}

TEST_F(Singletons, ComponentWithoutPathGetsAnObjectOfItsOwn) {
    auto* s = PathLess::S();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Owner().Name(), "Singleton of PathLess");
    EXPECT_TRUE(s->Owner().IsKeptAcrossLoads());
    EXPECT_EQ(s->inits, 1);
}

TEST_F(Singletons, FoundInTheSceneIsUsedAndInitialisedOnce) {
    auto* placed = engine::SceneObject::Create("placed")->AddComponent<PathLess>();
    EXPECT_EQ(PathLess::S(), placed);
    EXPECT_EQ(PathLess::S(), placed);
    EXPECT_EQ(placed->inits, 1);
    // A destroyed component must not be handed out from the stored instance, so the next S() makes
    // a new object with the default name.
    engine::SceneObject::Destroy(&placed->Owner());
    auto* next = PathLess::S();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, placed);
    EXPECT_EQ(next->Owner().Name(), "Singleton of PathLess");
}

TEST_F(Singletons, NothingIsCreatedOnceTheApplicationQuits) {
    auto* s = PathLess::S();
    Kestrel::MonoSingleton::isApplicationQuit = true;
    EXPECT_EQ(PathLess::S(), s) << "a live instance is still returned";
    // Drops the live instance while the quit flag is set. S() then has nothing to return and must
    // not build a replacement, which the search by name confirms.
    s->Reset();
    EXPECT_EQ(PathLess::S(), nullptr);
    EXPECT_EQ(World().Find("Singleton of PathLess"), nullptr);
}

TEST_F(Singletons, TimerQuitSetsTheQuitFlag) {
    Kestrel::Timer::S();
    World().Quit();
    EXPECT_TRUE(Kestrel::MonoSingleton::isApplicationQuit);
}

TEST_F(Singletons, ObjectPathHelper) {
    using Kestrel::ObjectPathHelper;
    // The third argument allows missing objects to be built and the fourth keeps them across scene
    // loads. An empty path gives null even when building is allowed.
    EXPECT_EQ(ObjectPathHelper::FindObject(nullptr, "", true, true), nullptr);
    EXPECT_EQ(ObjectPathHelper::FindObject(nullptr, "a/b", false, false), nullptr);
    auto* built = ObjectPathHelper::FindObject(nullptr, "a/b/c", true, false);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->Path(), "a/b/c");
    EXPECT_FALSE(built->IsKeptAcrossLoads());
    EXPECT_EQ(ObjectPathHelper::FindObject(nullptr, "a/b/c", false, false), built);
}
