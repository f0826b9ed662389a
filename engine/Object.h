#pragma once
// Scene objects and components.
//
// A scene object has a name, an active flag, a parent and children, a 2D transform and any number
// of components. The runtime owns every object; game code keeps Handle<T>, which reports a
// destroyed target as null instead of dangling.
#include "engine/Math.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsDestroyed() const { return m_destroyed; }
    uint64_t InstanceId() const { return m_instanceId; }

protected:
    friend class Runtime;
    friend class SceneObject;
    bool m_destroyed = false;

private:
    uint64_t m_instanceId;
};

// Weak reference to an object or component; Get() is null once the target is destroyed.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) m_ptr = std::shared_ptr<T>(target->shared_from_this(), target);
    }
    T* Get() const {
        auto p = m_ptr.lock();
        return (p && !p->IsDestroyed()) ? p.get() : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    void Reset() { m_ptr.reset(); }

private:
    std::weak_ptr<T> m_ptr;
};

class SceneObject;

class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& Owner() const { return *m_owner; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Life-cycle hooks.
    virtual void OnCreate() {}               // once, when first active
    virtual void OnEnable() {}               // becomes active (also right after OnCreate)
    virtual void OnStart() {}                // once, before its first frame
    virtual void OnUpdate() {}               // every frame while active and enabled
    virtual void OnDisable() {}              // becomes inactive (also before OnDestroy)
    virtual void OnDestroy() {}              // destroyed (only when OnCreate ran)
    virtual void OnApplicationPause(bool) {} // the application goes to or returns from the background
    virtual void OnApplicationQuit() {}      // the application quits

    // Routines owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Named methods: called by name after a delay, or as messages with one text argument.
    void DefineMethod(const std::string& name, std::function<void()> fn);
    void DefineMessage(const std::string& name, std::function<void(const std::string&)> fn);
    bool HasMethod(const std::string& name) const { return m_methods.count(name) != 0; }
    bool CallMethod(const std::string& name, const std::string& argument = {});
    void Invoke(const std::string& name, double delaySeconds);
    void InvokeRepeating(const std::string& name, double delaySeconds, double repeatSeconds);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    std::string TypeName() const;

private:
    friend class Runtime;
    friend class SceneObject;
    SceneObject* m_owner = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_enableNotified = false;
    bool m_started = false;
    std::unordered_map<std::string, std::function<void(const std::string&)>> m_methods;
};

class SceneObject : public Object {
public:
    explicit SceneObject(std::string name) : m_name(std::move(name)) {}
    ~SceneObject() override = default;

    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    static void Destroy(SceneObject* object);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    std::string Path() const;

    // Hierarchy.
    SceneObject* Parent() const { return m_parent; }
    void SetParent(SceneObject* parent, bool keepWorldPosition = false);
    size_t ChildCount() const { return m_children.size(); }
    SceneObject* Child(size_t index) const;
    SceneObject* FindChild(std::string_view name) const;  // direct child by name
    SceneObject* FindByPath(std::string_view path) const; // "a/b/c" below this object
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    std::vector<SceneObject*> Children() const;
    bool IsChildOf(const SceneObject* ancestor) const;

    // Activation.
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Kept across scene loads (applies to the top object of the hierarchy).
    void KeepAcrossLoads();
    bool IsKeptAcrossLoads() const;

    // Transform: position, scale and rotation (degrees about z), local to the parent.
    Vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p) { m_localPosition = p; }
    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s) { m_localScale = s; }
    float LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees) { m_localRotation = degrees; }
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 LossyScale() const;
    float Rotation() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : m_components)
            if (auto t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto t = GetComponent<T>()) return t;
        for (auto& child : m_children)
            if (auto t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->m_parent)
            if (auto t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    std::vector<Component*> Components() const;
    // Calls fn on every live component in order, without making a list: for the per-frame passes
    // whose fn only reads (fn must not add or destroy components).
    template <class Fn> void ForEachComponent(Fn&& fn) const {
        for (const auto& c : m_components)
            if (!c->IsDestroyed()) fn(c.get());
    }
    // The first live component for which pred is true, null when none is (pred only reads).
    template <class Pred> Component* FindComponentIf(Pred&& pred) const {
        for (const auto& c : m_components)
            if (!c->IsDestroyed() && pred(c.get())) return c.get();
        return nullptr;
    }

    // Calls the named message on every component that defines it; false when none does.
    bool SendMessage(const std::string& name, const std::string& argument = {});

private:
    friend class Runtime;
    friend class Component;
    void AttachComponent(std::shared_ptr<Component> component);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : m_components)
            if (auto t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        for (auto& child : m_children)
            child->CollectInChildren<T>(out, includeInactive);
    }

    std::string m_name;
    SceneObject* m_parent = nullptr;
    std::vector<std::shared_ptr<SceneObject>> m_children;
    std::vector<std::shared_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_keep = false;
    Vec3 m_localPosition{};
    Vec3 m_localScale{1, 1, 1};
    float m_localRotation = 0;
};

} // namespace engine
