/*
 * Moves values along easing curves frame by frame and plays groups of tweens on one timeline. The
 * factories wrap a getter and a setter, and Register adds the tween to the TweenManager's active
 * list, which keeps it alive. LateUpdate passes the frame's time to Tween::Advance, which uses up
 * the delay, calls Begin once and lets ApplyAt work out cycle, ease and value. Tweens added to a
 * sequence leave that list and get their time from Sequence::ApplyTime. Set a tween's delay and
 * loops before adding it to a sequence, which measures its length at that point.
 */
#include "engine/Tween.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Slack for sums of frame times that land a hair short of a cycle, a step or the end.
constexpr double kEps = 1e-7;
constexpr float kPi = 3.14159265358979323846f;

float BounceOut(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

TweenManager& Manager() {
    return Runtime::Get().Service<TweenManager>();
}
} // namespace

float EvaluateEase(Ease e, float t) {
    // The ends are pinned before the formulas run because some miss them: InExpo at 0 would give
    // 2^-10, about 0.001, and OutExpo at 1 about 0.999.
    if (t <= 0) return e == Ease::Linear ? t : 0;
    if (t >= 1) return 1;
    const float s = 1.70158f, s2 = s * 1.525f;
    switch (e) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // The in-out forms squeeze the in curve into the first half and its mirror image into the
        // second, meeting at 0.5. For t = 0.75 this gives 1 - 0.5^2 / 2 = 0.875.
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - std::pow(1 - t, 4.f);
    case Ease::InOutQuart:
        return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        return 1 - std::pow(1 - t, 5.f);
    case Ease::InOutQuint:
        return t < 0.5f ? 16 * std::pow(t, 5.f) : 1 - std::pow(-2 * t + 2, 5.f) / 2;
    case Ease::InExpo:
        return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
    case Ease::InBack:
        // s sets how far the curve swings outside 0 to 1. At t = 0.5 this gives about -0.088 and
        // OutBack about 1.088, so a setter has to cope with values beyond both ends.
        return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack:
        return 1 + (s + 1) * std::pow(t - 1, 3.f) + s * std::pow(t - 1, 2.f);
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2 * t, 2.f) * ((s2 + 1) * 2 * t - s2)) / 2
                        : (std::pow(2 * t - 2, 2.f) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
    case Ease::InElastic:
        return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
        // A sine with a period of 0.3 in t, damped by a power of two. At t = 0.15 it peaks at 1 +
        // 2^-1.5, about 1.354; at t = 0.3 it dips to 0.875.
        return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
        const float c5 = 2 * kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                        : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    }
    case Ease::InBounce:
        return 1 - BounceOut(1 - t);
    case Ease::OutBounce:
        return BounceOut(t);
    case Ease::InOutBounce:
        // Each half runs a whole bounce at half height: t = 0.25 gives (1 - BounceOut(0.5)) / 2,
        // about 0.117.
        return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
    }
    return t;
}

