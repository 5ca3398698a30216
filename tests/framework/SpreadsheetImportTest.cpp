/*
 * Checks the way from a spreadsheet query to a parsed sheet or an error code: cutting the JSON out
 * of the script call it comes wrapped in, reading cells as numbers, loading the connection
 * settings and fetching over HTTP. The reading steps are called directly with text. The loader
 * tests send real requests to a small local server that runs on its own thread and shares its
 * answer and its record of requests with the test under a mutex. The fixture's Load runs the
 * project until one of the loader's two callbacks has come, then returns what arrived.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "framework/FileManager.h"
#include "framework/GSImporterCellExtension.h"
#include "framework/LocalizationConnectionSettings.h"
#include "framework/LocalizationConsts.h"
#include "framework/SpreadsheetErrors.h"
#include "framework/SpreadsheetLoader.h"
#include "platform/EngineLog.h"
#include "platform/ResourceStore.h"
#include "support/HttpTestWorld.h"
#include "support/ScratchFolder.h"

namespace {

using framework::gsimporter::Cell;
using framework::gsimporter::Errors;
using framework::gsimporter::GSImporterCellExtension;
using framework::gsimporter::Spreadsheet;
using framework::gsimporter::SpreadsheetLoader;

// Two columns and two rows. The number 3.0 and the null in the last row are there on purpose: the
// checks below depend on how each is read.
constexpr const char* kSheetJson =
    R"({"version":"0.6","reqId":"0","status":"ok","sig":"42","table":{"cols":[{"id":"A","label":"Key","type":"string"},)"
    R"({"id":"B","label":"en","type":"number"}],"rows":[{"c":[{"v":"hello"},{"v":3.0,"f":"3"}]},{"c":[{"v":"bye"},null]}]}})";

// Puts the JSON inside the call the service answers with; reading has to find both the opening of
// the call and the closing ");" to get it back.
std::string Wrapped(const std::string& json) { return "/*O_o*/\ngoogle.visualization.Query.setResponse(" + json + ");"; }

