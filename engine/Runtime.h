#pragma once
// The runtime: the object world, scenes, templates, the frame loop with its clocks, routines and
// delayed calls, and the application events (pause, resume, quit).
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Time.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

struct ClockState {
    double gameTime = 0;
    double realTime = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    int64_t frameCount = 0;
};

// An engine service that lives as long as its runtime (input, interface events, tweens, animation)
// and takes part in every frame: EarlyUpdate after the clocks and before the components' starts and
// updates, LateUpdate after the routines and delayed calls.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
    virtual void EarlyUpdate() {}
    virtual void LateUpdate() {}
    // Lower runs first within each phase.
    virtual int Order() const { return 0; }
};

using SceneBuilder = std::function<void()>;
using TemplateBuilder = std::function<void(SceneObject&)>;

// Scenes are named builder functions that create the scene's objects.
class Scenes {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool Has(const std::string& name);
};

// Templates are named builder functions that fill a fresh object (its components and children).
class Templates {
public:
    static void Register(const std::string& name, TemplateBuilder builder);
    static bool Has(const std::string& name);
    // Creates an object named after the template under parent (or at the top), built as a whole
    // before any of its hooks run. Null when the template is unknown.
    static SceneObject* Instantiate(const std::string& name, SceneObject* parent = nullptr);
};

class SceneLoadOperation : public AsyncOperation {
public:
    bool IsDone() const override { return done; }
    float Progress() const override { return done ? 1.f : (started ? 0.9f : 0.f); }
    std::string scene;
    bool started = false;
    bool done = false;
    std::function<void()> onDone;
};

class Runtime {
public:
    static Runtime& Get();
    // Destroys the whole world and starts a fresh one reading the given clock (tests, restarts).
    static void Reset(std::unique_ptr<TimeSource> source = nullptr);

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Clocks.
    const ClockState& Clock() const { return m_clock; }
    void SetTimeSource(std::unique_ptr<TimeSource> source);
    TimeSource& Source() { return *m_source; }
    void SetTimeScale(double scale);
    // Longest frame delta that enters the clocks (a stalled frame does not jump game time).
    void SetMaxDeltaTime(double seconds) { m_maxDelta = seconds; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }
    int TargetFrameRate() const { return m_targetFrameRate; }
    // Whether this frame follows an idle wait of the frame loop (nothing had changed on screen):
    // frame-rate meters leave such frames out.
    bool WokeFromIdle() const { return m_wokeFromIdle; }
    void SetWokeFromIdle(bool woke) { m_wokeFromIdle = woke; }

    // A change timed ahead (the next step of an ambient animation) is due in that many seconds of
    // real time: an idle frame loop wakes for it. Gathered during a frame, cleared when the next
    // one starts.
    void WakeWithin(double seconds);
    // The soonest of this frame's wake-ups, in seconds; infinity when none was asked.
    double WakeHint() const { return m_wakeHint; }

    // What the last drawn picture hid: a backend that knows (the window's software renderer) gives
    // the objects (instance ids, sorted) whose drawing lay wholly under something opaque, such as
    // a full-screen panel, and those whose drawing showed.
    void SetCoveredObjects(const std::vector<uint64_t>& covered, const std::vector<uint64_t>& shown);
    // Whether some drawing of the object's tree was hidden in the last picture and none of it
    // showed (an ambient animation does not run while covered). False when no backend tells.
    bool IsCovered(const SceneObject& object) const;

    // One frame: clocks, starts, updates, routines, delayed calls, destruction, scene loads.
    void Step();
    bool InFrame() const { return m_inFrame; }

    // Objects.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // First active object of that name (or "a/b" path whose first part is found by name).
    SceneObject* Find(std::string_view nameOrPath) const;
    std::vector<SceneObject*> Roots() const;
    template <class T> T* FindComponent() const {
        for (auto& w : m_components)
            if (auto c = w.lock())
                if (auto t = dynamic_cast<T*>(c.get());
                    t && !c->IsDestroyed() && c->Owner().ActiveInHierarchy())
                    return t;
        return nullptr;
    }

