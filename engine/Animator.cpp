/*
 * Plays keyframe clips on a tree of scene objects and times skeleton animations by their length.
 * Clips hold tracks and events, and Animator states share them by pointer. An Animator update
 * settles the pending triggers first, then advances the time, samples the clip into the objects
 * and last fires the events the step passed. Enter is the way into a state: it poses the objects
 * at once and leaves the events to OnUpdate.
 */
#include "engine/Animator.h"

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {
// A function-local static is built on first use, so clips can be registered from other static
// initialisers.
std::map<std::string, AnimationClipPtr>& ClipMap() {
    static std::map<std::string, AnimationClipPtr> m;
    return m;
}

// The first component found wins, in this order: an object with both a Graphic and a CanvasGroup
// fades just the Graphic. With none of the four, nothing happens.
void SetAlpha(SceneObject& o, float a) {
    if (auto* g = o.GetComponent<Graphic>()) {
        g->alpha(a);
    } else if (auto* cg = o.GetComponent<CanvasGroup>()) {
        cg->alpha(a);
    } else if (auto* sr = o.GetComponent<SpriteRenderer>()) {
        Color c = sr->color();
        c.a = a;
        sr->color(c);
    } else if (auto* tm = o.GetComponent<TextMesh>()) {
        Color c = tm->color();
        c.a = a;
        tm->color(c);
    }
}

// Channel 0 is red, 1 green and anything else blue. The colour is read, edited and written back,
// so the other channels and the alpha keep their values.
void SetChannel(SceneObject& o, int channel, float v) {
    auto edit = [&](Color c) {
        (channel == 0 ? c.r : channel == 1 ? c.g : c.b) = v;
        return c;
    };
    if (auto* g = o.GetComponent<Graphic>())
        g->color(edit(g->color()));
    else if (auto* sr = o.GetComponent<SpriteRenderer>())
        sr->color(edit(sr->color()));
    else if (auto* tm = o.GetComponent<TextMesh>())
        tm->color(edit(tm->color()));
}

void ApplyProperty(SceneObject& o, AnimProperty p, float v) {
    // Both vectors are read first because the setters take whole vectors: writing one axis must
    // hand back the others unchanged.
    Vec3 pos = o.LocalPosition(), scale = o.LocalScale();
    switch (p) {
    case AnimProperty::PositionX:
        o.SetLocalPosition({v, pos.y, pos.z});
        break;
    case AnimProperty::PositionY:
        o.SetLocalPosition({pos.x, v, pos.z});
        break;
    case AnimProperty::ScaleX:
        o.SetLocalScale({v, scale.y, scale.z});
        break;
    case AnimProperty::ScaleY:
        o.SetLocalScale({scale.x, v, scale.z});
        break;
    case AnimProperty::Scale:
        o.SetLocalScale({v, v, scale.z});
        break;
    case AnimProperty::Rotation:
        o.SetLocalRotation(v);
        break;
    case AnimProperty::Alpha:
        SetAlpha(o, v);
        break;
    case AnimProperty::ColorR:
        SetChannel(o, 0, v);
        break;
    case AnimProperty::ColorG:
        SetChannel(o, 1, v);
        break;
    case AnimProperty::ColorB:
        SetChannel(o, 2, v);
        break;
    case AnimProperty::Active:
        o.SetActive(v > 0.5f);
        break;
    case AnimProperty::AnchoredX:
        if (auto* rt = o.GetComponent<RectTransform>()) rt->anchoredPosition({v, rt->anchoredPosition().y});
        break;
    case AnimProperty::AnchoredY:
        if (auto* rt = o.GetComponent<RectTransform>()) rt->anchoredPosition({rt->anchoredPosition().x, v});
        break;
    case AnimProperty::TiltY: {
        auto* t = o.GetComponent<Tilt>();
        // The Tilt component is added the first time a track needs it, while the anchored
        // properties do nothing without a RectTransform.
        if (!t) t = o.AddComponent<Tilt>();
        t->angleY(v);
        break;
    }
    }
}
} // namespace

