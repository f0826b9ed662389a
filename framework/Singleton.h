#pragma once
// Plain and component singletons.
//
// TSingleton<T>::S() creates T on first use and keeps it for the whole process.
// TMonoSingleton<T>::S() finds T in the scene, else creates it at the path named by
// T::kSingletonAttribute (kept across scene loads), else on a new object "Singleton of T".
// Once the application quits nothing is created any more and a missing one reads as null.
#include "engine/Object.h"
#include "engine/Runtime.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace Kestrel {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() {}
};

template <class T> class TSingleton : public ISingleton {
public:
    static T* S() {
        if (T* t = s_instance.load(std::memory_order_acquire)) return t;
        std::lock_guard<std::recursive_mutex> lock(s_lock);
        if (T* t = s_instance.load(std::memory_order_relaxed)) return t;
        s_owner = std::make_unique<T>();
        T* t = s_owner.get();
        s_instance.store(t, std::memory_order_release); // stored before the hook runs
        t->OnSingletonInit();
        return t;
    }

private:
    static inline std::atomic<T*> s_instance{nullptr};
    static inline std::unique_ptr<T> s_owner;
    static inline std::recursive_mutex s_lock;
};

// The object path at which a component singleton is created.
struct TMonoSingletonAttribute {
    const char* m_AbsolutePath;
    constexpr const char* AbsolutePath() const { return m_AbsolutePath; }
};

class ObjectPathHelper {
public:
    // Resolves a slash-separated path from the scene top; with build, creates what is missing
    // (and marks a created top object kept across scene loads when dontDestroy).
    static engine::SceneObject* FindObject(engine::SceneObject* root, std::string_view path, bool build,
                                           bool dontDestroy);
};

class MonoSingleton : public engine::Component {
public:
    // The process-wide application-quit flag; set when the application quits, never cleared.
    static inline bool isApplicationQuit = false;

    template <class T> static T* CreateMonoSingleton();
    template <class T> static T* CreateComponentOnObject(std::string_view path, bool dontDestroy);
    static std::string SimpleTypeName(const std::type_info& type);
};

template <class T> class TMonoSingleton : public MonoSingleton, public ISingleton {
public:
    static T* S() {
        if (T* t = s_instance.Get()) return t;
        std::lock_guard<std::recursive_mutex> lock(s_lock);
        if (T* t = s_instance.Get()) return t;
        T* created = CreateMonoSingleton<T>();
        s_instance = engine::Handle<T>(created);
        return created;
    }
    // The live instance, without creating one.
    static T* Peek() { return s_instance.Get(); }

    // Destroys the singleton's object now and forgets the instance.
    virtual void Reset() {
        engine::SceneObject::Destroy(&Owner());
        s_instance.Reset();
    }

private:
    static inline engine::Handle<T> s_instance;
    static inline std::recursive_mutex s_lock;
};

template <class T> T* MonoSingleton::CreateMonoSingleton() {
    if (isApplicationQuit) return nullptr;
    T* instance = engine::Runtime::Get().FindComponent<T>();
    if (!instance) {
        if constexpr (requires { T::kSingletonAttribute; }) {
            instance = CreateComponentOnObject<T>(T::kSingletonAttribute.AbsolutePath(), true);
        } else {
            auto* object = engine::SceneObject::Create("Singleton of " + SimpleTypeName(typeid(T)));
            object->KeepAcrossLoads();
            instance = object->AddComponent<T>();
        }
    }
    // A singleton made here is ready at once, even while a scene or template is being built.
    if (instance && instance->Owner().IsKeptAcrossLoads())
        engine::Runtime::Get().RefreshNow(&instance->Owner());
    if (instance) instance->OnSingletonInit();
    return instance;
}

template <class T> T* MonoSingleton::CreateComponentOnObject(std::string_view path, bool dontDestroy) {
    engine::SceneObject* object = ObjectPathHelper::FindObject(nullptr, path, true, dontDestroy);
    if (!object) {
        object = engine::SceneObject::Create("Singleton of " + SimpleTypeName(typeid(T)));
        if (dontDestroy) object->KeepAcrossLoads();
    }
    return object->AddComponent<T>();
}

} // namespace Kestrel
