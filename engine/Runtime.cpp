/*
 * Holds the one current world and advances it by frames. Step updates the clocks, then runs early
 * services, OnStart and OnUpdate hooks, routines, delayed calls, late services and queued scene
 * loads, in that order. Objects are owned by their parent or the root list, while components are
 * also tracked by weak pointers for the update loops. Activation hooks are held back while a
 * BuildScope is open and run when the outermost one closes. Destroyed objects move to a graveyard,
 * so raw pointers to them stay usable until it is cleared.
 */
#include "engine/Runtime.h"

#include "engine/Log.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace engine {

namespace {
std::unique_ptr<Runtime>& Current() {
    static std::unique_ptr<Runtime> runtime;
    return runtime;
}
// A function-local static is built on first use, so registering from another static initialiser
// finds the map ready.
std::map<std::string, SceneBuilder>& SceneMap() {
    static std::map<std::string, SceneBuilder> m;
    return m;
}
std::map<std::string, TemplateBuilder>& TemplateMap() {
    static std::map<std::string, TemplateBuilder> m;
    return m;
}

// Stops a routine chain; its frames are freed now unless it is the one running.
void StopState(RoutineState& s) {
    s.stopped = true;
    // A running routine is still on the call stack, and destroying its frame would pull it from
    // under itself. StartRoutine and RunRoutines call this again after resume returns.
    if (!s.running && s.root) {
        s.root.destroy();
        s.root = nullptr;
        s.current = nullptr;
        s.currentPromise = nullptr;
    }
}
} // namespace

// ---- registries ----

void Scenes::Register(const std::string& name, SceneBuilder builder) {
    SceneMap()[name] = std::move(builder);
}
bool Scenes::Has(const std::string& name) {
    return SceneMap().count(name) != 0;
}

void Templates::Register(const std::string& name, TemplateBuilder builder) {
    TemplateMap()[name] = std::move(builder);
}
bool Templates::Has(const std::string& name) {
    return TemplateMap().count(name) != 0;
}

SceneObject* Templates::Instantiate(const std::string& name, SceneObject* parent) {
    auto it = TemplateMap().find(name);
    if (it == TemplateMap().end()) {
        Log::Error("engine", "unknown template: " + name);
        return nullptr;
    }
    // A copy, so that registering the same name from inside the builder cannot replace the
    // function being run.
    auto builder = it->second;
    Runtime& rt = Runtime::Get();
    // Holds back OnCreate and OnEnable until the builder has finished setting up the object. If
    // this is the outermost scope, they run before the caller receives the pointer.
    Runtime::BuildScope scope;
    SceneObject* object = rt.CreateObject(name, parent);
    try {
        builder(*object);
    } catch (const std::exception& e) {
        Log::Exception("engine", "template " + name + " failed: " + e.what());
    }
    // Reached even after the builder threw, so an object built only in part is still activated and
    // returned.
    rt.MarkDirty(object);
    return object;
}

// ---- runtime ----

Runtime& Runtime::Get() {
    auto& r = Current();
    if (!r) r = std::make_unique<Runtime>();
    return *r;
}

void Runtime::Reset(std::unique_ptr<TimeSource> source) {
    auto& r = Current();
    if (r) {
        // Tear the old world down while it is still the current one, so hooks can reach it.
        auto roots = r->m_roots;
        // Walks a copy, because Destroy takes each root out of m_roots.
        for (auto& root : roots)
            r->Destroy(root.get());
        // Emptied by hand before reset(), which nulls the pointer before deleting: a destructor
        // calling Get() at that stage would create a new runtime.
        r->m_routines.clear();
        r->m_invokes.clear();
        r->m_graveyard.clear();
        r->m_serviceOrder.clear();
        r->m_services.clear();
        r.reset();
    }
    r = std::make_unique<Runtime>();
    if (source) r->SetTimeSource(std::move(source));
}

// Infinity means that nobody has asked for an early wake.
Runtime::Runtime() : m_wakeHint(std::numeric_limits<double>::infinity()) {
    SetTimeSource(std::make_unique<SteadyTimeSource>());
}

// Keeps the shortest request and ignores negative ones. Step resets the hint, so a request has to
// be repeated each frame.
void Runtime::WakeWithin(double seconds) {
    if (seconds >= 0 && seconds < m_wakeHint) m_wakeHint = seconds;
}

