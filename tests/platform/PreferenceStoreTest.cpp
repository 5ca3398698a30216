#include <gtest/gtest.h>

#include "support/Files.h"
#include "support/ScratchFolder.h"
#include <sqlite3.h>
#include <stdlib.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AppPaths.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceCommitSchedule.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using platform::IPreferenceStore;
using platform::MemoryPreferenceStore;
using platform::SqlitePreferenceStore;

using testing_support::ScratchFolder;

std::unique_ptr<SqlitePreferenceStore> OpenOrFail(const fs::path& file) {
    auto opened = SqlitePreferenceStore::Open(file);
    EXPECT_TRUE(opened.store) << opened.error;
    return std::move(opened.store);
}

// --- What every store does -------------------------------------------------------------------------------

struct MemoryStoreMaker {
    std::unique_ptr<IPreferenceStore> Make() { return std::make_unique<MemoryPreferenceStore>(); }
};

struct SqliteStoreMaker {
    ScratchFolder folder;
    std::unique_ptr<IPreferenceStore> Make() { return OpenOrFail(folder.Path() / "prefs.sqlite"); }
};

template <class Maker>
class PreferenceStoreContract : public testing::Test {
protected:
    Maker maker_;
    std::unique_ptr<IPreferenceStore> store_ = maker_.Make();
};

using StoreMakers = testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(PreferenceStoreContract, StoreMakers);

