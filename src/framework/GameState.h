/*
 * Defines the scene states and the names that go with them.
 */
#pragma once
#include "platform/EnumNames.h"

namespace framework {

// The states of a gameplay scene; 0 means not started.
enum class GameState { Init = 1, Gameplay = 2, Loose = 3, Win = 4 };

// Kept outside the enum, so a switch over GameState has no case for it and the name table below
// has no entry.
inline constexpr GameState kGameNotStarted = static_cast<GameState>(0);

}  // namespace framework

template <>
struct platform::EnumTraits<framework::GameState> {
    static constexpr platform::EnumMember<framework::GameState> members[] = {
        {framework::GameState::Init, "Init"},
        {framework::GameState::Gameplay, "Gameplay"},
        {framework::GameState::Loose, "Loose"},
        {framework::GameState::Win, "Win"},
    };
};