// Reduces the name to lower-case letters and digits before the table search, so "Ease_In_Circular"
// ends up as "incircular" and finds InCirc.
Ease EaseFromName(std::string_view name) {
    std::string n;
    // The casts to unsigned char matter: isalnum and tolower are undefined for the negative values
    // a plain char can hold.
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // Searching backwards from position 0 tests the prefix only, so "ease" further inside a name
    // is kept.
    if (n.rfind("ease", 0) == 0) n = n.substr(4);
    static const std::pair<const char*, Ease> names[] = {{"linear", Ease::Linear},
                                                         {"insine", Ease::InSine},
                                                         {"outsine", Ease::OutSine},
                                                         {"inoutsine", Ease::InOutSine},
                                                         {"inquad", Ease::InQuad},
                                                         {"outquad", Ease::OutQuad},
                                                         {"inoutquad", Ease::InOutQuad},
                                                         {"incubic", Ease::InCubic},
                                                         {"outcubic", Ease::OutCubic},
                                                         {"inoutcubic", Ease::InOutCubic},
                                                         {"inquart", Ease::InQuart},
                                                         {"outquart", Ease::OutQuart},
                                                         {"inoutquart", Ease::InOutQuart},
                                                         {"inquint", Ease::InQuint},
                                                         {"outquint", Ease::OutQuint},
                                                         {"inoutquint", Ease::InOutQuint},
                                                         {"inexpo", Ease::InExpo},
                                                         {"outexpo", Ease::OutExpo},
                                                         {"inoutexpo", Ease::InOutExpo},
                                                         {"incirc", Ease::InCirc},
                                                         {"outcirc", Ease::OutCirc},
                                                         {"inoutcirc", Ease::InOutCirc},
                                                         {"incircular", Ease::InCirc},
                                                         {"outcircular", Ease::OutCirc},
                                                         {"inoutcircular", Ease::InOutCirc},
                                                         {"inback", Ease::InBack},
                                                         {"outback", Ease::OutBack},
                                                         {"inoutback", Ease::InOutBack},
                                                         {"inelastic", Ease::InElastic},
                                                         {"outelastic", Ease::OutElastic},
                                                         {"inoutelastic", Ease::InOutElastic},
                                                         {"inbounce", Ease::InBounce},
                                                         {"outbounce", Ease::OutBounce},
                                                         {"inoutbounce", Ease::InOutBounce}};
    for (auto& [k, e] : names)
        if (n == k) return e;
    return Ease::Linear;
}

// ---- Tween ----

