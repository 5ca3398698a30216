/*
 * Goes through the sound list one clip a frame, each step handing the following frame the index to
 * search from.
 */
#include "framework/SoundReadAhead.h"

#include "framework/SoundManager.h"
#include "platform/Container.h"

namespace framework {

void SoundReadAhead::Inject(platform::Container& container) { _sounds = container.TryResolve<SoundManager>(); }

void SoundReadAhead::Awake() {
    Steps().After(_afterSeconds, [this] { LoadNext(0); });
}

void SoundReadAhead::LoadNext(std::size_t from) {
    if (!_sounds) return;
    const std::size_t next = _sounds->LoadNextClipFor(_level, from);
    // An index at or past the list's end stops the chain.
    if (next < _sounds->Sounds().size()) Steps().NextFrame([this, next] { LoadNext(next); });
}

}  // namespace framework