TYPED_TEST(PreferenceStoreContract, AbsentKeysGiveTheDefault) {
    auto& store = *this->store_;
    EXPECT_FALSE(store.HasKey("Missing"));
    EXPECT_EQ(store.GetInt("Missing", 4), 4);
    EXPECT_EQ(store.GetFloat("Missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("Missing", "fallback"), "fallback");
}

TYPED_TEST(PreferenceStoreContract, ValuesAreTyped) {
    auto& store = *this->store_;
    store.SetInt("Int", 5);
    store.SetFloat("Float", 0.25f);
    store.SetString("String", "5");

    EXPECT_EQ(store.GetInt("Int", -1), 5);
    EXPECT_EQ(store.GetFloat("Int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("Int", "d"), "d");

    EXPECT_EQ(store.GetFloat("Float", -1.0f), 0.25f);
    EXPECT_EQ(store.GetInt("Float", -1), -1);

    EXPECT_EQ(store.GetString("String", "d"), "5");
    EXPECT_EQ(store.GetInt("String", -1), -1);

    // A later write of another type replaces the value and its type.
    store.SetString("Int", "now text");
    EXPECT_EQ(store.GetInt("Int", -1), -1);
    EXPECT_EQ(store.GetString("Int"), "now text");
}

TYPED_TEST(PreferenceStoreContract, DeleteKeyAndDeleteAll) {
    auto& store = *this->store_;
    store.SetInt("A", 1);
    store.SetInt("B", 2);
    store.DeleteKey("A");
    store.DeleteKey("NeverThere");
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_TRUE(store.HasKey("B"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("B"));
    EXPECT_TRUE(store.Commit());
}

// --- The SQLite file ---------------------------------------------------------------------------------------

class SqlitePreferenceStoreTest : public testing::Test {
protected:
    ScratchFolder folder_;
    fs::path file_ = folder_.Path() / "config" / "nested" / "preferences.sqlite";
};

TEST_F(SqlitePreferenceStoreTest, CommittedValuesReachAnotherStoreAndUncommittedOnesDoNot) {
    auto writer = OpenOrFail(file_);  // creates the folders
    ASSERT_TRUE(writer);
    writer->SetInt("Launches", 3);
    writer->SetFloat("Volume", 0.75f);
    writer->SetString("Language", "fr");
    ASSERT_TRUE(writer->Commit());
    writer->SetInt("Pending", 1);
    writer->SetInt("Launches", 4);

    auto reader = OpenOrFail(file_);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetInt("Launches"), 3);
    EXPECT_EQ(reader->GetFloat("Volume"), 0.75f);
    EXPECT_EQ(reader->GetString("Language"), "fr");
    EXPECT_FALSE(reader->HasKey("Pending"));

    ASSERT_TRUE(writer->Commit());
    auto later = OpenOrFail(file_);
    EXPECT_EQ(later->GetInt("Launches"), 4);
    EXPECT_EQ(later->GetInt("Pending"), 1);
}

TEST_F(SqlitePreferenceStoreTest, TypesSurviveTheFile) {
    {
        auto store = OpenOrFail(file_);
        store->SetInt("Int", 5);
        store->SetFloat("Float", 5.0f);
        store->SetString("Text", "5");
        store->SetInt("Min", -2147483647 - 1);
        ASSERT_TRUE(store->Commit());
    }
    auto store = OpenOrFail(file_);
    EXPECT_EQ(store->GetInt("Int", -1), 5);
    EXPECT_EQ(store->GetFloat("Int", -1.0f), -1.0f);
    EXPECT_EQ(store->GetFloat("Float", -1.0f), 5.0f);
    EXPECT_EQ(store->GetInt("Float", -1), -1);
    EXPECT_EQ(store->GetString("Text"), "5");
    EXPECT_EQ(store->GetInt("Text", -1), -1);
    EXPECT_EQ(store->GetInt("Min"), -2147483647 - 1);
}

TEST_F(SqlitePreferenceStoreTest, DeletionsAreCommittedToo) {
    {
        auto store = OpenOrFail(file_);
        store->SetInt("Keep", 1);
        store->SetInt("Drop", 2);
        ASSERT_TRUE(store->Commit());
        store->DeleteKey("Drop");
        ASSERT_TRUE(store->Commit());
    }
    {
        auto store = OpenOrFail(file_);
        EXPECT_TRUE(store->HasKey("Keep"));
        EXPECT_FALSE(store->HasKey("Drop"));
        store->DeleteAll();
        store->SetString("AfterClear", "x");
        ASSERT_TRUE(store->Commit());
    }
    auto store = OpenOrFail(file_);
    EXPECT_FALSE(store->HasKey("Keep"));
    EXPECT_EQ(store->GetString("AfterClear"), "x");
}

TEST_F(SqlitePreferenceStoreTest, KeysAndValuesAreDataNotSql) {
    const std::string hostileKey = "Transition'); DROP TABLE preferences; --";
    const std::string quotedKey = "a\"b'c";
    const std::string hostileValue = std::string("it's \"quoted\"; DELETE FROM preferences; \0 after nul", 49);
    {
        auto store = OpenOrFail(file_);
        store->SetInt("Plain", 1);
        store->SetInt(hostileKey, 2);
        store->SetString(quotedKey, hostileValue);
        store->SetInt("x' OR '1'='1", 3);
        ASSERT_TRUE(store->Commit());
        store->DeleteKey("x' OR '1'='1");  // must not match every row
        ASSERT_TRUE(store->Commit());
    }
    auto store = OpenOrFail(file_);
    EXPECT_EQ(store->GetInt("Plain"), 1);
    EXPECT_EQ(store->GetInt(hostileKey), 2);
    EXPECT_EQ(store->GetString(quotedKey), hostileValue);
    EXPECT_FALSE(store->HasKey("x' OR '1'='1"));
}

TEST_F(SqlitePreferenceStoreTest, ChangesLeftAtDestructionAreCommitted) {
    OpenOrFail(file_)->SetInt("Quit", 1);
    EXPECT_EQ(OpenOrFail(file_)->GetInt("Quit"), 1);
}

TEST_F(SqlitePreferenceStoreTest, CrashKeepsCommittedValuesOnly) {
    // The child is forked at this point, so it writes the same file this test then reads.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            auto store = SqlitePreferenceStore::Open(file_).store;
            if (!store) std::_Exit(3);
            store->SetInt("Committed", 7);
            if (!store->Commit()) std::_Exit(4);
            store->SetInt("Uncommitted", 8);
            store->SetInt("Committed", 9);
            std::abort();  // no destructor runs
        },
        testing::KilledBySignal(SIGABRT), "");

    auto store = OpenOrFail(file_);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Committed"), 7);
    EXPECT_FALSE(store->HasKey("Uncommitted"));
}

TEST_F(SqlitePreferenceStoreTest, FailedCommitKeepsChangesForTheNextOne) {
    auto store = OpenOrFail(file_);
    store->SetInt("Before", 1);
    ASSERT_TRUE(store->Commit());

    // Another writer removes the table under us: the whole commit must roll back.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE preferences", nullptr, nullptr, nullptr), SQLITE_OK);

    store->SetInt("A", 1);
    store->SetString("B", "two");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store->Commit());
    EXPECT_FALSE(store->Commit());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("cannot save"), log.rfind("cannot save")) << "logged once per run of failures: " << log;
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("A"), 1);  // reads are unaffected

    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store->Commit());
    EXPECT_FALSE(store->HasPendingChanges());

    auto reopened = OpenOrFail(file_);
    EXPECT_EQ(reopened->GetInt("A"), 1);
    EXPECT_EQ(reopened->GetString("B"), "two");
}

// --- Files that cannot serve -------------------------------------------------------------------------------

