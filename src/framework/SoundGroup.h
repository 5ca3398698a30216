#pragma once
#include "platform/EnumNames.h"

namespace framework {

// A sound's output group; the member's name is also the name of the mixer group it is routed to.
enum class SoundGroup { Sfx = 0, Music = 1, Voice = 2 };

// What a stop or volume request names: a sound's key or its tag.
enum class SoundKeyType { key = 0, tag = 1 };

}  // namespace framework

template <>
struct platform::EnumTraits<framework::SoundGroup> {
    static constexpr platform::EnumMember<framework::SoundGroup> members[] = {
        {framework::SoundGroup::Sfx, "Sfx"},
        {framework::SoundGroup::Music, "Music"},
        {framework::SoundGroup::Voice, "Voice"},
    };
};

template <>
struct platform::EnumTraits<framework::SoundKeyType> {
    static constexpr platform::EnumMember<framework::SoundKeyType> members[] = {
        {framework::SoundKeyType::key, "key"},
        {framework::SoundKeyType::tag, "tag"},
    };
};
