#include "TestSupport.h"
#include "app/Boot.h"
#include "app/PlayerStorageMgr.h"

#include "framework/Singleton.h"
#include "native/NativeTestSupport.h"
#include "online/QoReward.h"

#include <cstdlib>

namespace testsupport {

std::string SourceDir() {
    if (const char* dir = std::getenv("SOLITAIRE_SOURCE_DIR"); dir && *dir) return dir;
    return SOLITAIRE_SOURCE_DIR_PATH;
}

void RuntimeTest::SetUp() {
    auto clock = std::make_unique<engine::ManualTimeSource>(0.0);
    m_clock = clock.get();
    engine::Runtime::Reset(std::move(clock));
    Kestrel::MonoSingleton::isApplicationQuit = false;
    // A new world is a new process: what the process keeps outside the world goes with the old
    // one (the native fronts' state: the platform's start-up, the receiver of native messages, the
    // fronts' events; the game server's reward held for this device; the player's cached keys,
    // which a new process holds at their defaults until it reads the store).
    nativetest::ResetNativeState();
    if (QoRewardMgr* reward = QoRewardMgr::Instance()) reward->Reset();
    *PlayerStorageMgr::S() = PlayerStorageMgr();
    Boot::ConnectFramework(); // the framework reads the player's settings as in the game
}

void RuntimeTest::TearDown() {
    engine::Runtime::Reset();
    Kestrel::MonoSingleton::isApplicationQuit = false;
}

void RuntimeTest::Frame(double dt) {
    m_clock->Advance(dt);
    engine::Runtime::Get().Step();
}

void RuntimeTest::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i)
        Frame(dt);
}

LogCapture::LogCapture() {
    m_sink = engine::Log::AddSink([this](const engine::LogRecord& r) { m_records.push_back(r); });
}

LogCapture::~LogCapture() {
    engine::Log::RemoveSink(m_sink);
}

bool LogCapture::Contains(engine::LogLevel level, const std::string& text) const {
    for (auto& r : m_records)
        if (r.level == level && r.message.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(engine::LogLevel level) const {
    size_t n = 0;
    for (auto& r : m_records)
        if (r.level == level) ++n;
    return n;
}

} // namespace testsupport
