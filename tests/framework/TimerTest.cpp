// The timer: due rule, clocks, repeats, cancel, ids, ordering of the clocks and the heap.
#include "TestSupport.h"

#include "framework/BinaryHeap.h"
#include "framework/Timer.h"

#include <gmock/gmock.h>

using Kestrel::Timer;
using testsupport::RuntimeTest;

namespace {

class TimerTest : public RuntimeTest {
protected:
    // The base SetUp runs first so that Timer::S() is read only once the test runtime is prepared.
    void SetUp() override {
        RuntimeTest::SetUp();
        timer = Timer::S();
    }
    Timer* timer = nullptr;
    std::vector<std::string> fired;
    // The callback holds its own copy of the name, as it runs in a later frame when the argument
    // is gone. It gets the run number, counted from 1, so the first run of "g" is noted as "g1".
    Kestrel::Run<int> Note(const std::string& name) {
        return [this, name](int n) { fired.push_back(name + std::to_string(n)); };
    }
};

} // namespace

TEST_F(TimerTest, StrictDueRuleAndTheTwoClocks) {
    timer->Post2Scale(Note("g"), 0);
    timer->Post2Really(Note("r"), 0);
    // A delay of 0 makes the due time equal to the clock at posting. The frame moves both clocks
    // 0.1 s past it, so both items fire, and the game-time item comes second although it was
    // posted first.
    Frame(0.1);
    EXPECT_THAT(fired, ::testing::ElementsAre("r1", "g1")) << "real-time items fire before game-time ones";

    fired.clear();
    engine::Time::SetTimeScale(0);
    timer->Post2Scale(Note("g"), 0);
    timer->Post2Really(Note("r"), 0);
    // With scale 0 the game clock stays equal to the due time of "g", and equal is not past, so no
    // number of frames fires it. The real-time item fires once.
    Frames(3);
    EXPECT_THAT(fired, ::testing::ElementsAre("r1")) << "game time stands still at scale 0";
    // The waiting item was held, not dropped: the first frame in which game time moves again fires
    // it.
    engine::Time::SetTimeScale(1);
    Frame();
    EXPECT_THAT(fired, ::testing::ElementsAre("r1", "g1"));

    fired.clear();
    timer->Post2Scale(Note("exact"), 0.5);
    Frame(0.5); // the clock reaches the due time exactly: not strictly past
    EXPECT_TRUE(fired.empty());
    Frame(0.01);
    EXPECT_THAT(fired, ::testing::ElementsAre("exact1"));
}

TEST_F(TimerTest, ItemPostedFromACallbackNeverFiresInThatStep) {
    // The inner item is due at the clock of the step that is still running, so the strict
    // comparison holds it back until the next frame. Without that, a callback that reposts itself
    // with delay 0 could keep one step going for ever.
    timer->Post2Scale([&](int) { timer->Post2Scale(Note("inner"), 0); }, 0);
    Frame();
    EXPECT_TRUE(fired.empty());
    Frame();
    EXPECT_THAT(fired, ::testing::ElementsAre("inner1"));
}

TEST_F(TimerTest, RepeatCounts) {
    struct Case {
        int repeat;
        int expected;
    };
    // Repeat 0 and 1 both mean a single run, and 3 means three. Each frame of 1.01 s passes the 1
    // s period once, so six frames leave spare ones in which a run too many would show up in
    // counts.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
        std::vector<int> counts;
        timer->Post2Scale([&](int n) { counts.push_back(n); }, 1.0, c.repeat);
        Frames(6, 1.01);
        ASSERT_EQ(static_cast<int>(counts.size()), c.expected) << "repeat " << c.repeat;
        for (int i = 0; i < c.expected; ++i)
            EXPECT_EQ(counts[static_cast<size_t>(i)], i + 1);
    }
    int forever = 0;
    // A repeat of -1 has no end, so the returned id is the way to stop it from outside.
    int id = timer->Post2Scale([&](int) { ++forever; }, 1.0, -1);
    Frames(10, 1.01);
    EXPECT_EQ(forever, 10) << "once per period until cancelled";
    timer->Cancel(id);
    Frames(3, 1.01);
    EXPECT_EQ(forever, 10);
}

TEST_F(TimerTest, RepeatsArePostedFromTheFiringFramesClockAndDrift) {
    std::vector<double> at;
    // The next due time is the clock of the firing frame plus the period. Due at 1.0 it fires at
    // 1.02, so the next run is due at 2.02, not 2.0, and the lateness of each frame adds up.
    timer->Post2Scale([&](int) { at.push_back(engine::Time::GameTime()); }, 1.0, 3);
    Frame(1.02);
    Frame(1.0);  // due 2.02: not yet at 2.02
    Frame(0.03); // 2.05
    Frame(1.0);  // 3.05: due 3.05, waits
    Frame(0.01); // 3.06
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 1.02, 1e-9);
    EXPECT_NEAR(at[1], 2.05, 1e-9);
    EXPECT_NEAR(at[2], 3.06, 1e-9);
}

TEST_F(TimerTest, CancelIsTrueUntilTheItemIsRecycled) {
    // The delay of 5 s keeps the item from coming due, so only the cancel can take it out of the
    // heap.
    int id = timer->Post2Scale(Note("x"), 5.0);
    EXPECT_TRUE(timer->Cancel(id));
    EXPECT_TRUE(timer->Cancel(id)) << "still waiting in its heap";
    Frame(); // a cancelled item at the top is recycled whatever its due time
    // Once the item is recycled its id is unknown, and Cancel answers as it does for an id that
    // was never given out.
    EXPECT_FALSE(timer->Cancel(id));
    EXPECT_FALSE(timer->Cancel(999999));
    EXPECT_TRUE(fired.empty());
}