TEST(SpreadsheetAnswerTest, ReadingTheAnswer) {
    struct Row {
        const char* name;
        std::string answer;
        std::string code;  // "" when it reads
    };
    // Code 02 means the wrapping call was not found, 03 that it was found but its content is not a
    // JSON object. Text after the last ");" stays part of what is parsed, so blanks do no harm
    // while " junk" spoils the JSON and gives 03, not 02.
    const std::vector<Row> rows = {
        {"the service's answer", Wrapped(kSheetJson), ""},
        {"blank text after the last ');' is kept and harmless", Wrapped(kSheetJson) + "\n  \n", ""},
        {"no prefix", std::string(kSheetJson) + ");", "02"},
        {"no ending", "setResponse(" + std::string(kSheetJson), "02"},
        {"the last ');' comes before the call", ");setResponse(" + std::string(kSheetJson), "02"},
        {"the last ');' is the call's own start", "setResponse);(", "02"},
        {"text after the last ');' that is not blank", Wrapped(kSheetJson) + " junk", "03"},
        {"bad JSON", Wrapped("{\"version\": "), "03"},
        {"not an object", Wrapped("[1, 2]"), "03"},
        {"an empty page", "", "02"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto read = SpreadsheetLoader::ReadAnswer(row.answer);
        if (row.code.empty()) {
            // The description is read only when the check fails, since it would throw on a good
            // answer. A failed ASSERT also leaves the test before the std::get calls further down
            // could throw.
            ASSERT_TRUE(std::holds_alternative<Spreadsheet>(read)) << std::get<SpreadsheetLoader::Failure>(read).description;
        } else {
            ASSERT_TRUE(std::holds_alternative<SpreadsheetLoader::Failure>(read));
            EXPECT_EQ(std::get<SpreadsheetLoader::Failure>(read).code, row.code);
        }
    }
    const auto sheet = std::get<Spreadsheet>(SpreadsheetLoader::ReadAnswer(Wrapped(kSheetJson)));
    EXPECT_EQ(sheet.version, "0.6");
    EXPECT_EQ(sheet.sig, "42");
    ASSERT_EQ(sheet.table.cols.size(), 2u);
    EXPECT_EQ(sheet.table.cols[1].label, "en");
    ASSERT_EQ(sheet.table.rows.size(), 2u);
    EXPECT_EQ(sheet.table.rows[0].c[0]->v, "hello");
    EXPECT_EQ(sheet.table.rows[0].c[1]->v, "3");  // a whole number, written as one
    EXPECT_EQ(sheet.table.rows[0].c[1]->f, "3");
    // A null cell keeps its place as an empty optional, so cell indexes still line up with the
    // columns.
    EXPECT_FALSE(sheet.table.rows[1].c[1].has_value());
}

TEST(SpreadsheetAnswerTest, CellsAndErrorTexts) {
    struct Row {
        std::optional<std::string> v;  // none: a missing cell
        bool empty;
        int asInt;
        float asFloat;
    };
    // The whole text has to be a number, spaces around it aside: "12abc" gives 0, not 12. An
    // integer is not cut from a fraction, so "2.5" reads as 0 and 2.5, and "1e3" as 0 and 1000.
    // "99999999999" does not fit an int and gives 0, while the float holds about 1e11. Text that
    // is not a number is still not empty, so 0 alone does not mean a blank cell.
    const std::vector<Row> rows = {
        {std::nullopt, true, 0, 0}, {"", true, 0, 0},       {"12", false, 12, 12},  {" -7 ", false, -7, -7},
        {"+5", false, 5, 5},        {"2.5", false, 0, 2.5f}, {"12abc", false, 0, 0}, {"seven", false, 0, 0},
        {"1e3", false, 0, 1000},    {"inf", false, 0, 0},   {"99999999999", false, 0, 1e11f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.v.value_or("(missing)"));
        std::optional<Cell> cell;
        // A missing cell stays an empty optional, apart from a cell holding empty text; both must
        // count as empty.
        if (row.v) cell = Cell{*row.v, ""};
        EXPECT_EQ(GSImporterCellExtension::IsNullOrEmpty(cell), row.empty);
        EXPECT_EQ(GSImporterCellExtension::GetAsInt(cell), row.asInt);
        EXPECT_FLOAT_EQ(GSImporterCellExtension::GetAsFloat(cell), row.asFloat);
    }
    EXPECT_EQ(Errors::GetErrorText("01"), "Ошибка загрузки Google таблицы, возможно нет интернета, неверная ссылка или нет доступа к файлу");
    EXPECT_EQ(Errors::GetErrorText("02"), "Ошибка формата Google таблицы");
    EXPECT_EQ(Errors::GetErrorText("03"), "Ошибка десериализации Google таблицы");
    // An unknown code gets a fixed text and not an empty string.
    EXPECT_EQ(Errors::GetErrorText("04"), "error code not found");
}

TEST(SpreadsheetAnswerTest, ConnectionSettingsAreReadOnceWithEmptyRecordsWhenMissing) {
    testing_support::ScratchFolder folder{"gs-settings"};
    // Makes a separate resource folder for each name, with no settings file when text is none. The
    // store is returned by pointer so that the file manager built over it keeps a valid reference.
    auto files = [&](const std::string& name, const std::optional<std::string>& text) {
        const auto resources = folder.Path() / name;
        std::filesystem::create_directories(resources / "Localization/Settings");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the store is made.
        if (text) std::ofstream(resources / "Localization/Settings/ConnectionSettings.json") << *text;
        return std::make_pair(std::make_unique<platform::ResourceStore>(std::vector<std::filesystem::path>{resources}), resources);
    };

    auto [emptyStore, emptyFolder] = files("empty", std::nullopt);
    framework::FileManager emptyFiles(folder.Path() / "data", *emptyStore);
    // No file is not an error: the records are there with empty fields, and callers can read them
    // without a check.
    framework::LocalizationConnectionSettings missing(emptyFiles);
    EXPECT_EQ(missing.ConnectionSettingsData().BaseSpreadsheet.SpreadsheetApiKey, "");
    EXPECT_EQ(missing.ConnectionSettingsData().AppSpreadsheet.SpreadsheetSheetName, "");

    auto [store, resources] = files("shipped", R"({"BaseSpreadsheet": {"SpreadsheetApiKey": "base-id", "SpreadsheetSheetName": "Осно"},
              "AppSpreadsheet": {"SpreadsheetApiKey": "app-id"}, "ServiceHost": "http://127.0.0.1:1"})");
    framework::FileManager shippedFiles(folder.Path() / "data", *store);
    framework::LocalizationConnectionSettings settings(shippedFiles);
    EXPECT_EQ(settings.ConnectionSettingsData().BaseSpreadsheet.SpreadsheetApiKey, "base-id");
    EXPECT_EQ(settings.ConnectionSettingsData().BaseSpreadsheet.SpreadsheetSheetName, "Осно");
    EXPECT_EQ(settings.ConnectionSettingsData().AppSpreadsheet.SpreadsheetApiKey, "app-id");
    EXPECT_EQ(settings.ConnectionSettingsData().ServiceHost, "http://127.0.0.1:1");
    // Kept once read.
    std::ofstream(resources / "Localization/Settings/ConnectionSettings.json") << "{}";
    // The file now holds an empty object, so reading it again would have given an empty key.
    EXPECT_EQ(settings.ConnectionSettingsData().BaseSpreadsheet.SpreadsheetApiKey, "base-id");
}

