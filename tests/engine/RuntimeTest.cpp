// The engine core: life-cycle hooks, handles, find, templates, scenes, routines and delayed calls.
#include "TestSupport.h"

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using engine::Component;
using engine::Handle;
using engine::Runtime;
using engine::SceneObject;
using testsupport::RuntimeTest;

namespace {

// Where probes write their hooks. It is set only while an EngineCore test runs and points at that
// fixture's vector, so it must be cleared before the fixture goes away.
std::vector<std::string>* g_events = nullptr;

// Records each life-cycle hook as "tag:hook", so a test can check the order across several
// objects. Updates are only counted: noting them would bury the other hooks, and checks on
// events.back() would fail.
class Probe : public Component {
public:
    std::string tag = "p";
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { ++updates; }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Note("quit"); }
    int updates = 0;

private:
    void Note(const char* what) {
        if (g_events) g_events->push_back(tag + ":" + what);
    }
};

// Throws on every update, to show what the frame does with an exception from a hook.
class Thrower : public Component {
public:
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

// Collects the probes' events. The pointer stays set through the base TearDown, since hooks may
// still run there and the vector is still alive, and is cleared only afterwards.
class EngineCore : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        g_events = &events;
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        g_events = nullptr;
    }
    std::vector<std::string> events;
};

} // namespace

TEST_F(EngineCore, HooksRunInOrderAndFollowActivation) {
    auto* parent = SceneObject::Create("parent");
    auto* child = SceneObject::Create("child", parent);
    auto* probe = child->AddComponent<Probe>();
    // Both hooks have run by the time AddComponent returns. Start has not: it waits for the first
    // frame.
    EXPECT_THAT(events, ::testing::ElementsAre("p:create", "p:enable"));

    Frame();
    Frame();
    EXPECT_EQ(probe->updates, 2);
    // Start is still the last event after two frames, so the second frame did not add another
    // hook.
    EXPECT_EQ(events.back(), "p:start");

    parent->SetActive(false);
    // The change reaches the child inside SetActive, with no frame in between.
    EXPECT_EQ(events.back(), "p:disable");
    Frame();
    EXPECT_EQ(probe->updates, 2) << "no update while the parent is inactive";
    parent->SetActive(true);
    EXPECT_EQ(events.back(), "p:enable");

    World().SetApplicationPaused(true);
    World().SetApplicationPaused(false);
    EXPECT_THAT(std::vector<std::string>(events.end() - 2, events.end()),
                ::testing::ElementsAre("p:pause", "p:resume"));

    // Made before the destruction, because afterwards the raw probe pointer must not be used,
    // while the handle can still be asked.
    Handle<Probe> handle(probe);
    SceneObject::Destroy(parent);
    // Destroying the parent takes the child with it, and the hooks run within the call, disable
    // before destroy.
    EXPECT_THAT(std::vector<std::string>(events.end() - 2, events.end()),
                ::testing::ElementsAre("p:disable", "p:destroy"));
    EXPECT_FALSE(handle) << "a handle reports its destroyed target";
    Frame();
    EXPECT_EQ(World().Find("child"), nullptr);
}

TEST_F(EngineCore, InactiveObjectCreatesOnFirstActivation) {
    auto* obj = SceneObject::Create("o");
    // Switched off before the component is added, so that even OnCreate is held back until the
    // activation.
    obj->SetActive(false);
    obj->AddComponent<Probe>();
    EXPECT_TRUE(events.empty());
    obj->SetActive(true);
    EXPECT_THAT(events, ::testing::ElementsAre("p:create", "p:enable"));
}

TEST_F(EngineCore, TemplatesAreBuiltWholeBeforeHooksRun) {
    // The builder only runs at Instantiate. Hooks wait until it has returned, so the tags set
    // after AddComponent are already in place when create is noted.
    engine::Templates::Register("probe_tpl", [](SceneObject& root) {
        auto* p = root.AddComponent<Probe>();
        p->tag = "configured"; // set after AddComponent: hooks must see it
        SceneObject::Create("inner", &root)->AddComponent<Probe>()->tag = "inner";
    });
    auto* parent = SceneObject::Create("holder");
    auto* copy = engine::Templates::Instantiate("probe_tpl", parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), parent);
    // Each component gets create and enable together, the root before its child; it is not all
    // creates first and then all enables.
    EXPECT_THAT(events, ::testing::ElementsAre("configured:create", "configured:enable", "inner:create",
                                               "inner:enable"));
    // The copy carries the template's name, which makes it reachable by path.
    EXPECT_EQ(World().Find("holder/probe_tpl/inner"), copy->FindChild("inner"));
    EXPECT_EQ(engine::Templates::Instantiate("missing"), nullptr);
}

