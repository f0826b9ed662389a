#pragma once
// Tweens: values driven from their current value to a target over a time with an ease, on game or
// real time, with delays, loops, ids, completion callbacks, and sequences with waits.
//
//   Tweens::LocalMoveX(panel, 0, 0.3).SetEase(Ease::OutQuad).OnComplete([] { ... });
//   auto& seq = Tweens::Sequence().SetId("bubble");
//   seq.Append(Tweens::Fade(group, 1, 0.5)).AppendInterval(1.5).Append(Tweens::Fade(group, 0, 0.5));
//
// A tween starts in the frame after the one that created it and reads its start value when its
// delay is over. A tween whose target object is destroyed ends without its callbacks.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Graphic;
class CanvasGroup;
class RectTransform;
class SpriteRenderer;
class TextMesh;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for t in [0, 1] (back and elastic overshoot).
float EvaluateEase(Ease ease, float t);
// "linear", "easeOutBack", "OutBack", "outBack", "out-back"...; Linear when unknown.
Ease EaseFromName(std::string_view name);

enum class LoopType { Restart, Yoyo, Incremental };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    Tween& SetDelay(double seconds);
    Tween& SetEase(Ease ease);
    // loops: number of cycles; -1 repeats without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(std::string id);
    // true: real (unscaled) time.
    Tween& SetUpdate(bool ignoreTimeScale);
    // An ambient animation (a drifting cloud, a glow, a pulse): its value moves in steps, fps a
    // second, instead of every frame, an idle frame loop wakes for the next step, and it stands
    // still while its target is covered by something opaque (Runtime::IsCovered). 0: every frame.
    Tween& SetFrameRate(double fps);
    double FrameRate() const { return m_stepSeconds > 0 ? 1 / m_stepSeconds : 0; }
    Tween& SetTarget(SceneObject* target);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Ends now; with complete the tween first jumps to its end and runs its completion.
    void Kill(bool complete = false);
    void Complete();
    void Pause() { m_paused = true; }
    void Play() { m_paused = false; }
    bool IsActive() const { return !m_killed && !m_finished; }
    bool IsPlaying() const { return IsActive() && !m_paused; }
    bool IsComplete() const { return m_finished; }
    const std::string& Id() const { return m_id; }
    double Delay() const { return m_delay; }
    double Duration() const { return m_duration; }
    // One cycle's duration times the loops, plus the delay (infinite loops count once).
    double TotalDuration() const;
    double Elapsed() const { return m_elapsed; }
    int CompletedLoops() const;
    std::shared_ptr<Tween> Self() { return shared_from_this(); }

protected:
    Tween() = default;
    // Reads the start values (when the delay is over).
    virtual void Begin() {}
    // Applies the eased progress of the current cycle.
    virtual void Apply(float eased) = 0;
    // Sequences apply raw elapsed time instead of progress.
    virtual bool IsSequence() const { return false; }
    virtual void ApplyTime(double) {}
    virtual void ResetForLoop() {}
    void SetDuration(double d) { m_duration = d < 0 ? 0 : d; }

private:
    friend class TweenManager;
    friend class Sequence;
    friend class Tweens;
    // Moves the tween on by dt; true once it has finished.
    bool Advance(double dt);
    void ApplyAt(double elapsed);
    bool TargetGone() const;
    void Finish();

    double m_duration = 0;
    double m_delay = 0;
    double m_delayLeft = 0;
    double m_elapsed = 0;
    Ease m_ease = Ease::OutQuad;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    std::string m_id;
    bool m_realTime = false;
    double m_stepSeconds = 0; // ambient: seconds between the steps of its value
    double m_lastStep = -1;
    bool m_hasTarget = false;
    Handle<SceneObject> m_target;
    std::function<void()> m_onComplete, m_onUpdate, m_onKill;
    bool m_begun = false;
    bool m_paused = false;
    bool m_killed = false;
    bool m_finished = false;
    bool m_inSequence = false;
    int m_lastCycle = 0;
    int64_t m_createdFrame = -1;
};

using TweenPtr = std::shared_ptr<Tween>;

template <class T> class ValueTween : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, double duration,
               bool relative = false)
        : m_get(std::move(getter)), m_set(std::move(setter)), m_to(end), m_relative(relative) {
        SetDuration(duration);
    }
    T StartValue() const { return m_from; }
    T EndValue() const { return m_endResolved; }