TEST(SpreadsheetAnswerTest, TheShippedSettingsNameTheBaseSpreadsheet) {
    // Reads from the folder APP_SOURCE_RESOURCES names and not from a scratch one. The settings
    // file and the constants must agree, so changing one of them alone fails this test.
    platform::ResourceStore store({APP_SOURCE_RESOURCES});
    testing_support::ScratchFolder folder{"gs-shipped"};
    framework::FileManager files(folder.Path(), store);
    framework::LocalizationConnectionSettings settings(files);
    EXPECT_EQ(settings.ConnectionSettingsData().BaseSpreadsheet.SpreadsheetApiKey, framework::LocalizationConsts::BaseSpreadsheetDefaultApiKey);
    EXPECT_EQ(settings.ConnectionSettingsData().BaseSpreadsheet.SpreadsheetSheetName, framework::LocalizationConsts::BaseSpreadsheetDefaultSheetName);
    EXPECT_FALSE(settings.ConnectionSettingsData().ServiceHost.empty());
}

// A stand-in for the spreadsheet service on 127.0.0.1: answers every sheet query with `answer` and keeps
// what it was asked.
class SheetService {
public:
    SheetService() {
        // One request per connection, so that stopping waits for no idle client.
        server_.set_keep_alive_max_count(1);
        // Runs on the server's side, not on the test's thread, so everything it touches is read
        // and written under the mutex.
        server_.Get(R"(/spreadsheets/d/([^/]+)/gviz/tq)", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            // The target keeps the query as it was sent, percent-encoded, while get_param_value
            // gives the decoded name; tests compare both.
            targets_.push_back(request.target);
            ids_.push_back(request.matches[1]);
            sheets_.push_back(request.get_param_value("sheet"));
            response.status = status_;
            response.set_content(answer_, "text/javascript");
        });
        // Taking any free port lets test runs go side by side. Binding happens before the thread
        // starts, so the port is known when the constructor returns. A failed bind gives a
        // negative port, and the wait below is then skipped and does not spin forever; otherwise
        // it makes sure Stop cannot come before the server runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
    }
    ~SheetService() { Stop(); }
    void Stop() {
        // The thread is blocked in listening until the server is told to stop, so joining first
        // would never return. The joinable check lets a test call Stop and the destructor call it
        // again.
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    [[nodiscard]] std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The answer holds for every later request until the next call, and leaving out the status
    // sets it back to 200.
    void Answer(std::string answer, int status = 200) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
        status_ = status;
    }
    // Returns a copy made under the lock, so the caller can look through it while the server may
    // still be adding.
    std::vector<std::string> Targets() {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    std::vector<std::string> Sheets() {
        std::lock_guard lock(mutex_);
        return sheets_;
    }
    std::vector<std::string> Ids() {
        std::lock_guard lock(mutex_);
        return ids_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Guards the answer, the status and the three lists below.
    std::mutex mutex_;
    std::string answer_;
    int status_ = 200;
    // Filled together under one lock, so the same index in each list belongs to the same request.
    std::vector<std::string> targets_, ids_, sheets_;
};

class SpreadsheetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.project.world.RegisterScene("Test", [](platform::Scene&) {});
        world.SetInstaller();
        world.project.Load("Test");
        logToken = log.OnMessage.Subscribe([this](platform::LogLevel level, const std::string& line) {
            // Only error lines are kept, so the tests can count them without other log output
            // getting in the way.
            if (level == platform::LogLevel::Error) errors.push_back(line);
        });
    }
    // The codes are a list so that a failure reported twice would show; sheet stays empty unless
    // the success callback ran.
    struct Outcome {
        std::optional<Spreadsheet> sheet;
        std::string sheetName;
        std::vector<std::string> codes;
    };
    Outcome Load(const std::string& host, const std::string& id, const std::string& sheet) {
        SpreadsheetLoader loader(world.http, host, &log);
        Outcome outcome;
        bool done = false;
        // The callbacks write to locals of this method by reference. Being declared last, request
        // is destroyed before the loader and before done.
        auto request = loader.Load(
            id, sheet,
            [&](const std::string& name, const Spreadsheet& s) {
                outcome.sheetName = name;
                outcome.sheet = s;
                done = true;
            },
            [&](const std::string& code) {
                outcome.codes.push_back(code);
                done = true;
            });
        // ASSERT cannot be used in a method that returns a value. If the wait runs out, the
        // outcome comes back empty and the caller's own checks fail too.
        EXPECT_TRUE(world.RunUntil([&] { return done; }, 40));
        return outcome;
    }

    testing_support::HttpTestWorld world;
    SheetService service;
    platform::EngineLog log{platform::EngineLog::Sink{}};
    platform::Subscription logToken;
    std::vector<std::string> errors;
};

