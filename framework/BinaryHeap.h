/*
 * Keeps a priority queue in a flat array. Insert sifts a new element up from the end; Pop takes
 * the root and sifts the last element down from slot 1. The sort mode decides whether the lowest
 * or the highest score comes out first. Order is restored only by these two calls, so a score must
 * not change while its element is in the heap.
 */
#pragma once
// A binary heap over elements that know their sort score and are told their slot.
// Slot 0 is never used; the root is slot 1; the children of slot i are 2i and 2i+1.
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Kestrel {

class IBinaryHeapElement {
public:
    virtual ~IBinaryHeapElement() = default;
    virtual double sortScore() const = 0;
    virtual void heapIndex(int index) = 0;
};

enum class eBinaryHeapSortMode { kMin = 0, kMax = 1 };

// E is a pointer-like type (shared_ptr) to an IBinaryHeapElement.
template <class E> class BinaryHeap {
public:
    static constexpr size_t kMaxSlots = size_t(1) << 30;

    BinaryHeap(int minSize, eBinaryHeapSortMode mode) : m_SortMode(mode) {
        // At least two slots: the unused slot 0 and the root.
        m_Array.resize(static_cast<size_t>(minSize < 2 ? 2 : minSize));
    }

    int Count() const { return m_LastChildIndex; }
    size_t Capacity() const { return m_Array.size(); }

    void Insert(E element) {
        if (!element) throw std::invalid_argument("BinaryHeap Not Support Insert Null Object");
        // As slot 0 is unused, m_LastChildIndex is both the element count and the last used slot.
        size_t slot = static_cast<size_t>(m_LastChildIndex) + 1;
        if (slot == m_Array.size()) Grow();
        m_LastChildIndex = static_cast<int>(slot);
        PercolateUp(slot, std::move(element));
    }

    E Pop() {
        if (m_LastChildIndex < 1) return E{};
        E top = m_Array[1];
        size_t last = static_cast<size_t>(m_LastChildIndex);
        m_LastChildIndex--;
        // Skipped when the root was the only element; the next line then just empties slot 1. The
        // popped element is not told that it left and keeps its last index.
        if (m_LastChildIndex >= 1) PercolateDown(1, m_Array[last]);
        m_Array[last] = E{};
        return top;
    }

    E Top() const { return m_LastChildIndex < 1 ? E{} : m_Array[1]; }

    void Clear() {
        m_Array.assign(10, E{});
        m_LastChildIndex = 0;
    }

private:
    bool Before(const E& a, const E& b) const {
        // Both comparisons are strict, so equal scores do not swap and come out in no promised
        // order.
        return m_SortMode == eBinaryHeapSortMode::kMin ? a->sortScore() < b->sortScore()
                                                       : a->sortScore() > b->sortScore();
    }
    void Grow() {
        size_t length = m_Array.size();
        size_t bigger = static_cast<size_t>(std::nearbyint(static_cast<double>(length) * m_GrowthFactor));
        // The fixed step of 4 carries small arrays, where the factor adds little: 2 slots become
        // 6, while 10 become 16.
        size_t size = std::max(length + 4, bigger);
        if (size > kMaxSlots) throw std::length_error("BinaryHeap cannot grow beyond 2^30 slots");
        m_Array.resize(size);
    }
    void PercolateUp(size_t slot, E element) {
        // Parents slide down into the gap and the element is written once at the end. From slot 5
        // the path is 2, then 1.
        while (slot > 1 && Before(element, m_Array[slot / 2])) {
            m_Array[slot] = m_Array[slot / 2];
            m_Array[slot]->heapIndex(static_cast<int>(slot));
            slot /= 2;
        }
        element->heapIndex(static_cast<int>(slot));
        m_Array[slot] = std::move(element);
    }
    void PercolateDown(size_t slot, E element) {
        size_t count = static_cast<size_t>(m_LastChildIndex);
        while (slot * 2 <= count) {
            size_t child = slot * 2;
            // The bound matters during Pop: the slot after count still holds the element being
            // moved down, and it must not be compared as a child.
            if (child + 1 <= count && Before(m_Array[child + 1], m_Array[child])) child++;
            if (!Before(m_Array[child], element)) break;
            m_Array[slot] = m_Array[child];
            m_Array[slot]->heapIndex(static_cast<int>(slot));
            slot = child;
        }
        element->heapIndex(static_cast<int>(slot));
        m_Array[slot] = std::move(element);
    }

    std::vector<E> m_Array;
    double m_GrowthFactor = 1.6;
    int m_LastChildIndex = 0;
    eBinaryHeapSortMode m_SortMode;
};

} // namespace Kestrel
