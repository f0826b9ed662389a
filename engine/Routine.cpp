/*
 * Links nested coroutines into a chain in which RoutineState names the innermost one to resume.
 * Awaiting a child moves that position down, and the child's end moves it back to the parent. The
 * wait helpers build conditions that are stored on the awaiting promise and polled by the runtime.
 */
#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <exception>

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far is destroyed first, as overwriting the handle would leak it.
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = m_handle.promise();
    child.continuation = parent;
    // The child shares the parent's state, so its own waits and any exception act on the whole
    // chain.
    child.state = parent.promise().state;
    parent.promise().wait = nullptr;
    if (child.state) {
        child.state->current = m_handle;
        child.state->currentPromise = &child;
    }
    return m_handle; // run the child now, up to its first wait
}

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A finished child hands control to its parent. After a failure, or at the root, current
    // becomes null instead, which IsRunning reads as ended; the frame itself stays suspended until
    // its owner destroys it.
    if (p.continuation && p.state && !p.state->failed) {
        auto parent = Routine::Handle::from_address(p.continuation.address());
        p.state->current = parent;
        p.state->currentPromise = &parent.promise();
        parent.promise().wait = nullptr;
        return p.continuation;
    }
    if (p.state) {
        p.state->current = nullptr;
        p.state->currentPromise = nullptr;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    std::string trace = Log::TraceOf(nullptr, "routine");
    try {
        // Rethrows the exception being handled, so that its type can be examined here.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
        trace = Log::TraceOf(&e, "routine");
    } catch (...) {
    }
    Log::Exception("routine", "routine stopped by an exception: " + what, trace);
    // This runs before final_suspend, so the flag is already set when FinalAwaiter decides whether
    // to resume the parent.
    if (state) state->failed = true;
}

RoutineState::~RoutineState() {
    if (root) root.destroy();
}

WaitCondition WaitSeconds(double seconds) {
    // The deadline is fixed when the function is called, not when the result is awaited.
    double end = Time::GameTime() + seconds;
    return {[end] { return Time::GameTime() >= end; }};
}

WaitCondition WaitRealSeconds(double seconds) {
    double end = Time::RealTime() + seconds;
    return {[end] { return Time::RealTime() >= end; }};
}

WaitCondition NextFrame() {
    int64_t frame = Time::FrameCount();
    return {[frame] { return Time::FrameCount() > frame; }};
}

WaitCondition WaitUntil(std::function<bool()> condition) {
    return {std::move(condition)};
}

WaitCondition WaitDone(std::shared_ptr<AsyncOperation> op) {
    // A null operation counts as done.
    return {[op] { return !op || op->IsDone(); }};
}

bool RoutineHandle::IsRunning() const {
    auto s = m_state.lock();
    return s && !s->stopped && !s->failed && s->current;
}

void RoutineHandle::Stop() {
    // Only marks the routine; the runtime frees the frame once it is not executing.
    if (auto s = m_state.lock()) s->stopped = true;
}

} // namespace engine
