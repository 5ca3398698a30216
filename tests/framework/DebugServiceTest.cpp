/*
 * Sends a line through each overload of a logging service's Log, in debug and release builds, in
 * the editor and on a device. Rows() builds the sixteen cases, gtest hands them one by one to the
 * parameterised test, and that test gathers in Captured what the raw event, the debug-only event
 * and the engine log received. Two plain tests then cover unsubscribing and the tag constants.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/DebugService.h"

namespace {

using framework::DebugService;
using platform::Color;
using platform::LogLevel;

enum class Form { Message, MessageColour, TagMessage, TagMessageColour };

struct Row {
    bool debugBuild;
    bool editor;
    Form form;
    // The same text is expected at each output that hears the line, so tag and colour must be
    // applied before the outputs part ways.
    std::string expectedLine;
};

// gtest finds this by argument-dependent lookup, so it has to stay in Row's namespace. A coloured
// message in a debug editor build prints as "debug/editor/form1".
void PrintTo(const Row& row, std::ostream* os) {
    *os << (row.debugBuild ? "debug" : "release") << (row.editor ? "/editor" : "/device") << "/form"
        << static_cast<int>(row.form);
}

struct Captured {
    std::vector<std::string> raw;
    std::vector<std::string> debugOnly;
    std::vector<std::pair<LogLevel, std::string>> engine;
};

class DebugServiceTable : public testing::TestWithParam<Row> {};

TEST_P(DebugServiceTable, LineReachesTheRightListeners) {
    const Row& row = GetParam();
    platform::BuildInfo build;
    build.isDebugBuild = row.debugBuild;
    build.platform = row.editor ? platform::RuntimePlatform::LinuxEditor : platform::RuntimePlatform::Android;
    Captured got;
    // The callback writes into got, which is therefore declared first and outlives the log.
    // emplace_back copies the view into a string of its own.
    platform::EngineLog engineLog([&](LogLevel level, std::string_view text) { got.engine.emplace_back(level, text); });
    DebugService service(build, engineLog);
    auto rawToken = service.OnRawLog().Subscribe([&](const std::string& line) { got.raw.push_back(line); });
    auto logToken = service.OnLog().Subscribe([&](const std::string& line) { got.debugOnly.push_back(line); });

    // Alpha never shows in the markup.
    const Color red{1.0f, 0.0f, 0.0f, 0.5f};
    switch (row.form) {
        case Form::Message:
            service.Log("Step started");
            break;
        case Form::MessageColour:
            service.Log("Step started", red);
            break;
        case Form::TagMessage:
            service.Log("ads", "Step started");
            break;
        case Form::TagMessageColour:
            service.Log("ads", "Step started", red);
            break;
    }

    EXPECT_EQ(got.raw, std::vector<std::string>{row.expectedLine});
    if (row.debugBuild) {
        EXPECT_EQ(got.debugOnly, std::vector<std::string>{row.expectedLine});
        // ASSERT rather than EXPECT, since the next line reads element 0 and must not run on an
        // empty vector.
        ASSERT_EQ(got.engine.size(), 1u);
        EXPECT_EQ(got.engine[0].second, row.expectedLine);
    } else {
        EXPECT_TRUE(got.debugOnly.empty());
        EXPECT_TRUE(got.engine.empty());
    }
}

std::vector<Row> Rows() {
    std::vector<Row> rows;
    // Only the editor flag changes the expected text; the debug flag changes who hears it. A tag
    // "ads" comes out as "ADS: ", inside the colour markup when there is any.
    for (bool debug : {false, true}) {
        for (bool editor : {false, true}) {
            rows.push_back({debug, editor, Form::Message, "Step started"});
            rows.push_back(
                {debug, editor, Form::MessageColour, editor ? "<color=#FF0000>Step started</color>" : "Step started"});
            rows.push_back({debug, editor, Form::TagMessage, "ADS: Step started"});
            rows.push_back({debug, editor, Form::TagMessageColour,
                            editor ? "<color=#FF0000>ADS: Step started</color>" : "ADS: Step started"});
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(AllBuildsAndForms, DebugServiceTable, testing::ValuesIn(Rows()));

TEST(DebugService, UnsubscribedListenerHearsNothingMore) {
    // The engine log has no callback here, yet a debug build must still reach OnLog's listeners.
    platform::EngineLog engineLog(nullptr);
    DebugService service(platform::BuildInfo{.isDebugBuild = true}, engineLog);
    int heard = 0;
    auto token = service.OnLog().Subscribe([&](const std::string&) { ++heard; });
    service.Log("one");
    token.Reset();
    service.Log("two");
    EXPECT_EQ(heard, 1);
}

TEST(DebugService, TagConstants) {
    EXPECT_EQ(framework::DebugServiceTagConsts::ADS, "DEBUG_ADS");
    EXPECT_EQ(framework::DebugServiceTagConsts::ANALYTICS, "ANALYTICS");
    EXPECT_EQ(framework::DebugServiceTagConsts::FEEDBACK, "FEEDBACK");
}

}  // namespace