TEST_F(SpreadsheetLoaderTest, AGoodAnswerGivesTheSheetAndAnAmpersandInTheSheetNameArrivesEncoded) {
    service.Answer(Wrapped(kSheetJson));
    // The host ends in a slash here and has none in the other tests. The server's route matches
    // one slash before "spreadsheets", so the loader must not double it.
    const auto outcome = Load(service.Host() + "/", "sheet-id_1", "Тексты & Меню");
    ASSERT_TRUE(outcome.sheet);
    EXPECT_TRUE(outcome.codes.empty());
    EXPECT_EQ(outcome.sheetName, "Тексты & Меню");
    EXPECT_EQ(outcome.sheet->table.rows.size(), 2u);
    ASSERT_EQ(service.Sheets().size(), 1u);
    EXPECT_EQ(service.Sheets()[0], "Тексты & Меню");
    EXPECT_EQ(service.Ids()[0], "sheet-id_1");
    // %D0%A2 is the UTF-8 form of the first Cyrillic letter of the name.
    EXPECT_NE(service.Targets()[0].find("tqx=out:json&sheet=%D0%A2"), std::string::npos);
    // This is " & " encoded. Left as it is, the ampersand would end the parameter and the sheet
    // name would arrive cut off after its first word.
    EXPECT_NE(service.Targets()[0].find("%20%26%20"), std::string::npos);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpreadsheetLoaderTest, FailuresGiveTheirCodeAndALogLine) {
    struct Row {
        const char* name;
        std::string answer;
        int status;
        std::string code;
        std::string logStart;
        std::size_t lines;
    };
    // A reading error's own description comes before the loader's line.
    const std::vector<Row> rows = {
        {"no prefix", std::string(kSheetJson), 200, "02", "GSImporter error: Responce format error\nВозможно проблемы", 1},
        {"bad JSON", Wrapped("{\"table\": "), 200, "03", "GSImporter error: Responce deserialize error", 2},
        {"a page that is not there", "Not found", 404, "01", "GSImporter error:\nSpreadsheet with URL: ", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The log is shared by all rows, so lines of the row before must go or the count would be
        // wrong.
        errors.clear();
        service.Answer(row.answer, row.status);
        const auto outcome = Load(service.Host(), "id", "Sheet");
        EXPECT_FALSE(outcome.sheet);
        // Comparing with a list of one also checks that the failure callback ran exactly once. In
        // the 404 row, code 01 shows that the status counts before the text: "Not found" has no
        // call around it and would read as 02.
        EXPECT_EQ(outcome.codes, std::vector<std::string>{row.code});
        ASSERT_EQ(errors.size(), row.lines);
        // rfind with position 0 matches at the very start only, so this tests the beginning of the
        // last line and leaves the rest of it open.
        EXPECT_EQ(errors.back().rfind(row.logStart, 0), 0u) << errors.back();
    }
}

TEST_F(SpreadsheetLoaderTest, ARefusedConnectionIsLoadError) {
    const std::string host = service.Host();
    // The host text is taken while the server still runs; after the stop nothing listens on that
    // port, so the connection is refused.
    service.Stop();
    const auto outcome = Load(host, "id", "Sheet");
    EXPECT_EQ(outcome.codes, std::vector<std::string>{"01"});
    ASSERT_EQ(errors.size(), 1u);
    // The reason after "with error: " is left unchecked. The sheet name needs no encoding, so the
    // address can be compared as plain text.
    EXPECT_NE(errors[0].find("Spreadsheet with URL: " + host + "/spreadsheets/d/id/gviz/tq?tqx=out:json&sheet=Sheet\nfailed to load with error: "),
              std::string::npos);
}

}  // namespace
