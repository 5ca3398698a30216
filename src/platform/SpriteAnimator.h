#pragma once
// Plays named clips of frame names on the sprite of its object (or a sprite given to it), at a clip's frames
// per second, once or looped, on the frame's scaled time.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace platform {

class Sprite;

struct SpriteAnimationClip {
    std::string name;
    std::vector<std::string> frames;  // sprite names in the sprite's atlas
    float fps = 12.0f;
    bool loop = true;
};

class SpriteAnimator : public Component {
public:
    // Adds or replaces a clip of the same name.
    void AddClip(SpriteAnimationClip clip);
    [[nodiscard]] const SpriteAnimationClip* FindClip(std::string_view name) const;
    // Starts a clip from its first frame; false for an unknown or empty clip.
    bool Play(std::string_view clip);
    // Plays the clip when the component starts.
    void SetDefaultClip(std::string clip) { defaultClip_ = std::move(clip); }
    void Stop();
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    [[nodiscard]] bool IsPlaying() const { return playing_ >= 0 && !paused_; }
    [[nodiscard]] bool IsPlaying(std::string_view clip) const;
    [[nodiscard]] std::string CurrentClip() const;
    [[nodiscard]] int CurrentFrame() const { return frame_; }

    // Drives this sprite instead of the object's own.
    void SetTarget(Sprite& sprite);

    // A clip that does not loop reached its end (its name).
    Event<const std::string&> ClipCompleted;

protected:
    void Start() override;
    void Update() override;

private:
    Sprite* Target();
    void ShowFrame();

    std::vector<SpriteAnimationClip> clips_;
    std::string defaultClip_;
    int playing_ = -1;
    int frame_ = 0;
    double clock_ = 0;
    bool paused_ = false;
    Handle<Sprite> target_;
};

}  // namespace platform