// Both lists must be sorted in ascending order, since IsCovered uses binary search on them. An
// empty covered list drops the shown list too.
void Runtime::SetCoveredObjects(const std::vector<uint64_t>& covered, const std::vector<uint64_t>& shown) {
    if (covered.empty()) {
        m_covered.clear();
        m_shown.clear();
        return;
    }
    m_covered = covered;
    m_shown = shown;
}

// Searches the object and all its descendants. One shown id anywhere wins at once; otherwise a
// single covered id is enough. With 4 covered and 9 shown, object 4 is covered unless 9 lies below
// it.
bool Runtime::IsCovered(const SceneObject& object) const {
    if (m_covered.empty()) return false;
    bool hidden = false;
    std::vector<const SceneObject*> todo{&object};
    while (!todo.empty()) {
        const SceneObject* o = todo.back();
        todo.pop_back();
        if (std::binary_search(m_shown.begin(), m_shown.end(), o->InstanceId())) return false;
        if (std::binary_search(m_covered.begin(), m_covered.end(), o->InstanceId())) hidden = true;
        for (size_t i = 0; i < o->ChildCount(); ++i)
            todo.push_back(o->Child(i));
    }
    return hidden;
}

Runtime::~Runtime() {
    m_routines.clear();
    m_invokes.clear();
    m_serviceOrder.clear();
    m_services.clear();
}

void Runtime::AddService(std::type_index type, std::unique_ptr<RuntimeService> service) {
    RuntimeService* raw = service.get();
    m_services.emplace(type, std::move(service));
    // Upper bound puts a service behind those of equal order, so ties run in the order they were
    // added: a new 10 joining 0, 10, 20 lands before the 20.
    auto at = std::upper_bound(m_serviceOrder.begin(), m_serviceOrder.end(), raw,
                               [](RuntimeService* a, RuntimeService* b) { return a->Order() < b->Order(); });
    m_serviceOrder.insert(at, raw);
}

void Runtime::RunServices(bool early) {
    auto services = m_serviceOrder; // a service may create another one while it runs
    for (RuntimeService* s : services) {
        // Caught per service, so one that throws does not keep the rest from running.
        try {
            early ? s->EarlyUpdate() : s->LateUpdate();
        } catch (const std::exception& e) {
            Log::Exception("engine", std::string("service: ") + e.what());
        } catch (...) {
            Log::Exception("engine", "service: unknown exception");
        }
    }
}

void Runtime::SetTimeSource(std::unique_ptr<TimeSource> source) {
    // The clocks go on from where they are: real time counts from this moment of the new source.
    m_source = std::move(source);
    m_lastReal = m_source->Now();
    // With realTime at 12 and a new source reading 3, the start becomes -9, so a later reading of
    // 3.5 gives 12.5.
    m_startReal = m_lastReal - m_clock.realTime;
}

void Runtime::SetTimeScale(double scale) {
    // Negative scales become 0, so game time can stand still but not run backwards.
    m_clock.timeScale = scale < 0 ? 0 : scale;
}

// Keeps an exception in a component's hook from unwinding through the loop that called it; the log
// entry names the type and the hook.
void Runtime::CallHook(Component& c, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception("engine", c.TypeName() + "." + hook + ": " + e.what(),
                       Log::TraceOf(&e, c.TypeName() + "." + hook));
    } catch (...) {
        Log::Exception("engine", c.TypeName() + "." + hook + ": unknown exception",
                       Log::TraceOf(nullptr, c.TypeName() + "." + hook));
    }
}

