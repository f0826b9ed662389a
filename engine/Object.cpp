/*
 * Keeps the tree of scene objects, their transforms and their components. Methods here change
 * flags and links themselves, then call Runtime::Refresh when active state, parent or components
 * have changed; routines, delayed calls, creation and destruction go to Runtime directly. Shared
 * pointers sit in the parent's child list, or in the runtime's root list for an object without a
 * parent, while links upwards are raw pointers. Transforms are stored local to the parent, and
 * world values are worked out on each call by walking up.
 */
#include "engine/Object.h"

#include "engine/Runtime.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cxxabi.h>

namespace engine {

namespace {
// Starts at 1, so 0 is not handed out as an id; atomic, so objects built on different threads get
// different ids.
std::atomic<uint64_t> g_nextInstanceId{1};

// Turns about z and leaves z as it is: (1, 0) by 90 degrees gives (0, 1).
Vec3 Rotate(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    double r = degrees * M_PI / 180.0;
    double c = std::cos(r), s = std::sin(r);
    return {static_cast<float>(p.x * c - p.y * s), static_cast<float>(p.x * s + p.y * c), p.z};
}
// A scale of 0 has no inverse; giving 0 keeps infinities and NaN from a zero scale out of
// positions.
float SafeDiv(float a, float b) {
    return b == 0 ? 0 : a / b;
}
} // namespace

Object::Object() : m_instanceId(g_nextInstanceId++) {}

// ---- Component ----

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // There is no owner until AttachComponent has run, which does its own refresh.
    if (m_owner) Runtime::Get().Refresh(m_owner);
}

bool Component::IsActiveAndEnabled() const {
    return !IsDestroyed() && m_enabled && m_owner && m_owner->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Runtime::Get().StartRoutine(std::move(routine), this);
}

void Component::StopAllRoutines() {
    Runtime::Get().StopRoutinesOf(this);
}

void Component::DefineMethod(const std::string& name, std::function<void()> fn) {
    // Wrapped to ignore the argument, so methods and messages share one map. Defining a name again
    // replaces the earlier entry, whichever kind it was.
    m_methods[name] = [fn = std::move(fn)](const std::string&) { fn(); };
}

void Component::DefineMessage(const std::string& name, std::function<void(const std::string&)> fn) {
    m_methods[name] = std::move(fn);
}

bool Component::CallMethod(const std::string& name, const std::string& argument) {
    auto it = m_methods.find(name);
    if (it == m_methods.end()) return false;
    auto fn = it->second; // the method may redefine itself
    fn(argument);
    return true;
}

void Component::Invoke(const std::string& name, double delaySeconds) {
    // The -1 in the repeat slot marks a single call; InvokeRepeating passes its interval there.
    Runtime::Get().AddInvoke(this, name, delaySeconds, -1);
}

void Component::InvokeRepeating(const std::string& name, double delaySeconds, double repeatSeconds) {
    Runtime::Get().AddInvoke(this, name, delaySeconds, repeatSeconds);
}

void Component::CancelInvoke(const std::string& name) {
    Runtime::Get().CancelInvoke(this, &name);
}
void Component::CancelInvoke() {
    // A null name stands for every pending call of this component.
    Runtime::Get().CancelInvoke(this, nullptr);
}
bool Component::IsInvoking(const std::string& name) const {
    return Runtime::Get().IsInvoking(this, name);
}

std::string Component::TypeName() const {
    // typeid of *this gives the derived class, and the namespace is cut off below: "engine::Foo"
    // becomes "Foo".
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

// ---- SceneObject ----

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    return Runtime::Get().CreateObject(std::move(name), parent);
}

void SceneObject::Destroy(SceneObject* object) {
    if (object) Runtime::Get().Destroy(object);
}

// Includes the topmost object's own name, while FindByPath starts below the object it is called
// on: "Root/a/b" is found from Root as "a/b".
std::string SceneObject::Path() const {
    std::string path = m_name;
    for (const SceneObject* p = m_parent; p; p = p->m_parent)
        path = p->m_name + "/" + path;
    return path;
}

// May return a destroyed child that is still in the list; FindChild skips those.
SceneObject* SceneObject::Child(size_t index) const {
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (auto& c : m_children)
        if (!c->IsDestroyed() && c->m_name == name) return c.get();
    return nullptr;
}

SceneObject* SceneObject::FindByPath(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        auto segment = path.substr(0, slash);
        // Empty segments are skipped, so "a//b" and "/a/b" both work like "a/b".
        if (!segment.empty()) current = current->FindChild(segment);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // Still being at the start means the path had no real segment, such as "" or "/", and that
    // gives null rather than this object.
    return const_cast<SceneObject*>(current == this ? nullptr : current);
}

