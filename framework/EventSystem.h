#pragma once
// The application-wide publish/subscribe bus. Listeners register per message id and are called at
// once, in registration order, with the id and an array of boxed parameters.
#include "framework/CacheAble.h"
#include "framework/Messages.h"
#include "framework/Singleton.h"

#include <any>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Kestrel {

// The boxed parameters of a message, read by position.
using ObjectArray = std::vector<std::any>;

// The bus listener: a bound (target, method) pair. Two listeners are equal when both the target
// and the method are the same, so a fresh OnEvent for the same object and method matches.
class OnEvent {
public:
    using Fn = std::function<void(int key, const ObjectArray& param)>;

    OnEvent() = default;
    template <class C> OnEvent(C* target, void (C::*method)(int, const ObjectArray&)) : m_target(target) {
        SetIdentity(typeid(C), &method, sizeof(method));
        m_fn = [target, method](int key, const ObjectArray& param) { (target->*method)(key, param); };
    }
    // A listener identified by a target and a tag of the caller's choice.
    OnEvent(const void* target, int tag, Fn fn) : m_target(target), m_fn(std::move(fn)) {
        SetIdentity(typeid(void), &tag, sizeof(tag));
    }

    void operator()(int key, const ObjectArray& param) const {
        if (m_fn) m_fn(key, param);
    }
    bool operator==(const OnEvent& o) const { return m_target == o.m_target && m_method == o.m_method; }
    explicit operator bool() const { return static_cast<bool>(m_fn); }

private:
    void SetIdentity(const std::type_info& type, const void* bytes, size_t size) {
        m_method.assign(type.name());
        m_method.push_back('#');
        m_method.append(static_cast<const char*>(bytes), size);
    }
    const void* m_target = nullptr;
    std::string m_method;
    Fn m_fn;
};

template <class E>
concept MessageKey = std::is_enum_v<E> || std::is_integral_v<E>;

class EventSystem : public TSingleton<EventSystem>, public ICacheAble {
public:
    class ListenerWrap {
    public:
        struct Node {
            OnEvent listener;
            std::shared_ptr<Node> next;
            std::weak_ptr<Node> prev;
            bool linked = true;
        };
        bool Add(const OnEvent& fun);
        bool Contains(const OnEvent& fun) const;
        void Remove(const OnEvent& fun);
        bool Fire(int key, const ObjectArray& param);
        size_t Count() const;

    private:
        std::shared_ptr<Node> m_head;
        std::weak_ptr<Node> m_tail;
        bool m_created = false;
    };

    template <MessageKey K> bool Register(K key, const OnEvent& fun) {
        return RegisterId(static_cast<int>(key), fun);
    }
    template <MessageKey K> void UnRegister(K key, const OnEvent& fun) {
        UnRegisterId(static_cast<int>(key), fun);
    }
    // Registers the listener when `on`, removes it otherwise (a component's start and end).
    template <MessageKey K> void Listen(K key, const OnEvent& fun, bool on) {
        if (on)
            RegisterId(static_cast<int>(key), fun);
        else
            UnRegisterId(static_cast<int>(key), fun);
    }
    template <MessageKey K> bool Send(K key) { return SendId(static_cast<int>(key), s_EmptyParam); }
    template <MessageKey K> bool Send(K key, const ObjectArray& param) {
        return SendId(static_cast<int>(key), param);
    }

    bool RegisterId(int key, const OnEvent& fun);
    void UnRegisterId(int key, const OnEvent& fun);
    bool SendId(int key, const ObjectArray& param);
    size_t ListenerCount(int key) const;

    void OnCacheReset() override { m_AllListenerMap.clear(); }
    bool cacheFlag() const override { return m_CacheFlag; }
    void cacheFlag(bool value) override { m_CacheFlag = value; }

    // The one shared array handed to listeners of a message sent without parameters.
    static inline const ObjectArray s_EmptyParam{};

    EventSystem() { m_AllListenerMap.reserve(50); }

private:
    bool m_CacheFlag = false;
    std::unordered_map<int, ListenerWrap> m_AllListenerMap;
};

} // namespace Kestrel
