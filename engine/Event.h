#pragma once
// Multicast event: handlers are called in the order they were added. Each handler is identified
// by its subscriber (usually the subscriber's this pointer) and a tag, so it can be removed again.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* subscriber, Handler handler, int tag = 0) {
        auto list = std::make_shared<std::vector<Entry>>(*m_entries);
        list->push_back({subscriber, tag, std::move(handler)});
        m_entries = std::move(list);
    }
    // Removes the first handler of that subscriber and tag; nothing when absent.
    void Remove(const void* subscriber, int tag = 0) {
        auto list = std::make_shared<std::vector<Entry>>(*m_entries);
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (it->subscriber == subscriber && it->tag == tag) {
                list->erase(it);
                break;
            }
        }
        m_entries = std::move(list);
    }
    // Removes, then adds: the handler is present exactly once.
    void Set(const void* subscriber, Handler handler, int tag = 0) {
        Remove(subscriber, tag);
        Add(subscriber, std::move(handler), tag);
    }
    bool Contains(const void* subscriber, int tag = 0) const {
        for (auto& e : *m_entries)
            if (e.subscriber == subscriber && e.tag == tag) return true;
        return false;
    }
    void Clear() { m_entries = std::make_shared<std::vector<Entry>>(); }
    bool Empty() const { return m_entries->empty(); }
    size_t Count() const { return m_entries->size(); }

    // Calls every handler present when the call began (changes during the call apply next time).
    void Invoke(Args... args) const {
        auto list = m_entries;
        for (auto& e : *list)
            if (e.handler) e.handler(args...);
    }

private:
    struct Entry {
        const void* subscriber;
        int tag;
        Handler handler;
    };
    std::shared_ptr<std::vector<Entry>> m_entries = std::make_shared<std::vector<Entry>>();
};

} // namespace engine
