#pragma once
// Delayed and repeating callbacks on game time (stops while the time scale is 0) and real time.
// Clocks and due times are doubles, so hours of play lose no precision.
#include "framework/BinaryHeap.h"
#include "framework/CacheAble.h"
#include "framework/Singleton.h"
#include "framework/TObjectPool.h"

#include <functional>
#include <memory>
#include <unordered_map>

namespace Kestrel {

// The one-argument callback; timer items call it with the 1-based count of firings.
template <class T> using Run = std::function<void(T)>;

class Timer : public TMonoSingleton<Timer> {
public:
    static constexpr TMonoSingletonAttribute kSingletonAttribute{"[Tools]/Timer"};

    class TimeItem : public IBinaryHeapElement,
                     public ICacheAble,
                     public std::enable_shared_from_this<TimeItem> {
    public:
        static std::shared_ptr<TimeItem> Allocate(Run<int> callback, double delay, int repeat);
        static std::shared_ptr<TimeItem> GetTimeItemByID(int id);
        static int LiveCount() { return static_cast<int>(s_TimeItemMap.size()); }

        void Set(Run<int> callback, double delay, int repeat);
        // Counts and calls the callback (a failure is logged); counts a repeat down.
        void OnTimeTick();
        bool NeedRepeat() const { return m_RepeatCount != 0; }
        void Cancel();
        double DelayTime() const { return m_DelayTime; }
        bool isEnable() const { return m_IsEnable; }
        void Recycle2Cache();
        int id() const { return m_ID; }
        int callbackTick() const { return m_CallbackTick; }
        void sortScore(double due) { m_SortScore = due; }

        double sortScore() const override { return m_SortScore; }
        void heapIndex(int index) override { m_HeapIndex = index; }
        void OnCacheReset() override;
        bool cacheFlag() const override { return m_IsCache; }
        void cacheFlag(bool value) override { m_IsCache = value; }

    private:
        static inline int s_NextID = 0;
        static inline std::unordered_map<int, std::shared_ptr<TimeItem>> s_TimeItemMap;

        double m_DelayTime = 0;
        bool m_IsEnable = true;
        int m_RepeatCount = 0;
        double m_SortScore = 0;
        Run<int> m_Callback;
        int m_CallbackTick = 0;
        int m_HeapIndex = 0;
        bool m_IsCache = false;
        int m_ID = -1;
    };

    Timer();

    int Post2Scale(Run<int> callback, double delay, int repeat = 1);
    int Post2Really(Run<int> callback, double delay, int repeat = 1);
    bool Cancel(int id);
    double currentScaleTime() const { return m_CurrentScaleTime; }
    double currentUnScaleTime() const { return m_CurrentUnScaleTime; }
    int PendingScaleCount() const { return m_ScaleTimeHeap.Count(); }
    int PendingUnScaleCount() const { return m_UnScaleTimeHeap.Count(); }

    void OnSingletonInit() override;
    void OnUpdate() override;
    void OnApplicationQuit() override;

private:
    using Heap = BinaryHeap<std::shared_ptr<TimeItem>>;
    void StepHeap(Heap& heap, double clock);

    Heap m_UnScaleTimeHeap;
    Heap m_ScaleTimeHeap;
    double m_CurrentUnScaleTime = -1;
    double m_CurrentScaleTime = -1;
};

} // namespace Kestrel