Tween& Tween::SetDelay(double s) {
    // Writing both fields starts the wait afresh. Sequence reads m_delay - m_delayLeft as the part
    // of the delay already spent.
    m_delay = m_delayLeft = s < 0 ? 0 : s;
    return *this;
}
Tween& Tween::SetEase(Ease e) {
    m_ease = e;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Keeps m_loops at -1 or at least 1, the two cases the timing code tells apart: 0 becomes 1
    // and -5 becomes -1.
    m_loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    m_loopType = type;
    return *this;
}
Tween& Tween::SetId(std::string id) {
    m_id = std::move(id);
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    m_realTime = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetFrameRate(double fps) {
    m_stepSeconds = fps > 0 ? 1 / fps : 0;
    // No step that is reached has the number -1, so the next step check applies a value at once.
    m_lastStep = -1;
    return *this;
}
Tween& Tween::SetTarget(SceneObject* target) {
    // Kept apart from the handle so that TargetGone can tell a tween that never had a target from
    // one whose target was destroyed.
    m_hasTarget = target != nullptr;
    m_target = Handle<SceneObject>(target);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    m_onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    m_onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    m_onKill = std::move(fn);
    return *this;
}

double Tween::TotalDuration() const {
    // The delay is spent once, not per loop: 0.5 of delay and 3 loops of 1 second give 3.5.
    return m_delay + m_duration * (m_loops < 0 ? 1 : m_loops);
}

int Tween::CompletedLoops() const {
    // Without a length there is nothing to divide by, so the count jumps from 0 to the full number
    // on finishing.
    if (m_duration <= 0) return m_finished ? std::max(1, m_loops) : 0;
    // 0.3 / 0.1 comes out just under 3 in doubles; without kEps this would count 2 loops.
    return static_cast<int>(std::floor(m_elapsed / m_duration + kEps));
}

bool Tween::TargetGone() const {
    return m_hasTarget && !m_target;
}

// Splits the elapsed time into a cycle number and a time within that cycle, then writes the value.
// With a duration of 1 and endless loops, e = 2.3 is cycle 2 at 0.3.
void Tween::ApplyAt(double e) {
    double d = m_duration;
    int cycle = 0;
    double local = 0;
    bool finite = m_loops > 0;
    if (d <= 0) {
        // A tween of no length goes straight to its last cycle, so the yoyo test below still sees
        // the right parity.
        cycle = finite ? m_loops - 1 : 0;
        local = 0;
    } else {
        cycle = static_cast<int>(std::floor(e / d + kEps));
        local = e - cycle * d;
        // kEps can round the cycle up just before it starts, which leaves a tiny negative rest.
        if (local < 0) local = 0;
        // The exact end belongs to the last cycle, not to a new one. With 2 loops of 1 second, e =
        // 2 gives cycle 2, which becomes cycle 1 at local 1; otherwise the tween would end on its
        // start value.
        if (finite && cycle >= m_loops) {
            cycle = m_loops - 1;
            local = d;
        }
    }
    if (IsSequence()) {
        // A long frame may cross several cycles, and the callbacks of each still have to run.
        // Going from 0.5 to 2.3 with a duration of 1 plays to the end and resets twice, then plays
        // to 0.3.
        while (m_lastCycle < cycle) {
            ApplyTime(d); // finish the running cycle first
            ResetForLoop();
            ++m_lastCycle;
        }
        ApplyTime(d <= 0 ? 0 : local);
        return;
    }
    m_lastCycle = cycle;
    float t = d <= 0 ? 1.f : static_cast<float>(std::min(1.0, local / d));
    // Flipped before the ease, so the way back retraces the same curve. Two yoyo loops therefore
    // end at the start value.
    if (m_loopType == LoopType::Yoyo && cycle % 2 == 1) t = 1 - t;
    Apply(EvaluateEase(m_ease, t));
}

void Tween::Finish() {
    // Set before the callbacks, so a Kill or Complete called from inside them finds the tween
    // inactive and returns.
    m_finished = true;
    // Runs a copy, because the callback may replace m_onComplete while it is still executing.
    if (auto fn = m_onComplete) fn();
    if (auto fn = m_onKill) fn();
}

// Spends dt on the delay first and on the cycles after it. A paused tween, or a stepped one whose
// target is covered, returns before any time is counted.
bool Tween::Advance(double dt) {
    if (m_killed || m_finished) return true;
    if (TargetGone()) {
        m_killed = true;
        return true;
    }
    if (m_paused) return false;
    // an ambient animation that nobody sees stands still
    if (m_stepSeconds > 0 && m_hasTarget)
        if (SceneObject* target = m_target.Get(); target && Runtime::Get().IsCovered(*target)) return false;
    if (m_delayLeft > 0) {
        m_delayLeft -= dt;
        if (m_delayLeft > kEps) return false;
        // Only the time past the delay goes to the animation: with 0.1 left and a dt of 0.25, 0.15
        // remains.
        dt = -m_delayLeft;
        m_delayLeft = 0;
    }
    // Begin waits until here so that the start value includes whatever changed during the delay,
    // such as the result of an earlier tween.
    if (!m_begun) {
        m_begun = true;
        Begin();
    }
    m_elapsed += dt;
    double total = m_loops < 0 ? std::numeric_limits<double>::infinity() : m_duration * m_loops;
    if (m_elapsed >= total - kEps) {
        // Overshoot is cut off, so the last value is the one for the exact end. The last update
        // callback comes before completion.
        m_elapsed = total;
        ApplyAt(total);
        if (m_onUpdate) m_onUpdate();
        Finish();
        return true;
    }
    if (m_stepSeconds > 0) {
        // The value of the step reached; the loop wakes for the next one.
        const double step = std::floor(m_elapsed / m_stepSeconds + kEps);
        // Frames within the same step write nothing. With 4 steps a second and 0.6 elapsed, the
        // step is 2 and the value is the one for 0.5.
        if (step != m_lastStep) {
            m_lastStep = step;
            ApplyAt(step * m_stepSeconds);
            if (m_onUpdate) m_onUpdate();
        }
        // Time to the next step on the tween's own clock: (2 + 1) * 0.25 - 0.6 = 0.15. WakeWithin
        // gets it in real time, so at a time scale of 0.5 it becomes 0.3.
        double due = (step + 1) * m_stepSeconds - m_elapsed;
        if (!m_realTime) {
            const double scale = Time::TimeScale();
            // Game time stands still, so no next step is due and the division would fail.
            if (scale <= 0) return false;
            due /= scale;
        }
        Runtime::Get().WakeWithin(due);
        return false;
    }
    ApplyAt(m_elapsed);
    if (m_onUpdate) m_onUpdate();
    return false;
}

// Works on paused and still delayed tweens too. Begin has to run first if it has not, since Apply
// needs the start and end values it resolves. The update callback is not called.
void Tween::Complete() {
    if (!IsActive()) return;
    if (TargetGone()) {
        m_killed = true;
        return;
    }
    m_delayLeft = 0;
    if (!m_begun) {
        m_begun = true;
        Begin();
    }
    // An endless tween completes at the end of its running cycle: 2.3 elapsed with a duration of 1
    // gives 3.
    double end = m_loops < 0 ? (std::floor(m_elapsed / std::max(m_duration, kEps)) + 1) * m_duration
                             : m_duration * m_loops;
    // Makes the loop count finite, here 3, so that ApplyAt takes time 3 as the end of cycle 2 and
    // not as the start of cycle 3.
    if (m_loops < 0) m_loops = static_cast<int>(std::lround(end / std::max(m_duration, kEps)));
    m_elapsed = end;
    ApplyAt(end);
    Finish();
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    // Complete runs the kill callback through Finish, so returning here keeps it from running
    // twice.
    if (complete) {
        Complete();
        return;
    }
    m_killed = true;
    if (auto fn = m_onKill) fn();
}

// ---- Sequence ----

void Sequence::Adopt(Tween& t) {
    // The tween was registered on creation and stays in the active list until the next LateUpdate.
    // The flag keeps it from being advanced there as well, and from being matched or counted on
    // its own.
    t.m_inSequence = true;
}

// Stretches the sequence to its latest tween end but never shortens it, so a wait added at the end
// survives. After a 1 second tween and a 2 second interval, joining a 1.5 second tween leaves the
// duration at 3.
void Sequence::Recompute() {
    double end = m_lastStart;
    for (auto& i : m_items)
        if (i.tween) end = std::max(end, i.start + i.tween->TotalDuration());
    SetDuration(std::max(end, Duration()));
}

// Places the tween at the current end and remembers that start for Join. The length is read now,
// delay and loops included; an endless tween counts as one cycle.
Sequence& Sequence::Append(Tween& t) {
    Adopt(t);
    double start = Duration();
    m_items.push_back({start, t.Self(), nullptr});
    m_lastStart = start;
    SetDuration(start + t.TotalDuration());
    return *this;
}

// Starts together with the last appended tween, even when an interval was added since.
Sequence& Sequence::Join(Tween& t) {
    Adopt(t);
    m_items.push_back({m_lastStart, t.Self(), nullptr});
    Recompute();
    return *this;
}

Sequence& Sequence::Insert(double at, Tween& t) {
    Adopt(t);
    // m_lastStart stays as it is, so a later Join still lines up with the last appended tween.
    m_items.push_back({at, t.Self(), nullptr});
    Recompute();
    return *this;
}

Sequence& Sequence::AppendInterval(double s) {
    SetDuration(Duration() + std::max(0.0, s));
    return *this;
}

Sequence& Sequence::PrependInterval(double s) {
    s = std::max(0.0, s);
    for (auto& i : m_items)
        i.start += s;
    // Shifted along with the items, or a later Join would start too early by s.
    m_lastStart += s;
    SetDuration(Duration() + s);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // Takes no time itself, so a tween appended next has the same start. The callback still runs
    // first, because ApplyTime goes through the items in the order they were added.
    m_items.push_back({Duration(), nullptr, std::move(fn)});
    return *this;
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> fn) {
    m_items.push_back({at, nullptr, std::move(fn)});
    Recompute();
    return *this;
}

// Brings each child up to time t of the cycle by handing it the difference between where it should
// be and what it has used. Time only moves forward here; going back needs ResetForLoop.
void Sequence::ApplyTime(double t) {
    for (auto& item : m_items) {
        double local = t - item.start;
        if (local < -kEps) continue;
        if (item.callback) {
            if (!item.called) {
                // Set before the call so that a nested pass over the items does not run the
                // callback again.
                item.called = true;
                item.callback();
            }
            continue;
        }
        Tween& child = *item.tween;
        // Delay spent plus time played. A child at start 1 with a 0.5 delay, 0.2 of it left, has
        // used 0.3; at t = 2 it gets 0.7. A paused child falls behind and catches up in one step
        // when it plays again.
        double consumed = child.m_delay - child.m_delayLeft + child.m_elapsed;
        double step = local - consumed;
        if (child.m_finished || child.m_killed) continue;
        // The m_begun test lets a child start with a step of 0, which is how one without a length
        // gets to run and finish.
        if (step > 0 || !child.m_begun) child.Advance(std::max(0.0, step));
    }
    m_position = t;
}

// Rewinds the bookkeeping for the next cycle. m_killed is left alone, so a killed child stays out
// of later cycles.
void Sequence::ResetForLoop() {
    for (auto& item : m_items) {
        item.called = false;
        if (!item.tween) continue;
        Tween& c = *item.tween;
        c.m_begun = false;
        c.m_finished = false;
        c.m_elapsed = 0;
        c.m_delayLeft = c.m_delay;
        c.m_lastCycle = 0;
    }
    m_position = 0;
}

// ---- factories ----

void Tweens::Register(const TweenPtr& t) {
    t->m_createdFrame = Time::FrameCount();
    Manager().active.push_back(t);
}

namespace {
// Shared by the object and component factories. The returned reference is valid while the active
// list, a sequence or a pointer from Self() holds the tween.
template <class T>
Tween& Make(SceneObject* target, std::function<T()> get, std::function<void(T)> set, T end, double d,
            bool relative = false) {
    auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, d, relative);
    t->SetTarget(target);
    Tweens::Register(t);
    return *t;
}
} // namespace

