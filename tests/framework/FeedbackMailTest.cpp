/*
 * Checks the pure text helpers behind a feedback mail: URL escaping, the mailto address, the local
 * time stamp and placeholder filling. They are static, so no controller is built.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/FeedbackController.h"

namespace {

using framework::FeedbackController;

TEST(FeedbackMailTest, SubjectAndBodyAreEscapedWithSpacesAsPercent20) {
    // Escaping works byte by byte on UTF-8, so one Cyrillic letter becomes two groups such as
    // %D0%BC.
    const std::pair<const char*, const char*> cases[] = {
        {"Feedback: Cartoon Club v1.0.0 (EN)", "Feedback%3A%20Cartoon%20Club%20v1.0.0%20%28EN%29"},
        {"a+b=c&d", "a%2Bb%3Dc%26d"},
        {"line\nnext\r", "line%0Anext%0D"},
        {"safe-_.~AZaz09", "safe-_.~AZaz09"},
        {"?#%/", "%3F%23%25%2F"},
        {"\xd0\xbc\xd0\xb8\xd1\x80", "%D0%BC%D0%B8%D1%80"},
        {"\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85", "%D8%B3%D9%84%D8%A7%D9%85"},
        {"", ""},
    };
    for (auto [text, escaped] : cases) EXPECT_EQ(FeedbackController::EscapeUrl(text), escaped) << text;
}

TEST(FeedbackMailTest, TheMailAddressCarriesTheEscapedSubjectAndBody) {
    // An unescaped & in the body would end it and begin another mail field, here a second subject.
    EXPECT_EQ(FeedbackController::MailAddress("support@cartoonclub.example", "Hi there", "A + B\n&subject=x"),
              "mailto:support@cartoonclub.example?subject=Hi%20there&body=A%20%2B%20B%0A%26subject%3Dx");
}

TEST(FeedbackMailTest, TheLocalTimeCarriesItsOffsetInHours) {
    // 2024-03-05 21:07:09 UTC.
    const platform::WallTime time{std::chrono::seconds(1709672829)};
    EXPECT_EQ(FeedbackController::FormatLocalTime(time, 0), "2024-03-05 21:07:09 (UTC+00)");
    // Three hours on from 21:07:09 passes midnight, so the date moves too.
    EXPECT_EQ(FeedbackController::FormatLocalTime(time, 3 * 3600), "2024-03-06 00:07:09 (UTC+03)");
    EXPECT_EQ(FeedbackController::FormatLocalTime(time, -5 * 3600), "2024-03-05 16:07:09 (UTC-05)");
    // The half hour counts in the clock, 21:07 to 02:37, while the label shows whole hours.
    EXPECT_EQ(FeedbackController::FormatLocalTime(time, 5 * 3600 + 1800), "2024-03-06 02:37:09 (UTC+05)");
}

TEST(FeedbackMailTest, PlaceholdersAreFilledInOnePass) {
    EXPECT_EQ(FeedbackController::FormatText("{0} / {1} / {1}", {"a", "b"}), "a / b / b");
    // What the user typed is never read as a placeholder.
    EXPECT_EQ(FeedbackController::FormatText("{0} on {1}", {"typed {1}", "device"}), "typed {1} on device");
    // An index without an argument, a name that is no number and a lone brace stay as written.
    EXPECT_EQ(FeedbackController::FormatText("{2} {x} {", {"a"}), "{2} {x} {");
}

}  // namespace