    // Scenes.
    bool LoadScene(const std::string& name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name,
                                                       std::function<void()> onDone = nullptr);
    const std::string& ActiveSceneName() const { return m_sceneName; }

    // Application events.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return m_paused; }
    void Quit();
    bool IsQuitting() const { return m_quitting; }
    bool QuitRequested() const { return m_quitRequested; }
    void RequestQuit() { m_quitRequested = true; }

    // The service of that type for this runtime, created on first use.
    template <class T> T& Service() {
        auto it = m_services.find(std::type_index(typeid(T)));
        if (it != m_services.end()) return static_cast<T&>(*it->second);
        auto service = std::make_unique<T>();
        T& ref = *service;
        AddService(std::type_index(typeid(T)), std::move(service));
        return ref;
    }
    template <class T> T* FindService() const {
        auto it = m_services.find(std::type_index(typeid(T)));
        return it == m_services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Building: while a build scope is open, hooks wait until the whole tree is built.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    // Runs the hooks of an object's tree now, even inside a build scope (an object that does not
    // belong to the tree being built, such as a singleton made on first use).
    void RefreshNow(SceneObject* object);

    // Routines and delayed calls (used through Component).
    RoutineHandle StartRoutine(Routine routine, const Component* owner);
    void StopRoutinesOf(const Component* owner);
    size_t RunningRoutineCount() const;
    void AddInvoke(Component* c, const std::string& name, double delay, double repeat);
    void CancelInvoke(const Component* c, const std::string* name);
    bool IsInvoking(const Component* c, const std::string& name) const;

private:
    friend class SceneObject;
    friend class Component;
    friend class Templates;

    void Refresh(SceneObject* object);
    void RefreshTree(SceneObject* object, bool parentActive);
    void MarkDirty(SceneObject* object);
    void EndBuild();
    void RegisterComponent(const std::shared_ptr<Component>& c);
    void DestroyTree(SceneObject* object);
    void Detach(SceneObject* object, std::shared_ptr<SceneObject>& out);
    void ForEachLiveComponent(const std::function<void(Component&)>& fn);
    void RunRoutines();
    void RunInvokes();
    void PerformSceneLoad(const std::string& name);
    void CallHook(Component& c, const char* hook, const std::function<void()>& fn);
    void AddService(std::type_index type, std::unique_ptr<RuntimeService> service);
    void RunServices(bool early);

    struct InvokeEntry {
        std::weak_ptr<Component> target;
        const Component* raw;
        std::string name;
        double due;
        double repeat;
        bool cancelled = false;
    };

    std::unique_ptr<TimeSource> m_source;
    double m_startReal = 0;
    double m_lastReal = 0;
    double m_maxDelta = 0; // 0: no limit (the application sets one)
    int m_targetFrameRate = 60;
    bool m_wokeFromIdle = false;
    double m_wakeHint;
    std::vector<uint64_t> m_covered, m_shown; // sorted
    ClockState m_clock;

    std::vector<std::shared_ptr<SceneObject>> m_roots;
    std::vector<std::weak_ptr<Component>> m_components;
    std::vector<std::shared_ptr<Object>> m_graveyard;
    std::vector<Handle<SceneObject>> m_dirty;
    int m_buildDepth = 0;

    std::vector<std::shared_ptr<RoutineState>> m_routines;
    std::vector<InvokeEntry> m_invokes;

    std::map<std::type_index, std::unique_ptr<RuntimeService>> m_services;
    std::vector<RuntimeService*> m_serviceOrder;

    std::string m_sceneName;
    std::vector<std::shared_ptr<SceneLoadOperation>> m_pendingLoads;
    bool m_inFrame = false;
    bool m_paused = false;
    bool m_quitting = false;
    bool m_quitRequested = false;
};

} // namespace engine