TEST_F(TimerTest, CancelInsideItsOwnCallbackStopsTheRepeat) {
    // The id is declared before the post because the lambda reads it by reference when it runs,
    // and by then Post2Scale has returned and stored it.
    int id = 0;
    int calls = 0;
    id = timer->Post2Scale(
        [&](int) {
            ++calls;
            timer->Cancel(id);
        },
        0.1, -1);
    // Each frame of 0.2 s passes the 0.1 s period, so a repeat that ignored the cancel would reach
    // five calls.
    Frames(5, 0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer->Cancel(id)) << "recycled right after the callback";
}

TEST_F(TimerTest, IdsIncreaseAndRecycledItemsGetNewIds) {
    int a = timer->Post2Scale(Note("a"), 0);
    int b = timer->Post2Scale(Note("b"), 0);
    EXPECT_EQ(b, a + 1);
    Frame();
    size_t pooled = static_cast<size_t>(Kestrel::ObjectPool<Timer::TimeItem>::S()->currentCount());
    // The bound is "at least", as the pool may hold other items besides the two that just fired.
    EXPECT_GE(pooled, 2u);
    int c = timer->Post2Scale(Note("c"), 0);
    // A reused item gets the next id and not its old one, so a caller still holding a or b cannot
    // cancel c by mistake.
    EXPECT_EQ(c, b + 1);
    EXPECT_EQ(static_cast<size_t>(Kestrel::ObjectPool<Timer::TimeItem>::S()->currentCount()), pooled - 1)
        << "the new post reuses a pooled item";
}

TEST_F(TimerTest, EqualDueTimesFireInTheSameStep) {
    timer->Post2Scale(Note("a"), 1.0);
    timer->Post2Scale(Note("b"), 1.0);
    Frame(1.5);
    // The heap promises no order between equal due times, so the check accepts either.
    EXPECT_THAT(fired, ::testing::UnorderedElementsAre("a1", "b1"));
}

TEST_F(TimerTest, FailingCallbackIsRecycledAndTheStepGoesOn) {
    testsupport::LogCapture log;
    // The endless repeat shows that an exception ends the item for good: it is logged, the item is
    // not posted again and its id no longer finds anything.
    int id = timer->Post2Scale([](int) { throw std::runtime_error("callback broke"); }, 0, -1);
    timer->Post2Scale(Note("after"), 0);
    Frame();
    EXPECT_THAT(fired, ::testing::ElementsAre("after1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "callback broke"));
    EXPECT_FALSE(timer->Cancel(id)) << "its id was released";
    EXPECT_EQ(Timer::TimeItem::GetTimeItemByID(id), nullptr);
}

TEST_F(TimerTest, DueTimesKeepPrecisionAfterHoursOfPlay) {
    // At 36000 s neighbouring float values lie about 0.004 s apart, more than the 0.001 s delay.
    // In double the item is due at 36000.001, so 36000.0005 is too early and 36000.0011 is past
    // it.
    Frame(10 * 3600.0); // ten hours in
    std::vector<double> at;
    timer->Post2Scale([&](int) { at.push_back(engine::Time::GameTime()); }, 0.001);
    Frame(0.0005);
    EXPECT_TRUE(at.empty()) << "a single-precision clock could not tell these apart";
    Frame(0.0006);
    EXPECT_EQ(at.size(), 1u);
}

TEST(BinaryHeapTest, GrowthAndOrder) {
    struct El : Kestrel::IBinaryHeapElement {
        double s;
        int idx = 0;
        explicit El(double v) : s(v) {}
        double sortScore() const override { return s; }
        // The heap tells an element its slot through this call, and the last line of the test
        // reads it back.
        void heapIndex(int i) override { idx = i; }
    };
    Kestrel::BinaryHeap<std::shared_ptr<El>> heap(10, Kestrel::eBinaryHeapSortMode::kMin);
    // Falling scores make each new element the smallest so far, so it has to rise all the way to
    // the top.
    for (int i = 9; i >= 1; --i)
        heap.Insert(std::make_shared<El>(i));
    EXPECT_EQ(heap.Capacity(), 10u) << "10 slots hold 9 elements";
    heap.Insert(std::make_shared<El>(0));
    EXPECT_EQ(heap.Capacity(), 16u);
    std::vector<size_t> sizes;
    for (int i = 0; i < 160; ++i) {
        size_t before = heap.Capacity();
        heap.Insert(std::make_shared<El>(100 + i));
        if (heap.Capacity() != before) sizes.push_back(heap.Capacity());
    }
    // Each size is the old one times 1.6, rounded to the nearest whole number: 16 gives 25.6, so
    // 26, then 41.6, so 42. The 170 elements need 171 slots, so growth stops there.
    EXPECT_THAT(sizes, ::testing::ElementsAre(26, 42, 67, 107, 171));
    double last = -1;
    // Pop gives null on an empty heap, which ends the loop. That is also why Insert refuses a null
    // element.
    while (auto top = heap.Pop()) {
        EXPECT_GE(top->s, last);
        last = top->s;
    }
    EXPECT_EQ(heap.Top(), nullptr);
    EXPECT_THROW(heap.Insert(nullptr), std::invalid_argument);

    Kestrel::BinaryHeap<std::shared_ptr<El>> maxHeap(4, Kestrel::eBinaryHeapSortMode::kMax);
    for (double v : {3.0, 7.0, 1.0, 5.0})
        maxHeap.Insert(std::make_shared<El>(v));
    EXPECT_EQ(maxHeap.Pop()->s, 7.0);
    EXPECT_EQ(maxHeap.Pop()->s, 5.0);
    // The top sits in slot 1. Slot 0 holds no element, which is why 10 slots take 9.
    EXPECT_EQ(maxHeap.Top()->idx, 1);
}