void Runtime::Step() {
    // While this is set, LoadScene queues its request instead of replacing the world in the middle
    // of a loop.
    m_inFrame = true;
    m_wakeHint = std::numeric_limits<double>::infinity();
    double now = m_source->Now();
    // A source that steps back gives a delta of 0. The cap applies to the deltas and game time but
    // not to real time: after a 2 second gap with a cap of 0.1 at scale 1, realTime gains 2 and
    // gameTime 0.1.
    double delta = std::max(0.0, now - m_lastReal);
    if (m_maxDelta > 0) delta = std::min(delta, m_maxDelta);
    m_lastReal = now;
    m_clock.realTime = now - m_startReal;
    m_clock.unscaledDeltaTime = delta;
    m_clock.deltaTime = delta * m_clock.timeScale;
    m_clock.gameTime += m_clock.deltaTime;
    m_clock.frameCount++;

    RunServices(true);

    std::erase_if(m_components, [](const std::weak_ptr<Component>& w) {
        auto c = w.lock();
        return !c || c->IsDestroyed();
    });
    // Strong pointers keep the components in memory while hooks destroy things. Components
    // registered by those hooks are not in this list and get their first OnStart in a later frame.
    std::vector<std::shared_ptr<Component>> live;
    live.reserve(m_components.size());
    for (auto& w : m_components)
        if (auto c = w.lock()) live.push_back(std::move(c));

    // Every OnStart due in this pass comes before the first OnUpdate. A component that is inactive
    // now stays unstarted and is tried again each frame.
    for (auto& c : live) {
        if (c->IsDestroyed() || !c->m_created || c->m_started || !c->IsActiveAndEnabled()) continue;
        c->m_started = true;
        CallHook(*c, "OnStart", [&] { c->OnStart(); });
    }
    for (auto& c : live) {
        // Checked again for each component, because an earlier hook may have destroyed or disabled
        // it.
        if (c->IsDestroyed() || !c->m_started || !c->IsActiveAndEnabled()) continue;
        CallHook(*c, "OnUpdate", [&] { c->OnUpdate(); });
    }
    RunRoutines();
    RunInvokes();
    RunServices(false);

    // Loads wait until all updates are over. The list is moved out first, so a load requested by a
    // scene builder or by onDone waits for the next frame.
    auto loads = std::move(m_pendingLoads);
    m_pendingLoads.clear();
    for (auto& op : loads) {
        PerformSceneLoad(op->scene);
        op->done = true;
        if (op->onDone) op->onDone();
    }
    // Nothing from this frame's loops is in use any more, so destroyed objects can be released.
    m_graveyard.clear();
    m_inFrame = false;
}

SceneObject* Runtime::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_shared<SceneObject>(std::move(name));
    SceneObject* raw = object.get();
    // A parent that is already destroyed is ignored and the object becomes a root. No hooks run
    // here; they come with a refresh.
    if (parent && !parent->IsDestroyed()) {
        raw->m_parent = parent;
        parent->m_children.push_back(std::move(object));
    } else {
        m_roots.push_back(std::move(object));
    }
    return raw;
}

void Runtime::RegisterComponent(const std::shared_ptr<Component>& c) {
    m_components.push_back(c);
}

void Runtime::MarkDirty(SceneObject* object) {
    // Duplicates do no harm: the flags checked in RefreshTree keep the hooks from running twice.
    m_dirty.emplace_back(object);
}

void Runtime::Refresh(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    // Inside a build the refresh is only queued, so hooks do not see an object that is half set
    // up.
    if (m_buildDepth > 0) {
        MarkDirty(object);
        return;
    }
    bool parentActive = object->m_parent ? object->m_parent->ActiveInHierarchy() : true;
    RefreshTree(object, parentActive);
}

// Unlike Refresh, runs the hooks even while a build is open.
void Runtime::RefreshNow(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    bool parentActive = object->m_parent ? object->m_parent->ActiveInHierarchy() : true;
    RefreshTree(object, parentActive);
}

// Brings the components of a subtree in line with its active state. OnCreate runs once, at the
// first activation, and m_enableNotified pairs each OnEnable with one OnDisable. Flags are set
// before their hook is called, so a refresh started from inside the hook does not repeat it.
void Runtime::RefreshTree(SceneObject* o, bool parentActive) {
    if (o->IsDestroyed()) return;
    bool active = parentActive && o->m_activeSelf;
    // A copy, since hooks may add or remove components during the loop.
    auto components = o->m_components;
    for (auto& c : components) {
        if (c->IsDestroyed()) continue;
        // The live state is asked as well, because a hook earlier in this loop may have
        // deactivated the object.
        if (active && o->ActiveInHierarchy()) {
            if (!c->m_created) {
                c->m_created = true;
                CallHook(*c, "OnCreate", [&] { c->OnCreate(); });
            }
            if (c->m_enabled && !c->m_enableNotified && !c->IsDestroyed() && o->ActiveInHierarchy()) {
                c->m_enableNotified = true;
                CallHook(*c, "OnEnable", [&] { c->OnEnable(); });
            }
        } else if (c->m_enableNotified) {
            c->m_enableNotified = false;
            // Deactivating the object ends the routines of its components; the branch below, for a
            // component that is merely disabled, leaves them alone.
            StopRoutinesOf(c.get());
            CallHook(*c, "OnDisable", [&] { c->OnDisable(); });
        }
        if (active && !c->m_enabled && c->m_enableNotified) {
            c->m_enableNotified = false;
            CallHook(*c, "OnDisable", [&] { c->OnDisable(); });
        }
    }
    // Children follow their parent's own components, so a parent's OnCreate and OnEnable come
    // before those of its children.
    auto children = o->m_children;
    for (auto& child : children)
        RefreshTree(child.get(), active && o->m_activeSelf && !o->IsDestroyed());
}