// Clamps outside the keys and interpolates between them: keys {0, 0} and {0.3, 1} give 0.5 at t =
// 0.15. No keys give 0. The search relies on keys sorted by time, which Track ensures.
float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            // A stepped curve holds the earlier key; the time test keeps the division below from a
            // zero or negative span.
            if (stepped || b.time <= a.time) return a.value;
            return a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
        }
    }
    return keys.back().value;
}

AnimationClipPtr AnimationClip::Make(std::string name, float duration, bool loop) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->duration = duration < 0 ? 0 : duration;
    c->loop = loop;
    return c;
}

AnimationClip& AnimationClip::Track(std::string path, AnimProperty property, std::vector<Keyframe> keys,
                                    bool stepped) {
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back({std::move(path), property, {std::move(keys), stepped}});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string method, std::string argument) {
    events.push_back({time, std::move(method), std::move(argument)});
    // The stable sort keeps events with equal times in the order they were added, which is also
    // the order they fire in.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return *this;
}

void AnimationClip::Sample(SceneObject& root, float t) const {
    for (const AnimationTrack& tr : tracks) {
        // The path is looked up at each sample, so objects may come and go; a track whose object
        // is not found is skipped.
        SceneObject* o = tr.path.empty() ? &root : root.FindByPath(tr.path);
        if (o) ApplyProperty(*o, tr.property, tr.curve.Evaluate(t));
    }
}

void AnimationClips::Register(AnimationClipPtr clip) {
    if (clip) ClipMap()[clip->name] = std::move(clip);
}

AnimationClipPtr AnimationClips::Find(const std::string& name) {
    auto it = ClipMap().find(name);
    return it == ClipMap().end() ? nullptr : it->second;
}

// ---- Animator ----

void Animator::AddState(const std::string& state, AnimationClipPtr clip, const std::string& next) {
    // The first state becomes the default unless SetDefaultState named one earlier. Adding a known
    // name again replaces its clip and next state.
    if (m_states.empty() && m_default.empty()) m_default = state;
    m_states[state] = {std::move(clip), next};
}

void Animator::AddTransition(const std::string& from, const std::string& trigger, const std::string& to) {
    m_transitions.push_back({from, trigger, to});
}

// Samples right away so that the old pose is not left standing until the next update. The fresh
// flag makes the next FireEvents include events exactly at the start time.
void Animator::Enter(const std::string& state, float time) {
    m_current = state;
    m_time = time;
    m_fresh = true;
    auto it = m_states.find(state);
    if (it != m_states.end() && it->second.clip) it->second.clip->Sample(Owner(), m_time);
}

bool Animator::Play(const std::string& state, float normalizedTime) {
    auto it = m_states.find(state);
    if (it == m_states.end()) return false;
    float d = it->second.clip ? it->second.clip->duration : 0;
    // The fraction is clamped and scaled by the length: 0.25 of a 2 second clip starts at 0.5
    // seconds.
    Enter(state, d * std::clamp(normalizedTime, 0.f, 1.f));
    return true;
}

void Animator::SetTrigger(const std::string& t) {
    // A trigger is pending at most once, however often it is set, and stays until a transition
    // uses it or ResetTrigger removes it.
    if (std::find(m_triggers.begin(), m_triggers.end(), t) == m_triggers.end()) m_triggers.push_back(t);
}

void Animator::ResetTrigger(const std::string& t) {
    std::erase(m_triggers, t);
}

float Animator::NormalizedTime() const {
    auto it = m_states.find(m_current);
    // An unknown state, a missing clip or a zero length counts as finished, which also avoids
    // dividing by zero.
    if (it == m_states.end() || !it->second.clip || it->second.clip->duration <= 0) return 1;
    return m_time / it->second.clip->duration;
}

void Animator::OnEnable() {
    if (!m_default.empty()) Enter(m_default, 0);
}

void Animator::OnStart() {
    // Covers states added after OnEnable ran, when there was no default to enter yet.
    if (m_current.empty() && !m_default.empty()) Enter(m_default, 0);
}

