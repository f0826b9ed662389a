#pragma once
// Shared test helpers: a fresh runtime on a manual clock, and a log capture.
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// The source tree (assets, fixtures): SOLITAIRE_SOURCE_DIR when the runner sets it, else the
// tree the test programs were built from, so a program run by hand finds the same files.
std::string SourceDir();

// Gives every test a fresh world whose clock moves only when the test says so.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Advances the clock by dt and runs one frame.
    void Frame(double dt = 1.0 / 60.0);
    void Frames(int n, double dt = 1.0 / 60.0);
    engine::ManualTimeSource& Clock() { return *m_clock; }
    engine::Runtime& World() { return engine::Runtime::Get(); }

private:
    engine::ManualTimeSource* m_clock = nullptr;
};

// Records every log line while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<engine::LogRecord>& Records() const { return m_records; }
    bool Contains(engine::LogLevel level, const std::string& text) const;
    size_t Count(engine::LogLevel level) const;

private:
    int m_sink;
    std::vector<engine::LogRecord> m_records;
};

} // namespace testsupport