// A store with `rows` committed, its journal folded into the file.
void WriteDatabase(const fs::path& file, int rows) {
    {
        auto store = OpenOrFail(file);
        for (int i = 0; i < rows; ++i) store->SetString("Key" + std::to_string(i), std::string(100, 'v'));
        ASSERT_TRUE(store->Commit());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

std::string ReadBytes(const fs::path& file) { return testing_support::ReadFile(file).value_or(std::string()); }

TEST_F(SqlitePreferenceStoreTest, FileThatIsNotADatabaseIsRefusedAndLeftAlone) {
    fs::create_directories(file_.parent_path());
    const std::string garbage(8192, 'x');
    std::ofstream(file_, std::ios::binary) << garbage;

    auto opened = SqlitePreferenceStore::Open(file_);
    EXPECT_FALSE(opened.store);
    EXPECT_FALSE(opened.error.empty());
    EXPECT_EQ(fs::file_size(file_), garbage.size());
}

TEST_F(SqlitePreferenceStoreTest, DamagedDatabaseIsRefused) {
    // Spoil a page in the middle.
    WriteDatabase(file_, 500);
    auto size = fs::file_size(file_);
    ASSERT_GT(size, 3 * 4096u);
    {
        std::fstream f(file_, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(static_cast<std::streamoff>(size / 2 / 4096 * 4096));
        const std::string noise(4096, '\xA5');
        f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }

    EXPECT_FALSE(SqlitePreferenceStore::Open(file_).store);
}

TEST_F(SqlitePreferenceStoreTest, FolderThatCannotBeMadeIsAnError) {
    std::ofstream(folder_.Path() / "plain-file") << "x";
    auto opened = SqlitePreferenceStore::Open(folder_.Path() / "plain-file" / "preferences.sqlite");
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find("cannot create folder"), std::string::npos) << opened.error;
}

TEST_F(SqlitePreferenceStoreTest, ADamagedFileIsMovedAsideAndTheNextStartStillRemembers) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
    };
    const std::vector<Case> cases = {
        {"not a database", [](const fs::path& file) {
             fs::create_directories(file.parent_path());
             std::ofstream(file, std::ios::binary) << std::string(8192, 'x');
         }},
        {"a truncated database", [](const fs::path& file) {
             WriteDatabase(file, 500);
             fs::resize_file(file, fs::file_size(file) / 3);
         }},
        {"a page overwritten", [](const fs::path& file) {
             WriteDatabase(file, 500);
             std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(static_cast<std::streamoff>(fs::file_size(file) / 2 / 4096 * 4096));
             const std::string noise(4096, '\xA5');
             f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const fs::path file = folder.Path() / "preferences.sqlite";
        c.spoil(file);
        const std::string damaged = ReadBytes(file);

        testing::internal::CaptureStderr();
        {
            auto first = platform::OpenPreferenceStore(file);
            ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(first.get()), nullptr);
            first->SetInt("Age", 7);
            ASSERT_TRUE(first->Commit());
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("kept as " + (folder.Path() / "preferences.sqlite.damaged").string()), std::string::npos) << log;
        EXPECT_TRUE(ReadBytes(folder.Path() / "preferences.sqlite.damaged") == damaged);  // kept as it was found

        auto second = platform::OpenPreferenceStore(file);
        EXPECT_NE(dynamic_cast<SqlitePreferenceStore*>(second.get()), nullptr);
        EXPECT_EQ(second->GetInt("Age"), 7);
        EXPECT_FALSE(fs::exists(folder.Path() / "preferences.sqlite.damaged-2"));
    }
}

TEST_F(SqlitePreferenceStoreTest, AnEarlierDamagedCopyIsNeverOverwritten) {
    fs::create_directories(file_.parent_path());
    std::ofstream(fs::path(file_) += ".damaged", std::ios::binary) << "first";
    std::ofstream(file_, std::ios::binary) << std::string(8192, 'y');
    testing::internal::CaptureStderr();
    auto store = platform::OpenPreferenceStore(file_);
    (void)testing::internal::GetCapturedStderr();
    EXPECT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
    EXPECT_EQ(ReadBytes(fs::path(file_) += ".damaged"), "first");
    EXPECT_TRUE(ReadBytes(fs::path(file_) += ".damaged-2") == std::string(8192, 'y'));
}

TEST_F(SqlitePreferenceStoreTest, OpenPreferenceStoreFallsBackToMemoryWhenNoFileCanServe) {
    std::ofstream(folder_.Path() / "plain-file") << "x";
    const fs::path unreachable = folder_.Path() / "plain-file" / "preferences.sqlite";

    testing::internal::CaptureStderr();
    auto store = platform::OpenPreferenceStore(unreachable);
    std::string log = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(store);
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
    EXPECT_NE(log.find(unreachable.parent_path().string()), std::string::npos) << log;
    store->SetInt("StillWorks", 1);
    EXPECT_EQ(store->GetInt("StillWorks"), 1);
    EXPECT_TRUE(store->Commit());
}

TEST_F(SqlitePreferenceStoreTest, OpenPreferenceStoreUsesTheFileWhenItOpens) {
    auto store = platform::OpenPreferenceStore(file_);
    EXPECT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
}

// --- Where the file lives ----------------------------------------------------------------------------------

TEST(AppPaths, PreferencesLiveInTheConfigFolderOutsideTheDataFolder) {
    struct Row {
        std::map<std::string, std::string, std::less<>> environment;
        platform::AppPathOverrides overrides;
        fs::path data;
        fs::path config;
    };
    const fs::path cwd = fs::current_path();
    const std::vector<Row> rows = {
        {{{"HOME", "/home/kid"}}, {}, "/home/kid/.local/share/kids-cartoons", "/home/kid/.config/kids-cartoons"},
        {{{"HOME", "/home/kid"}, {"XDG_DATA_HOME", "/xdg/data"}, {"XDG_CONFIG_HOME", "/xdg/config"}},
         {},
         "/xdg/data/kids-cartoons",
         "/xdg/config/kids-cartoons"},
        // Relative or empty XDG folders are ignored.
        {{{"HOME", "/home/kid"}, {"XDG_DATA_HOME", "relative"}, {"XDG_CONFIG_HOME", ""}},
         {},
         "/home/kid/.local/share/kids-cartoons",
         "/home/kid/.config/kids-cartoons"},
        // Command-line folders win, taken as given (relative ones against the current folder).
        {{{"HOME", "/home/kid"}, {"XDG_DATA_HOME", "/xdg/data"}},
         {fs::path("/tmp/run/data"), fs::path("conf")},
         "/tmp/run/data",
         cwd / "conf"},
    };
    for (const auto& row : rows) {
        auto lookup = [&](std::string_view name) -> std::optional<std::string> {
            auto it = row.environment.find(name);
            if (it == row.environment.end()) return std::nullopt;
            return it->second;
        };
        auto paths = platform::ComputeAppPaths(lookup, row.overrides);
        SCOPED_TRACE(row.data.string());
        EXPECT_EQ(paths.dataDir, row.data);
        EXPECT_EQ(paths.configDir, row.config);
        EXPECT_EQ(paths.PreferencesFile(), row.config / "preferences.sqlite");
    }
}

}  // namespace

