#pragma once
// An animation controller: named clips of key-framed tracks (position, scale, turn, alpha of an object
// below the animator's own, by path) and named triggers that switch to a clip. The default clip plays
// when the component starts; a trigger starts its clip from its first key. A track holds its last key's
// value once past it, unless it loops; properties the running clip has no track for keep their values.
// Time is the frame's scaled time.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Easing.h"
#include "platform/EnumNames.h"
#include "platform/Event.h"

namespace platform {

enum class AnimatedProperty { PositionX, PositionY, Scale, ScaleX, ScaleY, RotationZ, Alpha };

struct AnimationKey {
    float time = 0;   // seconds from the clip's start (from the loop's start for a looping track)
    float value = 0;
    Ease ease = Ease::Linear;  // the curve from the previous key to this one
};

struct AnimationTrack {
    std::string path;  // a descendant of the animator's object ("Sun/Rays"); "" is the object itself
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<AnimationKey> keys;  // in time order
    bool loop = false;               // repeats its keys, the last key's time being the period
};

struct AnimationClip {
    std::string name;
    std::vector<AnimationTrack> tracks;
};

class Animator : public Component {
public:
    // Adds or replaces the clip of that name.
    void AddClip(AnimationClip clip);
    // The trigger's name starts the clip of that name.
    void AddTrigger(std::string trigger, std::string clip);
    void SetDefaultClip(std::string clip) { defaultClip_ = std::move(clip); }

    // False for a trigger the controller does not know.
    bool SetTrigger(std::string_view trigger);
    [[nodiscard]] const std::string& CurrentClip() const { return current_; }
    [[nodiscard]] double ClipTime() const { return time_; }
    // Every track of the running clip that does not loop has reached its last key.
    [[nodiscard]] bool ClipFinished() const;

    // The value a track has at `time` seconds.
    [[nodiscard]] static float Sample(const AnimationTrack& track, double time);

    Event<const std::string&> TriggerSet;

protected:
    void Start() override;
    void Update() override;

private:
    struct Trigger {
        std::string name, clip;
    };
    [[nodiscard]] const AnimationClip* Find(std::string_view clip) const;
    void Play(std::string_view clip);
    void Apply();

    std::vector<AnimationClip> clips_;
    std::vector<Trigger> triggers_;
    std::string defaultClip_;
    std::string current_;
    double time_ = 0;
};

template <>
struct EnumTraits<AnimatedProperty> {
    static constexpr EnumMember<AnimatedProperty> members[] = {
        {AnimatedProperty::PositionX, "PositionX"}, {AnimatedProperty::PositionY, "PositionY"}, {AnimatedProperty::Scale, "Scale"},
        {AnimatedProperty::ScaleX, "ScaleX"},       {AnimatedProperty::ScaleY, "ScaleY"},       {AnimatedProperty::RotationZ, "RotationZ"},
        {AnimatedProperty::Alpha, "Alpha"},
    };
};

}  // namespace platform
