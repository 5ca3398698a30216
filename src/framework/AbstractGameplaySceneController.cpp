/*
 * Runs the state machine of a gameplay scene. Awake fills the table of handlers and Start uses it
 * to pass through Init into Gameplay, so Awake must come first or those handlers would be skipped.
 * State moves go through ChangeGameState, while pausing is a separate flag that leaves the state
 * alone.
 */
#include "framework/AbstractGameplaySceneController.h"

#include "platform/BuildInfo.h"
#include "platform/Container.h"
#include "platform/Input.h"

namespace framework {

void AbstractGameplaySceneController::Inject(platform::Container& container) {
    AbstractSceneController::Inject(container);
    // Both lookups may find nothing; Update then leaves its shortcut off.
    _buildInfo = container.TryResolve<platform::BuildInfo>();
    _input = container.TryResolve<platform::Input>();
}

bool AbstractGameplaySceneController::IsAccepted(GameState current, GameState next) {
    if (current == kGameNotStarted) return true;
    if (current == GameState::Loose) return next == GameState::Gameplay;
    // Relies on the numeric order of GameState. Asking for the current state again is refused, as
    // it is not greater than itself.
    return static_cast<int>(next) > static_cast<int>(current);
}

void AbstractGameplaySceneController::Awake() {
    _gameStates = {{GameState::Init, [this] { InitEntry(); }},
                   {GameState::Gameplay, [this] { Gameplay(); }},
                   {GameState::Loose, [this] { Loose(); }},
                   {GameState::Win, [this] { WinEntry(); }}};
}

void AbstractGameplaySceneController::Start() {
    ChangeGameState(GameState::Init);
    ChangeGameState(GameState::Gameplay);
}

void AbstractGameplaySceneController::Update() {
    if (_buildInfo && _buildInfo->IsEditor() && _input && _input->GetKeyDown("end")) ChangeGameState(GameState::Win);
}

bool AbstractGameplaySceneController::ChangeGameState(GameState state) {
    if (!IsAccepted(_currentGameState, state)) return false;
    // Stored before the handler runs, so a handler sees the new state and may move on itself. If
    // Gameplay() changes to Win, the Win event is raised before the Gameplay one.
    _currentGameState = state;
    if (auto entry = _gameStates.find(state); entry != _gameStates.end() && entry->second) entry->second();
    OnGameStateChange.Raise(state);
    return true;
}

void AbstractGameplaySceneController::ChangePauseState(bool paused) {
    _pauseState = paused;
    OnPauseStateChange.Raise(paused);
}

// The "Win" shortcut belongs on the debug panel's game-action strip; while no panel is bound there is no
// strip to put it on.
void AbstractGameplaySceneController::InitEntry() { Init(); }

void AbstractGameplaySceneController::WinEntry() { Win(); }

}  // namespace framework