Tween& Tweens::Move(SceneObject& o, Vec3 w, double d) {
    // The lambdas capture a handle and not a reference, as they may run after the object is gone;
    // the getter then gives a default and the setter does nothing.
    Handle<SceneObject> h(&o);
    return Make<Vec3>(
        &o, [h] { return h ? h->Position() : Vec3{}; },
        [h](Vec3 v) {
            if (h) h->SetPosition(v);
        },
        w, d);
}
Tween& Tweens::MoveX(SceneObject& o, float x, double d) {
    Handle<SceneObject> h(&o);
    return Make<float>(
        &o, [h] { return h ? h->Position().x : 0.f; },
        [h](float v) {
            if (!h) return;
            // Read again on each write so that only x changes and a MoveY running at the same time
            // keeps its effect.
            Vec3 p = h->Position();
            h->SetPosition({v, p.y, p.z});
        },
        x, d);
}
Tween& Tweens::MoveY(SceneObject& o, float y, double d) {
    Handle<SceneObject> h(&o);
    return Make<float>(
        &o, [h] { return h ? h->Position().y : 0.f; },
        [h](float v) {
            if (!h) return;
            Vec3 p = h->Position();
            h->SetPosition({p.x, v, p.z});
        },
        y, d);
}
Tween& Tweens::LocalMove(SceneObject& o, Vec3 l, double d) {
    Handle<SceneObject> h(&o);
    return Make<Vec3>(
        &o, [h] { return h ? h->LocalPosition() : Vec3{}; },
        [h](Vec3 v) {
            if (h) h->SetLocalPosition(v);
        },
        l, d);
}
Tween& Tweens::LocalMoveX(SceneObject& o, float x, double d) {
    Handle<SceneObject> h(&o);
    return Make<float>(
        &o, [h] { return h ? h->LocalPosition().x : 0.f; },
        [h](float v) {
            if (!h) return;
            Vec3 p = h->LocalPosition();
            h->SetLocalPosition({v, p.y, p.z});
        },
        x, d);
}
Tween& Tweens::LocalMoveY(SceneObject& o, float y, double d) {
    Handle<SceneObject> h(&o);
    return Make<float>(
        &o, [h] { return h ? h->LocalPosition().y : 0.f; },
        [h](float v) {
            if (!h) return;
            Vec3 p = h->LocalPosition();
            h->SetLocalPosition({p.x, v, p.z});
        },
        y, d);
}
Tween& Tweens::Scale(SceneObject& o, Vec3 s, double d) {
    Handle<SceneObject> h(&o);
    return Make<Vec3>(
        &o,
        [h] {
            return h ? h->LocalScale() : Vec3{1, 1, 1};
        },
        [h](Vec3 v) {
            if (h) h->SetLocalScale(v);
        },
        s, d);
}
Tween& Tweens::Scale(SceneObject& o, float s, double d) {
    return Scale(o, Vec3{s, s, s}, d);
}
// Angles are interpolated as plain numbers: from a read angle of 350 to 10 the value falls through
// 180 and does not take the short way.
Tween& Tweens::Rotate(SceneObject& o, float deg, double d) {
    Handle<SceneObject> h(&o);
    return Make<float>(
        &o, [h] { return h ? h->LocalRotation() : 0.f; },
        [h](float v) {
            if (h) h->SetLocalRotation(v);
        },
        deg, d);
}
// The relative flag makes Begin add deg to the angle found then, so a start at 30 with 90 ends at
// 120.
Tween& Tweens::RotateBy(SceneObject& o, float deg, double d) {
    Handle<SceneObject> h(&o);
    return Make<float>(
        &o, [h] { return h ? h->LocalRotation() : 0.f; },
        [h](float v) {
            if (h) h->SetLocalRotation(v);
        },
        deg, d, true);
}
// The tween's target is the owning object, whose end stops the tween, while the handle follows the
// component itself.
Tween& Tweens::AnchorPos(RectTransform& r, Vec2 p, double d) {
    Handle<RectTransform> h(&r);
    return Make<Vec2>(
        &r.Owner(), [h] { return h ? h->anchoredPosition() : Vec2{}; },
        [h](Vec2 v) {
            if (h) h->anchoredPosition(v);
        },
        p, d);
}
Tween& Tweens::AnchorPosY(RectTransform& r, float y, double d) {
    Handle<RectTransform> h(&r);
    return Make<float>(
        &r.Owner(), [h] { return h ? h->anchoredPosition().y : 0.f; },
        [h](float v) {
            if (h) h->anchoredPosition({h->anchoredPosition().x, v});
        },
        y, d);
}
Tween& Tweens::SizeDelta(RectTransform& r, Vec2 s, double d) {
    Handle<RectTransform> h(&r);
    return Make<Vec2>(
        &r.Owner(), [h] { return h ? h->sizeDelta() : Vec2{}; },
        [h](Vec2 v) {
            if (h) h->sizeDelta(v);
        },
        s, d);
}
Tween& Tweens::Color(Graphic& g, engine::Color c, double d) {
    Handle<Graphic> h(&g);
    return Make<engine::Color>(
        &g.Owner(), [h] { return h ? h->color() : engine::Color{}; },
        [h](engine::Color v) {
            if (h) h->color(v);
        },
        c, d);
}
Tween& Tweens::Fade(Graphic& g, float a, double d) {
    Handle<Graphic> h(&g);
    return Make<float>(
        &g.Owner(), [h] { return h ? h->color().a : 0.f; },
        [h](float v) {
            if (h) h->alpha(v);
        },
        a, d);
}
Tween& Tweens::Fade(CanvasGroup& g, float a, double d) {
    Handle<CanvasGroup> h(&g);
    return Make<float>(
        &g.Owner(), [h] { return h ? h->alpha() : 0.f; },
        [h](float v) {
            if (h) h->alpha(v);
        },
        a, d);
}
// Interpolates all four channels, so it competes with a Fade on the same sprite; the one advanced
// later sets the alpha.
Tween& Tweens::Color(SpriteRenderer& s, engine::Color c, double d) {
    Handle<SpriteRenderer> h(&s);
    return Make<engine::Color>(
        &s.Owner(), [h] { return h ? h->color() : engine::Color{}; },
        [h](engine::Color v) {
            if (h) h->color(v);
        },
        c, d);
}
Tween& Tweens::Fade(SpriteRenderer& s, float a, double d) {
    Handle<SpriteRenderer> h(&s);
    return Make<float>(
        &s.Owner(), [h] { return h ? h->color().a : 0.f; },
        [h](float v) {
            if (!h) return;
            engine::Color c = h->color();
            c.a = v;
            h->color(c);
        },
        a, d);
}
Tween& Tweens::Fade(TextMesh& t, float a, double d) {
    Handle<TextMesh> h(&t);
    return Make<float>(
        &t.Owner(), [h] { return h ? h->color().a : 0.f; },
        [h](float v) {
            if (!h) return;
            engine::Color c = h->color();
            c.a = v;
            h->color(c);
        },
        a, d);
}

