/*
 * Feeds addresses to an opener and checks which it admits, in what form, and what then reaches the
 * launcher. Admit only judges and rewrites an address, while Open also calls the launcher and
 * reports refusals to the log. Launchers are lambdas or left empty, so running these tests opens
 * nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EngineLog.h"
#include "platform/UrlOpener.h"

namespace {

using platform::UrlOpener;

// The app's id from a market address takes the place of {0}.
constexpr const char* kStorePage = "https://store.test.example/app?id={0}";

// Pairs an address with what the opener should make of it, which for store addresses is a
// different text from the one given.
struct Admission {
    const char* address;
    const char* opened;  // nullptr: refused
};

TEST(UrlOpenerTest, AdmitsWebMailAndStoreAddressesAndNothingElse) {
    const Admission cases[] = {
        {"https://cartoonclub.example/terms", "https://cartoonclub.example/terms"},
        {"HTTP://cartoonclub.example/a?b=c#d", "HTTP://cartoonclub.example/a?b=c#d"},
        {"mailto:support@cartoonclub.example?subject=Hi%20there", "mailto:support@cartoonclub.example?subject=Hi%20there"},
        {"market://details?id=com.maker.app_2", "https://store.test.example/app?id=com.maker.app_2"},
        // Hostile or broken ones.
        {"javascript:alert(1)", nullptr},
        {"file:///etc/passwd", nullptr},
        {"-x", nullptr},
        {"--help", nullptr},
        {"https://cartoonclub.example/\nrm -rf", nullptr},
        {"https://cartoonclub.example/a b", nullptr},
        {"https://caf\xc3\xa9.example/", nullptr},
        {"https:", nullptr},
        {"https:///path", nullptr},
        {"http:cartoonclub.example", nullptr},
        {"mailto:", nullptr},
        {"mailto:?body=x", nullptr},
        {"market://details?id=", nullptr},
        {"market://details?id=com.maker&x=1", nullptr},
        {"market://details?id=1com", nullptr},
        {"market://search?q=cartoons", nullptr},
        {"ftp://cartoonclub.example/", nullptr},
        {"", nullptr},
    };
    // No launcher is needed, since Admit never starts one.
    UrlOpener opener({}, kStorePage);
    for (const auto& c : cases) {
        // Some cases hold line breaks or bytes outside ASCII, so the trace shows their printable
        // form.
        SCOPED_TRACE(UrlOpener::Printable(c.address));
        auto admitted = opener.Admit(c.address);
        if (c.opened) {
            ASSERT_TRUE(admitted);
            EXPECT_EQ(*admitted, c.opened);
        } else {
            // The value is read only when the check fails, which is when there is one, so an empty
            // result is not dereferenced.
            EXPECT_FALSE(admitted) << *admitted;
        }
    }
}

TEST(UrlOpenerTest, AnOverlongAddressIsRefused) {
    UrlOpener opener({}, kStorePage);
    EXPECT_TRUE(opener.Admit("https://a.example/" + std::string(100, 'x')));
    // The x's alone fill the limit, so with the part before them the address is too long whatever
    // kMaxLength is.
    EXPECT_FALSE(opener.Admit("https://a.example/" + std::string(UrlOpener::kMaxLength, 'x')));
}

TEST(UrlOpenerTest, AStorePageSettingThatIsNoWebPageOpensNoStoreAddress) {
    // The first and last have a scheme that is not a web one, and the middle one has no {0} to put
    // the id in.
    for (const char* page : {"file:///tmp/{0}", "https://store.example/app", "javascript:{0}"}) {
        UrlOpener opener({}, page);
        EXPECT_FALSE(opener.Admit("market://details?id=com.maker.app")) << page;
    }
}

TEST(UrlOpenerTest, RefusedAddressesNeverReachTheLauncherAndAreLoggedOnOneLine) {
    std::vector<std::string> launched;
    std::vector<std::string> warnings;
    platform::EngineLog log([&](platform::LogLevel level, std::string_view line) {
        if (level == platform::LogLevel::Warning) warnings.emplace_back(line);
    });
    // The launcher records what it is given and claims success, so `launched` shows exactly which
    // addresses got through.
    UrlOpener opener(
        [&](const std::string& address) {
            launched.push_back(address);
            return true;
        },
        kStorePage, &log);

    EXPECT_EQ(opener.Open("javascript:alert(1)\nsecond line"), UrlOpener::Result::Refused);
    EXPECT_EQ(opener.Open("-x"), UrlOpener::Result::Refused);
    EXPECT_TRUE(launched.empty());
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos);
    // The line break must appear as the four characters \x0a, so that an address cannot start a
    // log line of its own.
    EXPECT_NE(warnings[0].find("javascript:alert(1)\\x0asecond line"), std::string::npos);

    EXPECT_EQ(opener.Open("market://details?id=org.app"), UrlOpener::Result::Opened);
    // The launcher gets the rewritten store page and not the market address.
    EXPECT_EQ(launched, std::vector<std::string>{"https://store.test.example/app?id=org.app"});
}

TEST(UrlOpenerTest, ALauncherThatFailsIsReportedAsSuch) {
    UrlOpener opener([](const std::string&) { return false; }, kStorePage);
    EXPECT_EQ(opener.Open("https://cartoonclub.example/"), UrlOpener::Result::LaunchFailed);
    // Having no launcher counts as a failed launch and not as a refusal, because the address
    // itself is fine.
    UrlOpener none({}, kStorePage);
    EXPECT_EQ(none.Open("https://cartoonclub.example/"), UrlOpener::Result::LaunchFailed);
}

}  // namespace