Runtime::BuildScope::BuildScope() {
    Runtime::Get().m_buildDepth++;
}
Runtime::BuildScope::~BuildScope() {
    Runtime& rt = Runtime::Get();
    // Only the outermost scope ends the build, so templates instantiated inside a scene builder
    // wait for the whole scene.
    if (--rt.m_buildDepth == 0) rt.EndBuild();
}

void Runtime::EndBuild() {
    // Hooks run by Refresh may mark more objects, hence the loop; moving the list out keeps it
    // from growing while it is walked.
    while (!m_dirty.empty()) {
        auto dirty = std::move(m_dirty);
        m_dirty.clear();
        for (auto& h : dirty)
            if (SceneObject* o = h.Get()) Refresh(o);
    }
}

void Runtime::Detach(SceneObject* object, std::shared_ptr<SceneObject>& out) {
    auto& list = object->m_parent ? object->m_parent->m_children : m_roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == object) {
            // The caller receives the owning pointer before the list entry goes, otherwise erasing
            // it could free the object here.
            out = *it;
            list.erase(it);
            break;
        }
    }
    object->m_parent = nullptr;
}

void Runtime::DestroyTree(SceneObject* o) {
    // Disable notifications first (top down), then the destroy notifications.
    std::vector<std::shared_ptr<SceneObject>> all{
        std::static_pointer_cast<SceneObject>(o->shared_from_this())};
    // Collects the subtree with parents before children. The list grows during the walk, so it is
    // indexed: push_back may move its elements and would invalidate iterators.
    for (size_t i = 0; i < all.size(); ++i)
        for (auto& child : all[i]->m_children)
            all.push_back(child);
    for (auto& obj : all) {
        for (auto& c : obj->m_components) {
            StopRoutinesOf(c.get());
            CancelInvoke(c.get(), nullptr);
            if (c->m_enableNotified) {
                c->m_enableNotified = false;
                CallHook(*c, "OnDisable", [&] { c->OnDisable(); });
            }
        }
    }
    for (auto& obj : all) {
        for (auto& c : obj->m_components) {
            if (c->m_created && !c->m_destroyed) {
                CallHook(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
            c->m_destroyed = true;
            // Done a second time to catch routines and delayed calls started by the OnDisable and
            // OnDestroy hooks.
            StopRoutinesOf(c.get());
            CancelInvoke(c.get(), nullptr);
        }
        obj->m_destroyed = true;
    }
}

void Runtime::Destroy(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    object->m_destroyed = true; // no second destroy from inside the hooks
    DestroyTree(object);
    std::shared_ptr<SceneObject> self;
    Detach(object, self);
    // Keeps the object in memory past this call, since the code that asked for the destruction may
    // be one of its own methods.
    if (self) m_graveyard.push_back(std::move(self));
}

void Runtime::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    // Set before the hooks, so that destroying the component again from inside them returns at
    // once.
    component->m_destroyed = true;
    StopRoutinesOf(component);
    CancelInvoke(component, nullptr);
    if (component->m_enableNotified) {
        component->m_enableNotified = false;
        CallHook(*component, "OnDisable", [&] { component->OnDisable(); });
    }
    if (component->m_created) CallHook(*component, "OnDestroy", [&] { component->OnDestroy(); });
    if (SceneObject* owner = component->m_owner) {
        auto& list = owner->m_components;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == component) {
                m_graveyard.push_back(*it);
                list.erase(it);
                break;
            }
        }
    }
}

namespace {
// Searches depth first, testing an object before its children. An inactive or destroyed object
// hides everything below it.
SceneObject* FindActiveByName(const std::vector<std::shared_ptr<SceneObject>>& list, std::string_view name) {
    for (auto& o : list) {
        if (o->IsDestroyed() || !o->ActiveSelf()) continue;
        if (o->Name() == name) return o.get();
        std::vector<std::shared_ptr<SceneObject>> children;
        for (size_t i = 0; i < o->ChildCount(); ++i)
            children.push_back(std::static_pointer_cast<SceneObject>(o->Child(i)->shared_from_this()));
        if (auto found = FindActiveByName(children, name)) return found;
    }
    return nullptr;
}
} // namespace

