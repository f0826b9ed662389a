#pragma once
// Clocks of the frame loop. Every clock reads an injectable source, so tests control time exactly.
#include <cstdint>
#include <memory>

namespace engine {

// Monotonic seconds since some fixed point.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual double Now() = 0;
};

// The machine's steady clock.
class SteadyTimeSource : public TimeSource {
public:
    double Now() override;
};

// Time that moves only when told to: tests and scripted runs.
class ManualTimeSource : public TimeSource {
public:
    explicit ManualTimeSource(double start = 0) : m_now(start) {}
    double Now() override { return m_now; }
    void Advance(double seconds) { m_now += seconds; }
    void Set(double now) { m_now = now; }

private:
    double m_now;
};

// Moves by a fixed step each time it is read: a headless run of N frames at a steady rate.
class FixedStepTimeSource : public TimeSource {
public:
    explicit FixedStepTimeSource(double step) : m_step(step) {}
    double Now() override {
        double t = m_now;
        m_now += m_step;
        return t;
    }

private:
    double m_step;
    double m_now = 0;
};

// Calendar time: Unix seconds (UTC) and the local time zone's offset at a moment.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual double UnixNow() = 0;
    virtual int UtcOffsetSeconds(double unixSeconds) = 0;
};

class SystemWallClock : public WallClock {
public:
    double UnixNow() override;
    int UtcOffsetSeconds(double unixSeconds) override;
};

class ManualWallClock : public WallClock {
public:
    explicit ManualWallClock(double unixNow = 0, int offset = 0) : m_now(unixNow), m_offset(offset) {}
    double UnixNow() override { return m_now; }
    int UtcOffsetSeconds(double) override { return m_offset; }
    void Set(double unixNow) { m_now = unixNow; }
    void Advance(double seconds) { m_now += seconds; }
    void SetOffset(int offset) { m_offset = offset; }

private:
    double m_now;
    int m_offset;
};

// Read-only view of the current runtime's clocks, plus the time scale.
class Time {
public:
    static double GameTime();          // scaled seconds since start; stops while the scale is 0
    static double RealTime();          // unscaled seconds since start; always runs
    static double DeltaTime();         // scaled seconds of the last frame
    static double UnscaledDeltaTime(); // unscaled seconds of the last frame
    static double TimeScale();
    static void SetTimeScale(double scale);
    static int64_t FrameCount();

    static double UnixNow(); // calendar clock, UTC seconds
    static int UtcOffsetSeconds(double unixSeconds);
    static void SetWallClock(std::shared_ptr<WallClock> clock); // null restores the system clock
};

} // namespace engine
