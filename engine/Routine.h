#pragma once
// Resumable routines: C++20 coroutines advanced once per frame by the runtime.
//
//   engine::Routine Blink(...) {
//       co_await engine::WaitSeconds(0.5);      // game time
//       co_await engine::WaitRealSeconds(1.0);  // real time
//       co_await engine::NextFrame();
//       co_await request;                        // any AsyncOperation
//       co_await OtherRoutine();                 // nested, runs to its end first
//   }
//
// A routine started with Component::StartRoutine runs at once up to its first wait, then the
// runtime resumes it in the frame its wait is over. It stops when it ends, when stopped through
// its handle, or when its component is destroyed or its object deactivated. An exception inside
// a routine is logged and ends the whole routine; it never reaches the frame loop.
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

// Something that finishes later: a scene load, a bundle request, a web request...
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    virtual float Progress() const { return IsDone() ? 1.f : 0.f; }
};

// A request that its owner completes by hand.
class ManualOperation : public AsyncOperation {
public:
    bool IsDone() const override { return m_done; }
    float Progress() const override { return m_done ? 1.f : m_progress; }
    void SetProgress(float p) { m_progress = p; }
    void Complete() { m_done = true; }

private:
    bool m_done = false;
    float m_progress = 0;
};

struct RoutineState;

class Routine {
public:
    struct promise_type {
        std::function<bool()> wait; // empty: ready to resume
        std::coroutine_handle<> continuation;
        RoutineState* state = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(m_handle); }
    Handle Release() {
        Handle h = m_handle;
        m_handle = nullptr;
        return h;
    }

    // Awaiting a routine runs it as a nested step of the caller.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle m_handle;
};

// Awaitable built from a condition checked once per frame.
struct WaitCondition {
    std::function<bool()> ready;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = ready; }
    void await_resume() const noexcept {}
};

WaitCondition WaitSeconds(double seconds);     // game time
WaitCondition WaitRealSeconds(double seconds); // real time
WaitCondition NextFrame();
WaitCondition WaitUntil(std::function<bool()> condition);
WaitCondition WaitDone(std::shared_ptr<AsyncOperation> op);

struct RoutineState {
    Routine::Handle root;
    std::coroutine_handle<> current; // innermost running routine
    Routine::promise_type* currentPromise = nullptr;
    bool stopped = false;
    bool running = false;
    bool failed = false;
    const void* owner = nullptr; // component that started it, if any
    ~RoutineState();
};

// A handle to a started routine: reports whether it still runs, and stops it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : m_state(std::move(s)) {}
    bool IsRunning() const;
    void Stop();

private:
    std::weak_ptr<RoutineState> m_state;
};

} // namespace engine
