/*
 * Stores what a video player should play and leaves the opening to the subclass's OpenSource, at
 * once or on Start.
 */
#include "platform/VideoPlayer.h"

namespace platform {

void VideoPlayer::Open(std::string source, VideoSource kind) {
    SetSource(std::move(source), kind);
    OpenSource();
}

void VideoPlayer::SetSource(std::string source, VideoSource kind) {
    source_ = std::move(source);
    kind_ = kind;
}

void VideoPlayer::Start() {
    if (autoOpen_ && !source_.empty()) OpenSource();
}

}  // namespace platform
