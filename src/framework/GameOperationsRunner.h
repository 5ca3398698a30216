#pragma once
#include <deque>
#include <vector>

#include "framework/GameOperation.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace framework {

class IDebugService;

// Runs an ordered list of steps strictly one after another: the next starts when the previous completes.
class GameOperationsRunner : public platform::Component {
public:
    // Scene data: the steps in the order they run.
    void SetOperations(std::vector<platform::Handle<GameOperation>> operations) {
        _gameOperations.assign(operations.begin(), operations.end());
    }
    [[nodiscard]] std::size_t RemainingCount() const { return _gameOperations.size(); }

protected:
    void LaunchNext();
    virtual void OnListCompleted() = 0;
    IDebugService* _debug = nullptr;

private:
    void OnStepComplete();
    std::deque<platform::Handle<GameOperation>> _gameOperations;
    platform::Subscription _stepCompletion;
};

}  // namespace framework