// An empty wait followed by a callback. The callback sits exactly at the sequence's end, which
// ApplyTime still reaches.
Tween& Tweens::DelayedCall(double s, std::function<void()> fn) {
    auto& seq = Sequence();
    seq.AppendInterval(s).AppendCallback(std::move(fn));
    return seq;
}

engine::Sequence& Tweens::Sequence() {
    auto t = std::make_shared<engine::Sequence>();
    Register(t);
    return *t;
}

int Tweens::Kill(const std::string& id, bool complete) {
    int n = 0;
    // Walks a copy, because the callbacks Kill runs may register tweens and so reallocate the
    // active list. Killed tweens stay listed until LateUpdate removes them.
    for (auto& t : std::vector<TweenPtr>(Manager().active))
        if (t->IsActive() && !t->m_inSequence && t->Id() == id) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

int Tweens::Complete(const std::string& id) {
    return Kill(id, true);
}

int Tweens::KillTarget(const SceneObject& target, bool complete) {
    int n = 0;
    for (auto& t : std::vector<TweenPtr>(Manager().active))
        if (t->IsActive() && !t->m_inSequence && t->m_target.Get() == &target) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

bool Tweens::IsTweening(const std::string& id) {
    // No callbacks run here, so the live list can be walked. Paused tweens do not count, but those
    // still in their delay do.
    for (auto& t : Manager().active)
        if (t->IsPlaying() && !t->m_inSequence && t->Id() == id) return true;
    return false;
}

int Tweens::KillAll() {
    int n = 0;
    for (auto& t : std::vector<TweenPtr>(Manager().active))
        if (t->IsActive() && !t->m_inSequence) {
            // Runs the kill callbacks but not the completion callbacks.
            t->Kill(false);
            ++n;
        }
    return n;
}

int Tweens::PlayingCount() {
    int n = 0;
    for (auto& t : Manager().active)
        if (t->IsPlaying() && !t->m_inSequence) ++n;
    return n;
}

double AmbientSteps::Advance(double dt, const SceneObject& object) {
    if (m_fps <= 0) return dt;
    // dt is dropped, not saved up, so the object goes on from where it stood once it is uncovered.
    if (Runtime::Get().IsCovered(object)) return 0;
    const double step = 1 / m_fps;
    m_waited += dt;
    double apply = 0;
    if (m_waited + kEps >= step) {
        // Hands out all the time saved, not just one step, so none is lost. At 10 steps a second,
        // frames of 0.04 return 0, 0 and then 0.12.
        apply = m_waited;
        m_waited = 0;
    }
    const double scale = Time::TimeScale();
    // The remaining wait is in game time, and dividing by the scale turns it into the real time
    // WakeWithin takes.
    if (scale > 0) Runtime::Get().WakeWithin((step - m_waited) / scale);
    return apply;
}

void TweenManager::LateUpdate() {
    int64_t frame = Time::FrameCount();
    double dt = Time::DeltaTime(), real = Time::UnscaledDeltaTime();
    // A copy of the list, because callbacks may register new tweens during the loop. It also keeps
    // each tween alive until the loop ends.
    auto list = active;
    for (auto& t : list) {
        // Checked at each tween's turn, since a callback of an earlier one may have killed it.
        if (t->m_inSequence || !t->IsActive() || t->m_createdFrame == frame) continue;
        try {
            t->Advance(t->m_realTime ? real : dt);
        } catch (const std::exception& e) {
            Log::Exception("engine", std::string("tween: ") + e.what());
            // Only the failing tween ends, without its kill callback, and the rest still advance.
            // An exception from a child ends its whole sequence, since ApplyTime lets it through.
            t->m_killed = true;
        } catch (...) {
            Log::Exception("engine", "tween: unknown exception");
            t->m_killed = true;
        }
    }
    // Adopted tweens live on through the pointer in their sequence's items; for the others this
    // may drop the last owner.
    std::erase_if(active, [](const TweenPtr& t) { return t->m_inSequence || !t->IsActive(); });
}

} // namespace engine
