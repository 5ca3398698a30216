/*
 * Steps the current clip by accumulated time and hands the frame name it reaches to a Sprite.
 * Play, or Start through the default clip, sets playing_ to an index into clips_; Update turns
 * time into a frame number and ShowFrame passes the name on. An index of -1 means nothing plays,
 * and a finished or stopped clip leaves its last frame on the sprite.
 */
#include "platform/SpriteAnimator.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/World.h"

namespace platform {

void SpriteAnimator::AddClip(SpriteAnimationClip clip) {
    for (auto& existing : clips_)
        if (existing.name == clip.name) {
            // Replaced in place, so the positions of the clips do not shift under playing_.
            existing = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

const SpriteAnimationClip* SpriteAnimator::FindClip(std::string_view name) const {
    for (const auto& clip : clips_)
        if (clip.name == name) return &clip;
    return nullptr;
}

bool SpriteAnimator::Play(std::string_view name) {
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name != name) continue;
        if (clips_[i].frames.empty()) return false;
        playing_ = static_cast<int>(i);
        frame_ = 0;
        clock_ = 0;
        paused_ = false;
        ShowFrame();
        return true;
    }
    return false;
}

void SpriteAnimator::Stop() {
    playing_ = -1;
    paused_ = false;
}

bool SpriteAnimator::IsPlaying(std::string_view clip) const { return IsPlaying() && clips_[static_cast<std::size_t>(playing_)].name == clip; }

std::string SpriteAnimator::CurrentClip() const { return playing_ >= 0 ? clips_[static_cast<std::size_t>(playing_)].name : std::string(); }

void SpriteAnimator::SetTarget(Sprite& sprite) { target_ = Component::MakeHandle(sprite); }

Sprite* SpriteAnimator::Target() {
    if (target_) return target_.Get();
    return GetGameObject().GetComponent<Sprite>();
}

void SpriteAnimator::ShowFrame() {
    if (playing_ < 0) return;
    const auto& clip = clips_[static_cast<std::size_t>(playing_)];
    if (Sprite* sprite = Target()) sprite->SetSprite(clip.frames[static_cast<std::size_t>(frame_)]);
}

void SpriteAnimator::Start() {
    // A clip already started through Play is not overridden by the default.
    if (playing_ < 0 && !defaultClip_.empty()) Play(defaultClip_);
}

void SpriteAnimator::Update() {
    if (playing_ < 0 || paused_) return;
    const SpriteAnimationClip& clip = clips_[static_cast<std::size_t>(playing_)];
    if (!(clip.fps > 0)) return;
    clock_ += GetWorld().GetTime().DeltaTime();
    const double frameTime = 1.0 / clip.fps;
    const int count = static_cast<int>(clip.frames.size());
    // Whole frames only; a long frame may skip several.
    const auto advance = static_cast<int>(std::floor(clock_ / frameTime + 1e-9));
    if (advance <= 0) return;
    // The remainder carries over: at 10 fps a clock of 0.25 s advances 2 frames and keeps 0.05 s.
    clock_ -= advance * frameTime;
    int next = frame_ + advance;
    if (next >= count) {
        if (clip.loop) {
            // With 4 frames, frame 3 plus 2 gives 5, which wraps to 1.
            next %= count;
        } else {
            frame_ = count - 1;
            ShowFrame();
            // Copied, and playback ended, before the event: a listener may call AddClip, which can
            // overwrite or move the clip, or Play, whose new state the return leaves untouched.
            const std::string name = clip.name;
            playing_ = -1;
            ClipCompleted.Raise(name);
            return;
        }
    }
    frame_ = next;
    ShowFrame();
}

}  // namespace platform
