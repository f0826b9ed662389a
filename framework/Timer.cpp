/*
 * Keeps delayed callbacks in two min-heaps ordered by due time, one for each clock. A posted item
 * comes from the pool, is registered under a new id and waits in its heap. OnUpdate reads both
 * clocks and runs what is due, then puts repeating items back and returns the others to the pool.
 * Cancelling only marks an item, so it keeps its heap place and its id until it comes to the top.
 */
#include "framework/Timer.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <exception>
#include <string>

namespace Kestrel {

using TimeItem = Timer::TimeItem;

std::shared_ptr<TimeItem> TimeItem::Allocate(Run<int> callback, double delay, int repeat) {
    auto item = ObjectPool<TimeItem>::S()->Allocate();
    item->Set(std::move(callback), delay, repeat);
    return item;
}

std::shared_ptr<TimeItem> TimeItem::GetTimeItemByID(int id) {
    auto it = s_TimeItemMap.find(id);
    return it == s_TimeItemMap.end() ? nullptr : it->second;
}

// Leaves m_IsEnable alone: a new item starts enabled, and OnCacheReset enables a recycled one
// again.
void TimeItem::Set(Run<int> callback, double delay, int repeat) {
    m_CallbackTick = 0;
    m_Callback = std::move(callback);
    m_DelayTime = delay;
    m_RepeatCount = repeat;
    m_ID = ++s_NextID;
    s_TimeItemMap[m_ID] = shared_from_this();
}

void TimeItem::OnTimeTick() {
    if (m_Callback) {
        ++m_CallbackTick;
        auto callback = m_Callback; // the callback may cancel its own item
        try {
            callback(m_CallbackTick);
        } catch (const std::exception& e) {
            engine::Log::Exception("Timer",
                                   "timer callback " + std::to_string(m_ID) + " failed: " + e.what());
            m_IsEnable = false;
        } catch (...) {
            engine::Log::Exception("Timer", "timer callback " + std::to_string(m_ID) + " failed");
            m_IsEnable = false;
        }
    }
    // A count of 3 fires three times, and 0 fires once just as 1 does. A negative count is not
    // reduced, so the item repeats until it is cancelled or its callback throws.
    if (m_RepeatCount > 0) --m_RepeatCount;
}

void TimeItem::Cancel() {
    if (m_IsEnable) {
        m_IsEnable = false;
        m_Callback = nullptr;
    }
}

void TimeItem::Recycle2Cache() {
    ObjectPool<TimeItem>::S()->Recycle(shared_from_this());
}

void TimeItem::OnCacheReset() {
    m_Callback = nullptr;
    m_CallbackTick = 0;
    m_HeapIndex = 0;
    m_IsEnable = true;
    // From here on the id is unknown, so a late Cancel with it returns false instead of hitting
    // the item's next use.
    if (m_ID >= 0) s_TimeItemMap.erase(m_ID);
    m_ID = -1;
}

Timer::Timer()
    : m_UnScaleTimeHeap(128, eBinaryHeapSortMode::kMin), m_ScaleTimeHeap(128, eBinaryHeapSortMode::kMin) {}

void Timer::OnSingletonInit() {
    m_UnScaleTimeHeap.Clear();
    m_ScaleTimeHeap.Clear();
    m_CurrentUnScaleTime = engine::Time::RealTime();
    m_CurrentScaleTime = engine::Time::GameTime();
}

int Timer::Post2Scale(Run<int> callback, double delay, int repeat) {
    auto item = TimeItem::Allocate(std::move(callback), delay, repeat);
    // The delay counts from the clock read at the last update, not from the moment of the call.
    item->sortScore(m_CurrentScaleTime + delay);
    m_ScaleTimeHeap.Insert(item);
    return item->id();
}

int Timer::Post2Really(Run<int> callback, double delay, int repeat) {
    auto item = TimeItem::Allocate(std::move(callback), delay, repeat);
    item->sortScore(m_CurrentUnScaleTime + delay);
    m_UnScaleTimeHeap.Insert(item);
    return item->id();
}

// Also returns true for an item that was already cancelled but still waits in its heap.
bool Timer::Cancel(int id) {
    auto item = TimeItem::GetTimeItemByID(id);
    if (!item) return false;
    item->Cancel();
    return true;
}

void Timer::OnUpdate() {
    m_CurrentUnScaleTime = engine::Time::RealTime();
    m_CurrentScaleTime = engine::Time::GameTime();
    StepHeap(m_UnScaleTimeHeap, m_CurrentUnScaleTime);
    StepHeap(m_ScaleTimeHeap, m_CurrentScaleTime);
}

void Timer::StepHeap(Heap& heap, double clock) {
    while (auto top = heap.Top()) {
        if (!top->isEnable()) {
            heap.Pop();
            top->Recycle2Cache();
            continue;
        }
        // An item due exactly at the clock waits for a later frame.
        if (!(top->sortScore() < clock)) break;
        // Popped before the callback runs, because the callback may post new items and so change
        // the top.
        heap.Pop();
        top->OnTimeTick();
        if (top->isEnable() && top->NeedRepeat()) {
            // Counted from this frame's clock: an item with delay 1 that was due at 5.0 and runs
            // at 5.3 is next due at 6.3. With delay 0 the score equals the clock, and the strict
            // comparison above holds it back until a later frame.
            top->sortScore(clock + top->DelayTime());
            heap.Insert(top);
        } else {
            top->Recycle2Cache();
        }
    }
}

void Timer::OnApplicationQuit() {
    MonoSingleton::isApplicationQuit = true;
}

} // namespace Kestrel
