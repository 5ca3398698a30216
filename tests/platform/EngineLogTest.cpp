/*
 * Checks that a log passes each message, in order, both to the sink given at construction and to
 * the listeners of its event, and what changes with a null sink or the default one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/EngineLog.h"

namespace {

using platform::EngineLog;
using platform::LogLevel;

TEST(EngineLog, EveryLevelReachesTheSinkAndTheEvent) {
    std::vector<std::pair<LogLevel, std::string>> sunk, raised;
    EngineLog log([&](LogLevel level, std::string_view text) { sunk.emplace_back(level, text); });
    // The token has to stay in a variable: the subscription ends when it is destroyed.
    auto token =
        log.OnMessage.Subscribe([&](LogLevel level, const std::string& text) { raised.emplace_back(level, text); });
    log.Info("one");
    log.Warning("two");
    log.Error("three");
    const std::vector<std::pair<LogLevel, std::string>> expected{
        {LogLevel::Info, "one"}, {LogLevel::Warning, "two"}, {LogLevel::Error, "three"}};
    EXPECT_EQ(sunk, expected);
    EXPECT_EQ(raised, expected);
}

TEST(EngineLog, EmptySinkDiscardsButListenersStillHear) {
    EngineLog log(nullptr);
    int heard = 0;
    auto token = log.OnMessage.Subscribe([&](LogLevel, const std::string&) { ++heard; });
    log.Error("nobody writes this");
    EXPECT_EQ(heard, 1);
}

TEST(EngineLog, StandardErrorGetsOneLinePerMessage) {
    EngineLog log;
    testing::internal::CaptureStderr();
    log.Warning("disk almost full");
    // The line break passes through as it is, so the second half carries no level prefix.
    log.Error("two\nlines");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: disk almost full\nerror: two\nlines\n");
}

}  // namespace
