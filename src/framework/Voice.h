/*
 * Carries one voice request as a value: what to play, its priority and what to call when it is
 * over.
 */
#pragma once
#include <functional>
#include <string>

namespace framework {

// One voice request of the voice queue; fixed once made.
class Voice {
public:
    using Action = std::function<void()>;

    Voice(std::string key, std::string tag, Action callback, int priority)
        : key_(std::move(key)), tag_(std::move(tag)), callback_(std::move(callback)), priority_(priority) {}

    [[nodiscard]] const std::string& Key() const { return key_; }
    [[nodiscard]] const std::string& Tag() const { return tag_; }
    // May be empty, so test it before calling.
    [[nodiscard]] const Action& Callback() const { return callback_; }
    [[nodiscard]] int Priority() const { return priority_; }

private:
    // Not const, so that a whole request can be moved in and out of a queue.
    std::string key_;
    std::string tag_;
    Action callback_;
    int priority_;
};

}  // namespace framework
