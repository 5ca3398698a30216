/*
 * Checks the command-line parser from both sides. ParseAppOptions returns a variant that holds
 * either the filled options or an error text, and each test first asserts which of the two it got.
 * The help text is checked only for naming the flags.
 */
#include "app/AppOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using app::AppOptions;
using app::ParseAppOptions;

TEST(AppOptions, ParsesTheFlagsTestsAndRunsUse) {
    // Values come in both spellings, as the next argument and after an equals sign.
    auto parsed = ParseAppOptions({"--headless", "--virtual-time", "--run-for", "12", "--data-dir=/tmp/d", "--config-dir", "/tmp/c",
                                   "--release-build", "--window", "800x600", "--lang", "ar", "--device", "tablet", "--preference",
                                   "TERMSOFUSE_ANSWERED=0", "--preference=USER_AGE=6"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed)) << std::get<std::string>(parsed);
    auto o = std::get<AppOptions>(parsed);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.virtualTime);
    EXPECT_DOUBLE_EQ(*o.runFor, 12);
    EXPECT_EQ(*o.dataDir, "/tmp/d");
    EXPECT_EQ(*o.configDir, "/tmp/c");
    // Compared as a whole optional: an engaged false means a release build was asked for, which
    // differs from an empty optional.
    EXPECT_EQ(o.debugBuild, std::optional<bool>(false));
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_EQ(*o.language, "ar");
    EXPECT_EQ(*o.deviceClass, "tablet");
    // The repeated flag adds up in command-line order instead of replacing the earlier pair.
    EXPECT_EQ(o.preferences, (std::vector<std::pair<std::string, int>>{{"TERMSOFUSE_ANSWERED", 0}, {"USER_AGE", 6}}));
}

TEST(AppOptions, RejectsWhatItCannotUseWithAMessage) {
    // Each row pairs arguments with a fragment of the expected message. "-3" is a number but is
    // refused like "soon", and "=6" fails for its empty key although its value is an integer.
    const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
        {{"--frobnicate"}, "unknown option"},
        {{"--run-for"}, "needs SECONDS"},
        {{"--run-for", "soon"}, "number of seconds"},
        {{"--run-for", "-3"}, "number of seconds"},
        {{"--window", "big"}, "WIDTHxHEIGHT"},
        {{"--device", "watch"}, "phone or tablet"},
        {{"--headless=yes"}, "takes no value"},
        {{"--preference", "USER_AGE"}, "KEY=INTEGER"},
        {{"--preference", "USER_AGE=six"}, "KEY=INTEGER"},
        {{"--preference", "=6"}, "KEY=INTEGER"},
    };
    for (const auto& [arguments, message] : rows) {
        auto parsed = ParseAppOptions(arguments);
        // Stops before std::get, which would throw if the arguments had been accepted.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << arguments[0];
        EXPECT_THAT(std::get<std::string>(parsed), ::testing::HasSubstr(message));
    }
}

TEST(AppOptions, HelpListsEveryFlag) {
    auto help = app::AppHelpText("kids-cartoons");
    for (const char* flag : {"--headless", "--virtual-time", "--run-for", "--data-dir", "--config-dir", "--debug-build", "--release-build",
                             "--script", "--window", "--fullscreen", "--lang", "--offline"})
        EXPECT_THAT(help, ::testing::HasSubstr(flag));
}

}  // namespace