TEST_F(EngineCore, FindByNameSkipsInactiveObjects) {
    auto* a = SceneObject::Create("A");
    auto* b = SceneObject::Create("B", a);
    SceneObject::Create("C", b);
    EXPECT_EQ(World().Find("B"), b);
    EXPECT_EQ(World().Find("A/B/C"), b->FindChild("C"));
    EXPECT_EQ(a->FindByPath("B/C"), b->FindChild("C"));
    b->SetActive(false);
    EXPECT_EQ(World().Find("B"), nullptr);
    EXPECT_EQ(a->FindChild("B"), b) << "a direct child lookup finds inactive children";
    // The path is built from the parents' names and does not depend on being active.
    EXPECT_EQ(b->Path(), "A/B");
}

TEST_F(EngineCore, SceneLoadKeepsOnlyKeptObjects) {
    engine::Scenes::Register("one",
                             [] { SceneObject::Create("scene-object")->AddComponent<Probe>()->tag = "s"; });
    World().LoadScene("one");
    // Made after the load, so the next load is the one that it has to survive.
    auto* kept = SceneObject::Create("kept");
    kept->KeepAcrossLoads();
    SceneObject::Create("child", kept);
    EXPECT_NE(World().Find("scene-object"), nullptr);

    bool done = false;
    auto op = World().LoadSceneAsync("one", [&] { done = true; });
    // The asynchronous load has not finished when the call returns; the next frame completes it
    // and calls the callback.
    EXPECT_FALSE(op->IsDone());
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(done);
    // Only the root was marked, yet its child survives with it.
    EXPECT_NE(World().Find("kept/child"), nullptr);
    EXPECT_THAT(events, ::testing::Contains("s:destroy"));
    EXPECT_EQ(World().ActiveSceneName(), "one");
    EXPECT_FALSE(World().LoadScene("nope"));
}

TEST_F(EngineCore, ClocksFollowTheTimeScaleAndTheInjectedSource) {
    // Quarters are exact in binary, so the sums can be compared without a tolerance.
    Frame(0.25);
    Frame(0.25);
    EXPECT_DOUBLE_EQ(engine::Time::RealTime(), 0.5);
    EXPECT_DOUBLE_EQ(engine::Time::GameTime(), 0.5);
    engine::Time::SetTimeScale(0);
    // With the scale at 0 the game clock stays at 0.5, while the real clock goes on to 0.5 + 2 =
    // 2.5.
    Frame(2.0);
    EXPECT_DOUBLE_EQ(engine::Time::GameTime(), 0.5);
    EXPECT_DOUBLE_EQ(engine::Time::RealTime(), 2.5);
    EXPECT_DOUBLE_EQ(engine::Time::DeltaTime(), 0.0);
    EXPECT_DOUBLE_EQ(engine::Time::UnscaledDeltaTime(), 2.0);
    engine::Time::SetTimeScale(2);
    Frame(0.25);
    // 0.25 real seconds at scale 2 add 0.5 to the game clock's 0.5.
    EXPECT_DOUBLE_EQ(engine::Time::GameTime(), 1.0);
    EXPECT_EQ(engine::Time::FrameCount(), 4);
}

TEST_F(EngineCore, ExceptionsInHooksAreLoggedAndDoNotStopTheFrame) {
    testsupport::LogCapture log;
    // The thrower is created first, so the good probe comes after the exception in the frame and
    // its update proves that the loop went on.
    SceneObject::Create("bad")->AddComponent<Thrower>();
    auto* probe = SceneObject::Create("good")->AddComponent<Probe>();
    Frame();
    EXPECT_EQ(probe->updates, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "boom"));
}

namespace {
// A coroutine given a reference keeps only the reference, so the caller's vector must outlive the
// routine. The same holds for the routines below.
engine::Routine Inner(std::vector<std::string>& out) {
    out.push_back("inner-start");
    co_await engine::WaitSeconds(1.0);
    out.push_back("inner-end");
}
engine::Routine Outer(std::vector<std::string>& out) {
    out.push_back("outer-start");
    co_await engine::NextFrame();
    out.push_back("after-frame");
    co_await Inner(out);
    out.push_back("after-inner");
    co_await engine::WaitRealSeconds(1.0);
    out.push_back("outer-end");
}
// The wait comes first, so the exception is thrown inside a frame and not inside StartRoutine.
engine::Routine Failing(std::vector<std::string>& out) {
    co_await engine::NextFrame();
    throw std::runtime_error("routine failure");
    out.push_back("unreachable");
}
// Counts before it waits, so starting the routine already adds one tick.
engine::Routine Forever(int& ticks) {
    while (true) {
        ++ticks;
        co_await engine::NextFrame();
    }
}
} // namespace

