#include "framework/GameOperationsRunner.h"

#include "framework/IDebugService.h"
#include "platform/GameObject.h"

namespace framework {

void GameOperationsRunner::LaunchNext() {
    // A step whose object is gone cannot complete; skip it rather than stall the list.
    while (!_gameOperations.empty() && !_gameOperations.front()) _gameOperations.pop_front();
    if (_gameOperations.empty()) {
        OnListCompleted();
        return;
    }
    GameOperation* step = _gameOperations.front().Get();
    _stepCompletion = step->OnComplete.Subscribe([this] { OnStepComplete(); });
    if (_debug) _debug->Log(step->Name() + " started", platform::Color::White());
    step->Execute();
}

void GameOperationsRunner::OnStepComplete() {
    if (_gameOperations.empty()) return;
    if (_debug) {
        auto* step = _gameOperations.front().Get();
        _debug->Log((step ? step->Name() : std::string("(destroyed step)")) + " end", platform::Color::Gray());
    }
    // Unsubscribing first makes a second completion of the same step harmless.
    _stepCompletion.Reset();
    _gameOperations.pop_front();
    LaunchNext();
}

}  // namespace framework
