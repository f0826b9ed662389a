/*
 * Keeps one linked list of listeners per message id and calls them directly from SendId. The list
 * is walked in place, not copied, so listeners may register or unregister during a dispatch. Nodes
 * own their successor and refer only weakly to their predecessor, which avoids ownership cycles.
 */
#include "framework/EventSystem.h"

#include "framework/Log.h"

namespace Kestrel {

bool EventSystem::ListenerWrap::Contains(const OnEvent& fun) const {
    for (auto n = m_head; n; n = n->next)
        if (n->listener == fun) return true;
    return false;
}

bool EventSystem::ListenerWrap::Add(const OnEvent& fun) {
    // Stays true after the last listener is removed, so Fire, and with it SendId, then still
    // returns true although nobody was called.
    m_created = true;
    if (Contains(fun)) return false;
    auto node = std::make_shared<Node>();
    node->listener = fun;
    // The weak tail yields null when the list is empty, and the new node becomes the head.
    if (auto tail = m_tail.lock()) {
        tail->next = node;
        node->prev = tail;
    } else {
        m_head = node;
    }
    m_tail = node;
    return true;
}

void EventSystem::ListenerWrap::Remove(const OnEvent& fun) {
    for (auto n = m_head; n; n = n->next) {
        if (!(n->listener == fun)) continue;
        auto prev = n->prev.lock();
        if (prev) {
            prev->next = n->next;
        } else {
            m_head = n->next;
        }
        if (n->next) {
            n->next->prev = prev;
        } else {
            m_tail = prev;
        }
        // The node keeps its forward link, so a dispatch standing on it carries on past it.
        n->prev.reset();
        n->linked = false;
        return;
    }
}

size_t EventSystem::ListenerWrap::Count() const {
    size_t count = 0;
    for (auto n = m_head; n; n = n->next)
        ++count;
    return count;
}

bool EventSystem::ListenerWrap::Fire(int key, const ObjectArray& param) {
    if (!m_created) return false;
    auto node = m_head;
    while (node) {
        // The local shared pointer keeps the node alive even if its listener unregisters itself
        // here.
        node->listener(key, param);
        // Go on from the node's current successor: a listener appended meanwhile is called in this
        // dispatch, and one unlinked meanwhile is stepped over through its kept forward link.
        node = node->next;
        // Several nodes in a row can be gone: if A removes itself and then B, A still points to B,
        // and the loop moves on to C.
        while (node && !node->linked)
            node = node->next;
    }
    return true;
}

bool EventSystem::RegisterId(int key, const OnEvent& fun) {
    auto& wrap = m_AllListenerMap[key];
    if (!wrap.Add(fun)) {
        engine::Log::Warning("EventSystem", std::string("Already Register Same Event:") + MessageName(key));
        return false;
    }
    return true;
}

void EventSystem::UnRegisterId(int key, const OnEvent& fun) {
    // Uses find rather than the index operator, so an unknown id leaves no entry behind.
    auto it = m_AllListenerMap.find(key);
    if (it != m_AllListenerMap.end()) it->second.Remove(fun);
}

bool EventSystem::SendId(int key, const ObjectArray& param) {
    auto it = m_AllListenerMap.find(key);
    if (it == m_AllListenerMap.end()) return false;
    // A listener may register a new id meanwhile: unordered_map keeps its elements in place when
    // it grows.
    return it->second.Fire(key, param);
}

size_t EventSystem::ListenerCount(int key) const {
    auto it = m_AllListenerMap.find(key);
    return it == m_AllListenerMap.end() ? 0 : it->second.Count();
}

} // namespace Kestrel