// Fires events after from, up to and including to, with a small tolerance. Steps 0.10 to 0.12 and
// 0.12 to 0.14 thus fire an event at 0.12 once, in the first step. includeFrom closes the lower
// end for a state just entered.
void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    // The due events are copied first, since a called method may change the clip's event list.
    std::vector<AnimationEvent> due;
    for (const AnimationEvent& e : clip.events)
        if ((includeFrom ? e.time >= from - 1e-5f : e.time > from + 1e-5f) && e.time <= to + 1e-5f)
            due.push_back(e);
    // A called method may destroy the object, so the handle is tested before each event.
    Handle<SceneObject> self(&Owner());
    for (const AnimationEvent& e : due) {
        if (!self) return;
        for (Component* c : self->Components())
            if (c->HasMethod(e.method)) c->CallMethod(e.method, e.argument);
    }
}

void Animator::OnUpdate() {
    // triggers first: a transition from the current state (or any state)
    for (auto it = m_triggers.begin(); it != m_triggers.end();) {
        bool used = false;
        for (const Transition& t : m_transitions) {
            // The first matching transition in the order added wins. Enter changes m_current, so a
            // later pending trigger is matched against the new state and two transitions can chain
            // in one update.
            if (t.trigger == *it && (t.from.empty() || t.from == m_current) && m_states.count(t.to)) {
                Enter(t.to, 0);
                used = true;
                break;
            }
        }
        it = used ? m_triggers.erase(it) : std::next(it);
    }
    auto st = m_states.find(m_current);
    if (st == m_states.end() || !st->second.clip) return;
    const AnimationClip& clip = *st->second.clip;
    float dt = static_cast<float>(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * speed;
    bool fresh = m_fresh;
    // Cleared before any event fires: a method that enters a state sets the flag again, and that
    // must survive this update.
    m_fresh = false;
    float from = m_time;
    float to = m_time + dt;
    if (clip.duration <= 0) {
        FireEvents(clip, -1, 0, true);
        if (!st->second.next.empty() && IsActiveAndEnabled()) Enter(st->second.next, 0);
        return;
    }
    if (to < clip.duration - 1e-5f) {
        m_time = to;
        // Sampled before the events, so that called methods see the pose of the new time.
        clip.Sample(Owner(), m_time);
        FireEvents(clip, from, to, fresh);
        return;
    }
    if (clip.loop) {
        // The step is split at the wrap. With length 1, going from 0.95 by 0.1 fires up to 1,
        // wraps to 0.05, then fires from 0 to 0.05 including the start.
        FireEvents(clip, from, clip.duration, fresh);
        m_time = std::fmod(to, clip.duration);
        clip.Sample(Owner(), m_time);
        FireEvents(clip, 0, m_time, true);
        return;
    }
    m_time = clip.duration;
    clip.Sample(Owner(), m_time);
    // The name is kept to notice an event method that moved to another state; its choice then
    // stands and next is not entered.
    std::string state = m_current;
    FireEvents(clip, from, clip.duration, fresh);
    if (m_current == state && !st->second.next.empty() && IsActiveAndEnabled()) Enter(st->second.next, 0);
}

// ---- SkeletonAnimation ----

void SkeletonAnimation::AddAnimation(const std::string& name, float duration) {
    m_durations[name] = duration < 0 ? 0 : duration;
}

bool SkeletonAnimation::SetAnimation(const std::string& name, bool loop) {
    if (!HasAnimation(name)) return false;
    m_name = name;
    m_time = 0;
    m_loop = loop;
    m_playing = true;
    return true;
}

void SkeletonAnimation::OnUpdate() {
    if (!m_playing) return;
    float d = m_durations[m_name];
    m_time += static_cast<float>(Time::DeltaTime()) * timeScale;
    // The small tolerance lets a step that lands a rounding error short of the end count as
    // finished.
    if (m_time + 1e-6f < d) return;
    // The name is copied and the state settled before the event is raised, so a handler can start
    // another animation without this update overwriting it.
    std::string name = m_name;
    // A looping animation of zero length takes the other branch: it completes once and stops.
    if (m_loop && d > 0) {
        m_time = std::fmod(m_time, d);
    } else {
        m_time = d;
        m_playing = false;
    }
    onComplete.Invoke(name);
}

} // namespace engine
