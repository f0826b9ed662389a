#pragma once
// Keyframe animation defined in code: clips of property tracks and events, played by an animator
// with named states and triggers; and the skeleton-animation player, which plays a named
// animation and reports its end.
//
//   auto clip = AnimationClip::Make("appear", 0.3f);
//   clip->Track("", AnimProperty::Scale, {{0, 0}, {0.3f, 1}}).Event(0.3f, "OnAppearFinished");
//   animator->AddState("Appear", clip, "Idle");
//   animator->AddTransition("", "Switch", "Collapse");
//
// Events call the named method (Component::DefineMethod / DefineMessage) on every component of
// the animator's object that defines it.
#include "engine/Event.h"
#include "engine/Object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AnimProperty {
    PositionX,
    PositionY, // local position
    ScaleX,
    ScaleY,
    Scale,    // local scale (Scale sets x and y)
    Rotation, // local rotation, degrees
    Alpha,    // graphic, canvas group, sprite or text mesh
    ColorR,
    ColorG,
    ColorB,
    Active, // the object is active while the value is above 0.5
    AnchoredX,
    AnchoredY, // rectangle's anchored position
    TiltY,     // turn about the y axis, degrees
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct AnimationCurve {
    std::vector<Keyframe> keys; // by time
    bool stepped = false;       // hold each value until the next key
    float Evaluate(float t) const;
};

struct AnimationTrack {
    std::string path; // object below the animator ("" = its own object)
    AnimProperty property;
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0;
    std::string method;
    std::string argument;
};

class AnimationClip {
public:
    static std::shared_ptr<AnimationClip> Make(std::string name, float duration, bool loop = false);
    AnimationClip& Track(std::string path, AnimProperty property, std::vector<Keyframe> keys,
                         bool stepped = false);
    AnimationClip& Event(float time, std::string method, std::string argument = {});

    std::string name;
    float duration = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // by time

    // Applies the tracks at time t to the tree below root.
    void Sample(SceneObject& root, float t) const;
};
using AnimationClipPtr = std::shared_ptr<AnimationClip>;

// Clips known by name (the templates' animation data).
class AnimationClips {
public:
    static void Register(AnimationClipPtr clip);
    static AnimationClipPtr Find(const std::string& name);
};

class Animator : public Component {
public:
    // A state plays its clip; when a clip that does not loop ends, the state moves on to next
    // (when given) or holds the last frame.
    void AddState(const std::string& state, AnimationClipPtr clip, const std::string& next = {});
    // A trigger moves from state from ("" = any state) to state to.
    void AddTransition(const std::string& from, const std::string& trigger, const std::string& to);
    // The state played when the animator starts or is enabled again (the first added by default).
    void SetDefaultState(const std::string& state) { m_default = state; }

    bool Play(const std::string& state, float normalizedTime = 0);
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    const std::string& CurrentState() const { return m_current; }
    bool IsInState(const std::string& state) const { return m_current == state; }
    float StateTime() const { return m_time; }
    float NormalizedTime() const;
    bool HasState(const std::string& state) const { return m_states.count(state) != 0; }

    float speed = 1;
    bool useUnscaledTime = false;

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    struct State {
        AnimationClipPtr clip;
        std::string next;
    };
    struct Transition {
        std::string from, trigger, to;
    };
    void Enter(const std::string& state, float time);
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    std::map<std::string, State> m_states;
    std::vector<Transition> m_transitions;
    std::vector<std::string> m_triggers;
    std::string m_default;
    std::string m_current;
    float m_time = 0;
    bool m_fresh = false; // entered this frame: events at its start time still to fire
};

// The skeleton-animation player: animations known by name and length; one plays at a time.
class SkeletonAnimation : public Component {
public:
    void AddAnimation(const std::string& name, float duration);
    bool HasAnimation(const std::string& name) const { return m_durations.count(name) != 0; }
    // Starts the animation from its beginning; false (nothing changes) when unknown.
    bool SetAnimation(const std::string& name, bool loop = false);
    void Stop() { m_playing = false; }
    const std::string& AnimationName() const { return m_name; }
    bool IsPlaying() const { return m_playing; }
    float TrackTime() const { return m_time; }
    float timeScale = 1;

    // Raised with the animation's name when it reaches its end (each cycle when looping).
    Event<const std::string&> onComplete;

    void OnUpdate() override;

private:
    std::map<std::string, float> m_durations;
    std::string m_name;
    float m_time = 0;
    bool m_loop = false;
    bool m_playing = false;
};

} // namespace engine