protected:
    void Begin() override {
        m_from = m_get ? m_get() : T{};
        m_endResolved = m_relative ? Add(m_from, m_to) : m_to;
    }
    void Apply(float t) override {
        if (m_set) m_set(Lerp(m_from, m_endResolved, t));
    }

private:
    static float Add(float a, float b) { return a + b; }
    static Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
    static Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
    }
    static Color Lerp(Color a, Color b, float t) {
        return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
    }
    std::function<T()> m_get;
    std::function<void(T)> m_set;
    T m_from{};
    T m_to{};
    T m_endResolved{};
    bool m_relative;
};

class Sequence : public Tween {
public:
    Sequence() { SetEase(Ease::Linear); }
    Sequence& Append(Tween& tween);
    Sequence& Join(Tween& tween);
    Sequence& Insert(double atSeconds, Tween& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& PrependInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(double atSeconds, std::function<void()> fn);

protected:
    void Apply(float) override {}
    bool IsSequence() const override { return true; }
    void ApplyTime(double t) override;
    void ResetForLoop() override;

private:
    struct Item {
        double start;
        TweenPtr tween;
        std::function<void()> callback;
        bool called = false;
    };
    void Adopt(Tween& tween);
    void Recompute();
    std::vector<Item> m_items;
    double m_lastStart = 0;
    double m_position = 0; // how far the children have been run
};

class Tweens {
public:
    template <class T>
    static ValueTween<T>& To(std::function<T()> getter, std::function<void(T)> setter, T end,
                             double duration) {
        auto t = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
        Register(t);
        return *t;
    }
    static Tween& Move(SceneObject& o, Vec3 world, double duration);
    static Tween& MoveX(SceneObject& o, float x, double duration);
    static Tween& MoveY(SceneObject& o, float y, double duration);
    static Tween& LocalMove(SceneObject& o, Vec3 local, double duration);
    static Tween& LocalMoveX(SceneObject& o, float x, double duration);
    static Tween& LocalMoveY(SceneObject& o, float y, double duration);
    static Tween& Scale(SceneObject& o, Vec3 scale, double duration);
    static Tween& Scale(SceneObject& o, float scale, double duration);
    static Tween& Rotate(SceneObject& o, float degrees, double duration);   // to an angle
    static Tween& RotateBy(SceneObject& o, float degrees, double duration); // by an angle
    static Tween& AnchorPos(RectTransform& r, Vec2 position, double duration);
    static Tween& AnchorPosY(RectTransform& r, float y, double duration);
    static Tween& SizeDelta(RectTransform& r, Vec2 size, double duration);
    static Tween& Color(Graphic& g, engine::Color c, double duration);
    static Tween& Fade(Graphic& g, float alpha, double duration);
    static Tween& Fade(CanvasGroup& g, float alpha, double duration);
    static Tween& Color(SpriteRenderer& s, engine::Color c, double duration);
    static Tween& Fade(SpriteRenderer& s, float alpha, double duration);
    static Tween& Fade(TextMesh& t, float alpha, double duration);
    static Tween& DelayedCall(double seconds, std::function<void()> fn);
    static engine::Sequence& Sequence();

    // Tweens of that id (top level); each count is the number affected.
    static int Kill(const std::string& id, bool complete = false);
    static int Complete(const std::string& id);
    static int KillTarget(const SceneObject& target, bool complete = false);
    static bool IsTweening(const std::string& id);
    static int KillAll();
    static int PlayingCount();

    static void Register(const TweenPtr& tween);
};

// Paces an ambient animation that a component moves every frame by the frame's delta time: in
// steps, fps a second. Advance gives the time to apply now (0 between steps, and while the object
// is covered by something opaque) and asks an idle frame loop to wake for the next step.
// With fps 0 every frame is a step.
class AmbientSteps {
public:
    explicit AmbientSteps(double fps = 0) : m_fps(fps) {}
    void SetFrameRate(double fps) { m_fps = fps; }
    double FrameRate() const { return m_fps; }
    double Advance(double dt, const SceneObject& object);

private:
    double m_fps = 0;
    double m_waited = 0;
};

class TweenManager : public RuntimeService {
public:
    void LateUpdate() override;
    int Order() const override { return 0; }
    std::vector<TweenPtr> active;
};

} // namespace engine