int SceneObject::SiblingIndex() const {
    const auto& list = m_parent ? m_parent->m_children : Runtime::Get().m_roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    // Reached when the object is in neither list; SetSiblingIndex then does nothing.
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = m_parent ? m_parent->m_children : Runtime::Get().m_roots;
    int current = SiblingIndex();
    if (current < 0) return;
    // This copy keeps the object alive while it is out of the list.
    auto self = list[current];
    list.erase(list.begin() + current);
    // The index counts positions after the removal: moving A to 2 in A, B, C leaves B, C, and
    // inserting at 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, self);
}

void SceneObject::SetAsLastSibling() {
    // Any index past the end is clamped to the last place.
    SetSiblingIndex(1 << 30);
}
void SceneObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> out;
    out.reserve(m_children.size());
    for (auto& c : m_children)
        out.push_back(c.get());
    return out;
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* p = m_parent; p; p = p->m_parent)
        if (p == ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    // Moving an object under itself or a descendant would close a loop, and the walks up the
    // parent chain would never end.
    if (parent == m_parent || parent == this || (parent && parent->IsChildOf(this))) return;
    if (IsDestroyed() || (parent && parent->IsDestroyed())) return;
    // Must be read before the parent changes, since it is worked out through the old one.
    Vec3 world = Position();
    auto& rt = Runtime::Get();
    std::shared_ptr<SceneObject> self;
    // Detach hands over the owning pointer in self, which keeps the object alive until a new list
    // holds it.
    rt.Detach(this, self);
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(self);
    } else {
        rt.m_roots.push_back(self);
    }
    // Only the position is kept. Local rotation and scale stay as they were, so their world values
    // can change with the new parent.
    if (keepWorldPosition) SetPosition(world);
    rt.Refresh(this);
}

// One inactive ancestor is enough to make the whole subtree inactive.
bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (!o->m_activeSelf) return false;
    return !IsDestroyed();
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    Runtime::Get().Refresh(this);
}

void SceneObject::KeepAcrossLoads() {
    SceneObject* top = this;
    while (top->m_parent)
        top = top->m_parent;
    // The flag sits on the object that is topmost now. IsKeptAcrossLoads looks up the top anew, so
    // moving this object under another top changes its answer.
    top->m_keep = true;
}

bool SceneObject::IsKeptAcrossLoads() const {
    const SceneObject* top = this;
    while (top->m_parent)
        top = top->m_parent;
    return top->m_keep;
}

Vec3 SceneObject::TransformPoint(Vec3 p) const {
    // The order is scale, rotate, move, then the same in each parent. With scale 2, rotation 90
    // and position (5, 0), the point (1, 0) goes to (2, 0), (0, 2) and (5, 2).
    Vec3 scaled{p.x * m_localScale.x, p.y * m_localScale.y, p.z * m_localScale.z};
    Vec3 local = Rotate(scaled, m_localRotation) + m_localPosition;
    return m_parent ? m_parent->TransformPoint(local) : local;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse, outermost ancestor first: (5, 2) in the same example goes
    // to (0, 2), (2, 0) and (1, 0).
    Vec3 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    Vec3 r = Rotate(inParent - m_localPosition, -m_localRotation);
    return {SafeDiv(r.x, m_localScale.x), SafeDiv(r.y, m_localScale.y), SafeDiv(r.z, m_localScale.z)};
}

Vec3 SceneObject::Position() const {
    // Starts at the parent because an object's own scale and rotation do not move its origin.
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void SceneObject::SetPosition(Vec3 world) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
}

Vec3 SceneObject::LossyScale() const {
    // A plain product per axis that ignores rotation, so it is not exact below a rotated parent
    // with unequal scales.
    Vec3 s = m_localScale;
    for (const SceneObject* p = m_parent; p; p = p->m_parent)
        s = {s.x * p->m_localScale.x, s.y * p->m_localScale.y, s.z * p->m_localScale.z};
    return s;
}

float SceneObject::Rotation() const {
    float r = m_localRotation;
    for (const SceneObject* p = m_parent; p; p = p->m_parent)
        r += p->m_localRotation;
    // The sum is not wrapped: 300 under 90 gives 390.
    return r;
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> out;
    for (auto& c : m_components)
        if (!c->IsDestroyed()) out.push_back(c.get());
    return out;
}

bool SceneObject::SendMessage(const std::string& name, const std::string& argument) {
    bool any = false;
    auto components = m_components; // a method may add or destroy components
    for (auto& c : components) {
        // Checked on every turn, since an earlier method may have destroyed this component; the
        // copied shared pointers keep it valid to look at.
        if (c->IsDestroyed()) continue;
        if (c->CallMethod(name, argument)) any = true;
    }
    return any;
}

void SceneObject::AttachComponent(std::shared_ptr<Component> component) {
    // The owner is set before the runtime hears of the component, as IsActiveAndEnabled needs it.
    // It is still null in the component's constructor, so Owner() must not be used there.
    component->m_owner = this;
    m_components.push_back(component);
    auto& rt = Runtime::Get();
    rt.RegisterComponent(component);
    rt.Refresh(this);
}

} // namespace engine
