// The event bus: registration, dispatch order, changes during dispatch and the Send result.
#include "TestSupport.h"

#include "framework/EventSystem.h"

#include <gmock/gmock.h>

using Kestrel::eGameMessage;
using Kestrel::eUICommonMessage;
using Kestrel::EventSystem;
using Kestrel::ObjectArray;
using Kestrel::OnEvent;

namespace {

// Writes one entry per call as name, message id and number of parameters, so a whole dispatch can
// be compared as a list of strings. The bus keeps a pointer to the listener, which must stay in
// place while registered.
struct Listener {
    Listener(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    std::vector<std::string>* log;
    std::string name;
    // Optional action run from inside the dispatch, after the entry is logged. Tests use it to
    // change the registrations while the bus is still sending.
    std::function<void()> during;
    void Handle(int key, const ObjectArray& param) {
        log->push_back(name + ":" + std::to_string(key) + ":" + std::to_string(param.size()));
        if (during) during();
    }
    // Builds a new OnEvent each time. Two of them match when object and method are the same, so
    // nothing has to be stored for unregistering.
    OnEvent Fn() { return OnEvent(this, &Listener::Handle); }
};

// Each test uses ids of its own so listeners of other tests never interfere.
class Bus : public ::testing::Test {
protected:
    // One bus serves the whole process and outlives each test, whereas the listeners are locals of
    // the test bodies.
    EventSystem& bus = *EventSystem::S();
    std::vector<std::string> log;
    void TearDown() override { bus.OnCacheReset(); }
};

} // namespace

TEST_F(Bus, DuplicateRegisterIsRefusedWithAWarning) {
    testsupport::LogCapture capture;
    Listener a{&log, "a"};
    EXPECT_TRUE(bus.Register(eUICommonMessage::RefreshCoins, a.Fn()));
    // Built separately from the first registration but for the same object and method, so it
    // counts as a duplicate. The refusal leaves the first entry alone, and the send calls it once.
    EXPECT_FALSE(bus.Register(eUICommonMessage::RefreshCoins, OnEvent(&a, &Listener::Handle)));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Already Register Same Event:RefreshCoins"));
    bus.Send(eUICommonMessage::RefreshCoins);
    EXPECT_THAT(log, ::testing::ElementsAre("a:1007:0"));
}

TEST_F(Bus, SameMethodOnTwoObjectsIsCalledInRegistrationOrder) {
    Listener a{&log, "a"}, b{&log, "b"};
    bus.Register(eGameMessage::Move, b.Fn());
    bus.Register(eGameMessage::Move, a.Fn());
    // Listeners run in the order they were added, not by name, so b comes first. The 1 at the end
    // of each entry is the single parameter.
    bus.Send(eGameMessage::Move, ObjectArray{12});
    EXPECT_THAT(log, ::testing::ElementsAre("b:1047:1", "a:1047:1"));
}

TEST_F(Bus, SendResultTellsWhetherAnyoneEverRegistered) {
    Listener a{&log, "a"};
    EXPECT_FALSE(bus.Send(eGameMessage::ChangeScore)) << "nobody ever registered";
    bus.Register(eGameMessage::ChangeScore, a.Fn());
    bus.UnRegister(eGameMessage::ChangeScore, OnEvent(&a, &Listener::Handle));
    // True only says that an entry for the id exists. It does not mean that anybody was called, as
    // the empty log shows.
    EXPECT_TRUE(bus.Send(eGameMessage::ChangeScore)) << "registered once, now empty";
    EXPECT_TRUE(log.empty());
    bus.UnRegister(eGameMessage::RefreshTime, a.Fn()); // no entry: silently nothing
}

// Dispatch works on the live list. In the first send, a drops out after its call and b removes c,
// which is then never reached. Only b remains for the second send, and the listener it adds still
// gets its turn.
TEST_F(Bus, ChangesDuringDispatch) {
    Listener a{&log, "a"}, b{&log, "b"}, c{&log, "c"}, late{&log, "late"};
    const auto id = eUICommonMessage::RefreshName;
    a.during = [&] { bus.UnRegister(id, a.Fn()); }; // removes itself
    b.during = [&] { bus.UnRegister(id, c.Fn()); }; // removes a later one before its turn
    bus.Register(id, a.Fn());
    bus.Register(id, b.Fn());
    bus.Register(id, c.Fn());
    bus.Send(id);
    EXPECT_THAT(log, ::testing::ElementsAre("a:1008:0", "b:1008:0"));
    log.clear();
    b.during = [&] { bus.Register(id, late.Fn()); }; // appended: called in the same dispatch
    bus.Send(id);
    EXPECT_THAT(log, ::testing::ElementsAre("b:1008:0", "late:1008:0"));
}

// Once a and b are gone, c slides from index 2 to index 0. A dispatch that simply went on to index
// 1 would miss it.
TEST_F(Bus, ListenerRemovingItselfAndItsSuccessorStillReachesTheRest) {
    Listener a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    const auto id = eUICommonMessage::RefreshDailyProcess;
    a.during = [&] {
        bus.UnRegister(id, a.Fn());
        bus.UnRegister(id, b.Fn());
    };
    bus.Register(id, a.Fn());
    bus.Register(id, b.Fn());
    bus.Register(id, c.Fn());
    bus.Send(id);
    EXPECT_THAT(log, ::testing::ElementsAre("a:1009:0", "c:1009:0"));
}

TEST_F(Bus, ParameterlessSendsShareOneEmptyArrayAndIndexingItFails) {
    // Stores the addresses of the arrays, not their contents, because the test is about identity:
    // both listeners must see the same shared object.
    const ObjectArray* seen[2] = {nullptr, nullptr};
    int n = 0;
    const auto id = eUICommonMessage::RefreshItemCount;
    // These lambdas have the same owner, so the number is what tells them apart. Were both treated
    // as equal, the second would be refused as a duplicate.
    bus.Register(id, OnEvent(this, 1, [&](int, const ObjectArray& p) { seen[n++] = &p; }));
    bus.Register(id, OnEvent(this, 2, [&](int, const ObjectArray& p) { seen[n++] = &p; }));
    bus.Send(id);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], &EventSystem::s_EmptyParam);
    bus.Register(eUICommonMessage::RefreshBagNew,
                 OnEvent(this, 3, [](int, const ObjectArray& p) { (void)std::any_cast<int>(p.at(0)); }));
    // The exception thrown by at(0) on the empty array passes through Send uncaught, so a faulty
    // listener is felt by the code that sends.
    EXPECT_THROW(bus.Send(eUICommonMessage::RefreshBagNew), std::out_of_range)
        << "the failure reaches the sender";
}

TEST_F(Bus, TheThreeEnumerationsShareOneSpaceWithoutOverlap) {
    EXPECT_STREQ(Kestrel::MessageName(1044), "END");
    EXPECT_STREQ(Kestrel::MessageName(1045), "BEGIN");
    EXPECT_STREQ(Kestrel::MessageName(1072), "ScreenSizeChanged");
    EXPECT_STREQ(Kestrel::MessageName(1083), "TriggerSoundByPause");
    Listener a{&log, "a"};
    // Registration by plain number and sending by enumerator meet at the same id, 1075.
    bus.Register(1075, a.Fn());
    bus.Send(Kestrel::ePropertyMessage::ChangeTheme);
    EXPECT_THAT(log, ::testing::ElementsAre("a:1075:0"));
}
