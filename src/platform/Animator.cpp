/*
 * Finds the running clip by name, samples its tracks at the current clip time and writes the
 * values to the target objects. SetTrigger and the default clip both go through Play, which
 * rewinds the time and applies the first values at once; Update then advances the time and applies
 * again each frame. Clips are looked up anew every time, so no pointer into the list outlives a
 * change by AddClip.
 */
#include "platform/Animator.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Renderable.h"
#include "platform/World.h"

namespace platform {

void Animator::AddClip(AnimationClip clip) {
    for (auto& existing : clips_)
        if (existing.name == clip.name) {
            existing = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

void Animator::AddTrigger(std::string trigger, std::string clip) { triggers_.push_back({std::move(trigger), std::move(clip)}); }

const AnimationClip* Animator::Find(std::string_view clip) const {
    for (const auto& c : clips_)
        if (c.name == clip) return &c;
    return nullptr;
}

bool Animator::SetTrigger(std::string_view trigger) {
    for (const auto& t : triggers_)
        if (t.name == trigger) {
            // Listeners run before the switch, so CurrentClip still names the previous clip while
            // they are called.
            TriggerSet.Raise(t.name);
            Play(t.clip);
            return true;
        }
    return false;
}

void Animator::Play(std::string_view clip) {
    // An unknown name is stored all the same: Apply then changes nothing and ClipFinished returns
    // true.
    current_ = std::string(clip);
    time_ = 0;
    Apply();
}

void Animator::Start() {
    // A trigger set before the first frame wins over the default clip.
    if (current_.empty() && !defaultClip_.empty()) Play(defaultClip_);
}

void Animator::Update() {
    if (current_.empty()) return;
    time_ += GetWorld().GetTime().DeltaTime();
    Apply();
}

bool Animator::ClipFinished() const {
    const auto* clip = Find(current_);
    if (!clip) return true;
    // Looping and empty tracks don't count, so a clip made only of those is finished from the
    // start.
    for (const auto& track : clip->tracks)
        if (!track.loop && !track.keys.empty() && time_ < track.keys.back().time) return false;
    return true;
}

float Animator::Sample(const AnimationTrack& track, double time) {
    const auto& keys = track.keys;
    if (keys.empty()) return 0;
    // With a last key at 2 s, time 5 becomes 1. A period of 0 is left out because fmod by zero
    // gives NaN.
    if (track.loop && keys.back().time > 0) time = std::fmod(time, static_cast<double>(keys.back().time));
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& from = keys[i - 1];
        const auto& to = keys[i];
        // Finds the first key at or after the time. For linear keys 0 at 0 s and 10 at 2 s, time
        // 0.5 gives t = 0.25 and the value 2.5.
        if (time > to.time) continue;
        const float span = to.time - from.time;
        const float t = span > 0 ? static_cast<float>((time - from.time) / span) : 1.0f;
        return from.value + (to.value - from.value) * EaseValue(to.ease, t);
    }
    return keys.back().value;
}

void Animator::Apply() {
    const auto* clip = Find(current_);
    if (!clip) return;
    for (const auto& track : clip->tracks) {
        GameObject* target = track.path.empty() ? &GetGameObject() : GetGameObject().Find(track.path);
        // A path that matches no object skips only its own track.
        if (!target) continue;
        const float value = Sample(track, time_);
        auto& transform = target->GetTransform();
        // Reads all three vectors from the transform first, so the components this track doesn't
        // animate are written back unchanged and earlier tracks' values survive.
        Vec3 position = transform.LocalPosition();
        Vec3 scale = transform.LocalScale();
        Vec3 euler = transform.LocalEulerAngles();
        switch (track.property) {
            case AnimatedProperty::PositionX: position.x = value; break;
            case AnimatedProperty::PositionY: position.y = value; break;
            case AnimatedProperty::Scale: scale = {value, value, scale.z}; break;
            case AnimatedProperty::ScaleX: scale.x = value; break;
            case AnimatedProperty::ScaleY: scale.y = value; break;
            case AnimatedProperty::RotationZ: euler.z = value; break;
            case AnimatedProperty::Alpha:
                for (auto* renderable : target->GetComponents<Renderable>()) renderable->SetAlpha(value);
                break;
        }
        transform.SetLocalPosition(position);
        transform.SetLocalScale(scale);
        transform.SetLocalEulerAngles(euler);
    }
}

}  // namespace platform