SceneObject* Runtime::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    auto slash = nameOrPath.find('/');
    // Only the first part is searched for through the whole tree: for "A/B/C" this finds the first
    // active A, and FindByPath then looks for "B/C" from there. Another A is not tried if that
    // fails.
    SceneObject* first = FindActiveByName(m_roots, nameOrPath.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    return first->FindByPath(nameOrPath.substr(slash + 1));
}

std::vector<SceneObject*> Runtime::Roots() const {
    std::vector<SceneObject*> out;
    for (auto& r : m_roots)
        if (!r->IsDestroyed()) out.push_back(r.get());
    return out;
}

bool Runtime::LoadScene(const std::string& name) {
    if (!Scenes::Has(name)) {
        Log::Error("engine", "unknown scene: " + name);
        return false;
    }
    // During a frame the load is only queued, so true means that the scene is known, not that it
    // is already loaded.
    if (m_inFrame) {
        auto op = std::make_shared<SceneLoadOperation>();
        op->scene = name;
        op->started = true;
        m_pendingLoads.push_back(op);
    } else {
        PerformSceneLoad(name);
    }
    return true;
}

std::shared_ptr<SceneLoadOperation> Runtime::LoadSceneAsync(const std::string& name,
                                                            std::function<void()> onDone) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->scene = name;
    op->onDone = std::move(onDone);
    if (!Scenes::Has(name)) {
        Log::Error("engine", "unknown scene: " + name);
        // An unknown scene gives an operation that is done at once, so a routine waiting for it
        // goes on; onDone is not called.
        op->done = true;
        return op;
    }
    op->started = true;
    // Queued even outside a frame, so the load happens at the end of a Step.
    m_pendingLoads.push_back(op);
    return op;
}

// The name must be registered, which LoadScene and LoadSceneAsync check first; the lookup by index
// would otherwise add an empty builder.
void Runtime::PerformSceneLoad(const std::string& name) {
    auto roots = m_roots;
    for (auto& root : roots)
        if (!root->m_keep) Destroy(root.get());
    // Changed after the old roots are destroyed, so their hooks still see the previous scene name.
    m_sceneName = name;
    auto builder = SceneMap()[name];
    BuildScope scope;
    try {
        builder();
    } catch (const std::exception& e) {
        Log::Exception("engine", "scene " + name + " failed to build: " + e.what());
    }
    // Kept roots are marked too, which repeats no hooks. The scope closes on return, so OnCreate
    // and OnEnable have run before Step reports the load as done, unless an outer build is open.
    for (auto& root : m_roots)
        MarkDirty(root.get());
}

void Runtime::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
    // Works on a snapshot, as the callback may create or destroy components; each is checked again
    // just before its turn.
    std::vector<std::shared_ptr<Component>> live;
    for (auto& w : m_components)
        if (auto c = w.lock(); c && !c->IsDestroyed() && c->m_created) live.push_back(std::move(c));
    for (auto& c : live)
        if (!c->IsDestroyed()) fn(*c);
}

