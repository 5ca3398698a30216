// The configuration-server client against the stand-in servers: the fail-over order, the regional server of
// the language current at that moment, the time-out, and exactly one callback per call.

#include "pymo/PymoWebLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pymo/PymoTestProject.h"

namespace {

using config_server::Fault;
using Labels = std::vector<std::string>;

// Counts both callbacks rather than keeping a flag, so a test can tell one call from two and a
// success from a failure.
struct Outcome {
    int successes = 0;
    int failures = 0;
    std::string body;
};

class WebLoaderTest : public ::testing::Test {
protected:
    // The server's address goes into the settings before Start, which binds those settings and
    // loads the scene.
    WebLoaderTest() {
        project.UseServer(server);
        project.Start(pymo_testing::PymoTestProject::Parts::Loaders);
    }
    // Asks for a file and runs until every request is over.
    Outcome Load(const std::string& path = "Android/PlatformData.json") {
        // The callbacks write to this local by reference, so the load has to be over before the
        // function returns.
        Outcome outcome;
        project.WebLoader().Load(
            path,
            [&outcome](const platform::HttpResponse& response) {
                ++outcome.successes;
                outcome.body = response.body;
            },
            [&outcome] { ++outcome.failures; });
        // The limit is app time: three attempts that each run into the 15-second time-out take
        // about 45 seconds, well inside 120.
        EXPECT_TRUE(project.Settle(120));
        project.world.project.frames.Frames(3);  // no late second callback
        return outcome;
    }
    // Faults belong to a server label and outlast a single load, so a test that reuses the server
    // for another order clears them first.
    void Fail(const Labels& labels, Fault fault = Fault::ServerError) {
        for (const auto& label : labels) server.SetFault(label, fault);
    }

    // Declared before the project, so it is built first for the constructor to use and is still
    // there when the project shuts its world down.
    testing_support::TestConfigServer server;
    pymo_testing::PymoTestProject project;
};

TEST_F(WebLoaderTest, AGermanRequestTriesCdnPymoAndTheEuropeanServerThenFails) {
    project.language.code = "de";
    Fail({"cdn", "pymo", "eu"});
    const auto outcome = Load();
    EXPECT_EQ(server.RequestLabels(), (Labels{"cdn", "pymo", "eu"}));
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
}

TEST_F(WebLoaderTest, ALanguageWithoutARegionalServerGetsTwoAttempts) {
    project.language.code = "sv";
    // The regional servers are made to fail too, so a wrongly chosen third attempt could not turn
    // the result into a success.
    Fail({"cdn", "pymo", "eu", "usa"});
    const auto outcome = Load();
    EXPECT_EQ(server.RequestLabels(), (Labels{"cdn", "pymo"}));
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
}

TEST_F(WebLoaderTest, TheFirstGoodAnswerEndsTheChain) {
    project.language.code = "ru";
    const Labels order = {"cdn", "pymo", "cis"};
    for (std::size_t good = 0; good < order.size(); ++good) {
        SCOPED_TRACE("answered by " + order[good]);
        server.ClearFaults();
        server.ClearRequests();
        // The servers before the good one fail. With good = 1 only cdn fails and the expected
        // requests are cdn and pymo; cis must not be asked.
        Fail(Labels(order.begin(), order.begin() + static_cast<long>(good)));
        const auto outcome = Load();
        EXPECT_EQ(server.RequestLabels(), Labels(order.begin(), order.begin() + static_cast<long>(good) + 1));
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(outcome.failures, 0);
        EXPECT_NE(outcome.body.find("\"CategoriesData\""), std::string::npos);
    }
}

TEST_F(WebLoaderTest, AMissingFileIsAFailureButAnUnreadableBodyIsNot) {
    project.language.code = "en";
    // No fault is set here: the servers simply lack the file, and that moves the chain on just as
    // a server error does.
    const auto missing = Load("Android/NoSuchFile.json");
    EXPECT_EQ(server.RequestLabels(), (Labels{"cdn", "pymo", "usa"}));
    EXPECT_EQ(missing.failures, 1);

    // The web loader does not judge the content: an empty, null or malformed body ends the chain
    // at cdn as a success, and reading it is left to the caller.
    for (Fault fault : {Fault::EmptyBody, Fault::NullBody, Fault::Malformed}) {
        server.ClearRequests();
        server.SetFault("cdn", fault);
        const auto outcome = Load();
        EXPECT_EQ(server.RequestLabels(), (Labels{"cdn"}));
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(outcome.failures, 0);
    }
}

TEST_F(WebLoaderTest, AStalledServerCostsItsFifteenSecondsAndTheLanguageOfThatMomentChoosesTheRegion) {
    project.language.code = "de";
    Fail({"cdn"});
    Fail({"pymo"}, Fault::Stall);
    // The fixture's Load would run to the end, but this test has to act while the second request
    // is open, so it calls the loader itself.
    Outcome outcome;
    project.WebLoader().Load(
        "Android/PlatformData.json", [&outcome](const platform::HttpResponse&) { ++outcome.successes; },
        [&outcome] { ++outcome.failures; });
    ASSERT_TRUE(project.world.RunUntil([this] { return server.RequestLabels().size() == 2; }, 5));
    // The region is picked when the third attempt starts, not when Load is called: "de" would have
    // led to eu, "ru" leads to cis.
    project.language.code = "ru";  // while pymo stalls
    ASSERT_TRUE(project.Settle(60));
    EXPECT_EQ(server.RequestLabels(), (Labels{"cdn", "pymo", "cis"}));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);

    const auto& sent = project.world.http.SentRequests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].options.url, "https://pymo.config.test/quellor/Android/PlatformData.json");
    EXPECT_EQ(sent[1].options.timeoutSeconds, 15);
    // Both times are noted at sending, so the gap is the stalled attempt's time-out; the tolerance
    // covers the 1/60-second frames.
    EXPECT_NEAR(sent[2].at - sent[1].at, 15.0, 0.1);
}

TEST_F(WebLoaderTest, CallsRunSideBySideAndALoaderThatIsGoneCallsNoOne) {
    Fail({"cdn"}, Fault::Stall);
    int callbacks = 0;
    for (int i = 0; i < 3; ++i)
        project.WebLoader().Load(
            "Android/PlatformData.json", [&callbacks](const platform::HttpResponse&) { ++callbacks; }, [&callbacks] { ++callbacks; });
    // All three requests must have reached the stalled cdn before the loader is destroyed, or the
    // test would not cover open transfers.
    ASSERT_TRUE(project.world.RunUntil([this] { return server.RequestLabels().size() == 3; }, 5));
    EXPECT_EQ(project.WebLoader().RunningCount(), 3u);
    project.WebLoader().GetGameObject().Destroy();
    // Longer than the 15-second time-out, so a request that outlived its loader would have timed
    // out and shown itself by now.
    project.world.project.frames.RunFor(20);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(project.world.http.PendingCount(), 0u);
}

}  // namespace
