#pragma once
// The interface's sound effects by key ("ui_click"), served by the sound manager: played in the sound-effect
// group, untagged, once, not kept across scenes.

#include <string_view>

namespace framework {

class IUiSounds {
public:
    virtual ~IUiSounds() = default;
    virtual void PlaySfx(std::string_view key) = 0;
};

}  // namespace framework