TEST_F(EngineCore, RoutinesWaitOnGameTimeRealTimeFramesAndNestedRoutines) {
    std::vector<std::string> out;
    auto* probe = SceneObject::Create("r")->AddComponent<Probe>();
    auto handle = probe->StartRoutine(Outer(out));
    EXPECT_THAT(out, ::testing::ElementsAre("outer-start")) << "runs at once to its first wait";
    Frame(0.1);
    // One frame ends the wait and also enters Inner up to its own wait: awaiting a nested routine
    // costs no extra frame.
    EXPECT_THAT(out, ::testing::ElementsAre("outer-start", "after-frame", "inner-start"));
    engine::Time::SetTimeScale(0);
    Frame(5.0);
    EXPECT_EQ(out.size(), 3u) << "game-time waits stop with the time scale";
    engine::Time::SetTimeScale(1);
    Frame(1.0);
    // The full second of game time ends Inner, and Outer goes on in the same frame up to its
    // real-time wait.
    EXPECT_THAT(
        out, ::testing::ElementsAre("outer-start", "after-frame", "inner-start", "inner-end", "after-inner"));
    engine::Time::SetTimeScale(0);
    Frame(1.0);
    EXPECT_EQ(out.back(), "outer-end") << "real-time waits go on while the scale is 0";
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(EngineCore, RoutinesStopByHandleOnDeactivationAndOnFailure) {
    testsupport::LogCapture log;
    int ticks = 0;
    auto* obj = SceneObject::Create("r");
    auto* probe = obj->AddComponent<Probe>();
    auto handle = probe->StartRoutine(Forever(ticks));
    Frames(3);
    // One tick at the start and one for each of the 3 frames.
    EXPECT_EQ(ticks, 4);
    handle.Stop();
    Frames(2);
    EXPECT_EQ(ticks, 4);

    probe->StartRoutine(Forever(ticks));
    obj->SetActive(false);
    obj->SetActive(true);
    Frames(2);
    // The new routine ticked once on starting, 4 + 1 = 5, and was stopped before any frame.
    // Activating the object again does not resume it.
    EXPECT_EQ(ticks, 5) << "deactivating the object stops its routines";

    std::vector<std::string> out;
    auto failing = probe->StartRoutine(Failing(out));
    Frames(2);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "routine failure"));
    // Stopped, deactivated and failed routines all leave the running list.
    EXPECT_EQ(World().RunningRoutineCount(), 0u);
}

TEST_F(EngineCore, DelayedCallsByNameAndCancelAllByName) {
    auto* probe = SceneObject::Create("i")->AddComponent<Probe>();
    int a = 0, b = 0;
    probe->DefineMethod("A", [&] { ++a; });
    probe->DefineMethod("B", [&] { ++b; });
    probe->Invoke("A", 1.0);
    probe->Invoke("A", 2.0);
    probe->InvokeRepeating("B", 0.5, 0.5);
    EXPECT_TRUE(probe->IsInvoking("A"));
    Frame(1.0);
    EXPECT_EQ(a, 1);
    // B was due at 0.5 and again at 1.0, but one long frame calls it only once. The two frames of
    // 0.5 that follow bring it to 3.
    EXPECT_EQ(b, 1);
    // Drops the call still waiting for 2.0. The clock reaches 2.0 below and a stays at 1.
    probe->CancelInvoke("A");
    EXPECT_FALSE(probe->IsInvoking("A"));
    Frame(0.5);
    Frame(0.5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    // Without a name every pending call is cancelled, the repeating one included.
    probe->CancelInvoke();
    Frame(1.0);
    EXPECT_EQ(b, 3);
    std::string got;
    probe->DefineMessage("Echo", [&](const std::string& s) { got = s; });
    EXPECT_TRUE(probe->Owner().SendMessage("Echo", "hello"));
    EXPECT_EQ(got, "hello");
    // The result tells whether a handler of that name was found.
    EXPECT_FALSE(probe->Owner().SendMessage("Nobody"));
}

TEST_F(EngineCore, QuitReachesEveryComponentThenTearsDown) {
    SceneObject::Create("q")->AddComponent<Probe>();
    World().Quit();
    // There is no start in the list because no frame has run. Quit is heard before anything is
    // disabled or destroyed.
    EXPECT_THAT(events, ::testing::ElementsAre("p:create", "p:enable", "p:quit", "p:disable", "p:destroy"));
    EXPECT_TRUE(World().Roots().empty());
}

TEST_F(EngineCore, TransformComposesThroughParents) {
    auto* parent = SceneObject::Create("p");
    parent->SetLocalPosition({10, 0});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalRotation(90);
    auto* child = SceneObject::Create("c", parent);
    child->SetLocalPosition({1, 0});
    auto world = child->Position();
    // The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2), then moved by (10,
    // 0) to (10, 2). Another order of steps would give another point.
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    // Setting a world position runs the steps backwards: (0, 0) less (10, 0) is (-10, 0), turned
    // back (0, 10), unscaled (0, 5) as the local position.
    child->SetPosition({0, 0});
    auto back = child->Position();
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->Position().x, 0, 1e-4);
}