void Runtime::SetApplicationPaused(bool paused) {
    m_paused = paused;
    ForEachLiveComponent([&](Component& c) {
        if (c.IsActiveAndEnabled()) CallHook(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
    });
}

void Runtime::Quit() {
    if (m_quitting) return;
    // Set first, so a Quit called from one of the hooks below returns at once.
    m_quitting = true;
    // Unlike the pause notice, this also reaches created components that are inactive at the
    // moment.
    ForEachLiveComponent(
        [&](Component& c) { CallHook(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
    auto roots = m_roots;
    for (auto& root : roots)
        Destroy(root.get());
    m_routines.clear();
    m_invokes.clear();
    m_graveyard.clear();
}

// ---- routines ----

RoutineHandle Runtime::StartRoutine(Routine routine, const Component* owner) {
    if (!routine.Valid()) return {};
    // Refused only when the object itself is inactive; a disabled component on an active object
    // can still start a routine.
    if (owner && !owner->IsActiveAndEnabled() && !(owner->m_owner && owner->m_owner->ActiveInHierarchy())) {
        Log::Warning("engine", "routine not started: its object is inactive (" + owner->TypeName() + ")");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    // The state takes over the frame, and the promise points back to it without owning it.
    state->root = routine.Release();
    state->root.promise().state = state.get();
    state->current = state->root;
    state->currentPromise = &state->root.promise();
    state->owner = owner;
    // Listed before the first resume, so StopRoutinesOf can find the routine if its own first
    // steps destroy its owner.
    m_routines.push_back(state);
    state->running = true;
    state->root.resume();
    state->running = false;
    // A stop requested during that first run could not free the frame then, so it is done now.
    if (state->stopped) StopState(*state);
    return RoutineHandle(state);
}

void Runtime::StopRoutinesOf(const Component* owner) {
    for (auto& s : m_routines)
        if (s->owner == owner && !s->stopped) StopState(*s);
}

size_t Runtime::RunningRoutineCount() const {
    size_t n = 0;
    for (auto& s : m_routines)
        if (!s->stopped && !s->failed && s->current) ++n;
    return n;
}

void Runtime::RunRoutines() {
    // Routines started during this pass have already run to their first wait, so they are first
    // polled in the next frame.
    auto snapshot = m_routines;
    for (auto& s : snapshot) {
        if (s->stopped || s->failed || !s->current || !s->root) continue;
        auto* promise = s->currentPromise;
        // The wait belongs to the innermost routine; its parents stay suspended until it ends.
        if (promise && promise->wait) {
            bool ready = false;
            try {
                ready = promise->wait();
            } catch (const std::exception& e) {
                Log::Exception("routine", std::string("wait condition failed: ") + e.what());
                // A condition that throws ends the whole routine, since there is no result to
                // decide on.
                s->failed = true;
                continue;
            }
            if (!ready) continue;
            // Cleared before resuming, so the routine can store its next wait without losing it.
            promise->wait = nullptr;
        }
        s->running = true;
        s->current.resume();
        s->running = false;
        if (s->stopped) StopState(*s);
    }
    // Dropping the last reference destroys the root frame through the destructor of RoutineState.
    std::erase_if(m_routines, [](const std::shared_ptr<RoutineState>& s) {
        return s->stopped || s->failed || !s->current || !s->root;
    });
}

// ---- delayed calls ----

void Runtime::AddInvoke(Component* c, const std::string& name, double delay, double repeat) {
    InvokeEntry e;
    e.target = std::static_pointer_cast<Component>(c->shared_from_this());
    e.raw = c;
    e.name = name;
    // Due times use game time, so a time scale of 0 holds the calls back. A negative delay counts
    // as 0.
    e.due = m_clock.gameTime + std::max(0.0, delay);
    e.repeat = repeat;
    m_invokes.push_back(std::move(e));
}

// A null name cancels every call of the component. Entries are only marked, because this can
// happen while RunInvokes is walking the list.
void Runtime::CancelInvoke(const Component* c, const std::string* name) {
    for (auto& e : m_invokes)
        if (e.raw == c && (!name || e.name == *name)) e.cancelled = true;
}

bool Runtime::IsInvoking(const Component* c, const std::string& name) const {
    for (auto& e : m_invokes)
        if (!e.cancelled && e.raw == c && e.name == name) return true;
    return false;
}

void Runtime::RunInvokes() {
    // The count is fixed first, so calls added by an invoked method wait for the next frame.
    // Indexes are used since such an addition may move the entries.
    size_t count = m_invokes.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_invokes[i].cancelled || m_invokes[i].due > m_clock.gameTime) continue;
        auto target = m_invokes[i].target.lock();
        if (!target || target->IsDestroyed()) {
            m_invokes[i].cancelled = true;
            continue;
        }
        // Copied, as the entry may move in memory during the call.
        std::string name = m_invokes[i].name;
        if (m_invokes[i].repeat > 0) {
            // Counted from the old due time, so late frames cause no drift. An entry runs once per
            // frame at most: due at 1.0 with a repeat of 0.1, it runs at 1.35 and becomes due at
            // 1.1, catching up over the following frames.
            m_invokes[i].due += m_invokes[i].repeat;
        } else {
            // Marked before the call, so IsInvoking no longer reports it and the method can
            // schedule itself again.
            m_invokes[i].cancelled = true;
        }
        bool found = false;
        CallHook(*target, "Invoke", [&] { found = target->CallMethod(name); });
        if (!found) Log::Warning("engine", "no method named " + name + " on " + target->TypeName());
    }
    std::erase_if(m_invokes, [](const InvokeEntry& e) { return e.cancelled; });
}

} // namespace engine
