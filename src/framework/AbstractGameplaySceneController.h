#pragma once
#include <functional>
#include <map>

#include "framework/AbstractSceneController.h"
#include "framework/GameState.h"
#include "platform/Event.h"

namespace platform {
class BuildInfo;
class Input;
}  // namespace platform

namespace framework {

// A gameplay scene's controller with a four-state machine: 0 -> Init -> Gameplay at start, then forward
// only (Loose may go back to Gameplay; Loose never goes to Win).
class AbstractGameplaySceneController : public AbstractSceneController {
public:
    platform::Event<GameState> OnGameStateChange;
    platform::Event<bool> OnPauseStateChange;

    void Inject(platform::Container& container) override;

    [[nodiscard]] GameState CurrentGameState() const { return _currentGameState; }
    [[nodiscard]] bool PauseState() const { return _pauseState; }

    // False when the move is refused.
    virtual bool ChangeGameState(GameState state);
    virtual void ChangePauseState(bool paused);

    [[nodiscard]] static bool IsAccepted(GameState current, GameState next);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

    virtual void Init() {}
    virtual void Gameplay() {}
    virtual void Loose() {}
    virtual void Win() {}

    std::map<GameState, std::function<void()>> _gameStates;

private:
    void InitEntry();
    void WinEntry();

    GameState _currentGameState = kGameNotStarted;
    bool _pauseState = false;
    const platform::BuildInfo* _buildInfo = nullptr;
    platform::Input* _input = nullptr;
};

}  // namespace framework