// --- When the app commits ----------------------------------------------------------------------------------

namespace {
// Counts commits; the values themselves do not matter here.
class CountingStore final : public platform::IPreferenceStore {
public:
    int commits = 0;
    int GetInt(std::string_view, int value) const override { return value; }
    float GetFloat(std::string_view, float value) const override { return value; }
    std::string GetString(std::string_view, std::string_view value) const override { return std::string(value); }
    void SetInt(std::string_view, int) override {}
    void SetFloat(std::string_view, float) override {}
    void SetString(std::string_view, std::string_view) override {}
    bool HasKey(std::string_view) const override { return false; }
    void DeleteKey(std::string_view) override {}
    void DeleteAll() override {}
    bool Commit() override {
        ++commits;
        return true;
    }
};
}  // namespace

TEST(PreferenceCommitSchedule, AValueWrittenEveryFrameIsCommittedAboutOnceASecond) {
    CountingStore store;
    platform::VirtualClock clock;
    platform::PreferenceCommitSchedule schedule(store, clock);
    for (int frame = 1; frame <= 10 * 60; ++frame) {
        clock.Advance(1.0 / 60.0);
        store.SetFloat("Session", static_cast<float>(frame));
        schedule.FrameEnded();
        // Never more than a second's writes wait for their commit.
        EXPECT_GE(store.commits, static_cast<int>(clock.Now() - 1e-9)) << frame;
    }
    EXPECT_GE(store.commits, 9);
    EXPECT_LE(store.commits, 10);
}

TEST(PreferenceCommitSchedule, CommitNowCommitsAtOnceAndRestartsTheInterval) {
    CountingStore store;
    platform::VirtualClock clock;
    platform::PreferenceCommitSchedule schedule(store, clock);
    clock.Advance(0.5);
    EXPECT_TRUE(schedule.CommitNow());  // going to the background
    EXPECT_EQ(store.commits, 1);
    clock.Advance(0.9);
    schedule.FrameEnded();
    EXPECT_EQ(store.commits, 1);
    clock.Advance(0.1);
    schedule.FrameEnded();
    EXPECT_EQ(store.commits, 2);
}
