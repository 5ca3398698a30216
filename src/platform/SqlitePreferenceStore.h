#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Preferences in an SQLite file. Every read is served by an in-memory mirror loaded at open; writes only
// mark keys dirty, and Commit writes all of them in one transaction. WAL journal with normal syncing: a
// committed value survives a crash of the process, and a crash never leaves a broken file.
class SqlitePreferenceStore final : public IPreferenceStore {
public:
    struct OpenResult {
        std::unique_ptr<SqlitePreferenceStore> store;  // null on failure
        std::string error;
        // The file is there but is no database, or a damaged one (as opposed to one that cannot be reached).
        bool damaged = false;
    };

    // Creates the file's folder and the file when missing. Fails when the file cannot be opened or is not
    // a sound preference database (it is then left as it is).
    [[nodiscard]] static OpenResult Open(const std::filesystem::path& file);

    // Renames the file (and its journal files) to a free name beside it that says it is damaged,
    // "preferences.sqlite.damaged", then ".damaged-2" and so on; that name, or none when it cannot be moved.
    [[nodiscard]] static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;
    // Commits what is still pending.
    ~SqlitePreferenceStore() override;

    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const override;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    [[nodiscard]] bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    [[nodiscard]] bool Commit() override;

    [[nodiscard]] const std::filesystem::path& File() const { return file_; }
    [[nodiscard]] bool HasPendingChanges() const { return clearAll_ || !dirty_.empty(); }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqlitePreferenceStore(std::filesystem::path file, Database db);
    [[nodiscard]] std::string Prepare();
    [[nodiscard]] std::string LoadMirror();
    void Put(std::string_view key, PreferenceValue value);
    [[nodiscard]] bool WritePending(std::string& error);

    std::filesystem::path file_;
    // Declared before the statements so that they are finalised first.
    Database db_;
    Statement begin_, commit_, rollback_, upsert_, erase_, eraseAll_;
    MemoryPreferenceStore mirror_;
    std::set<std::string, std::less<>> dirty_;  // written or deleted since the last commit
    bool clearAll_ = false;
    bool lastCommitFailed_ = false;
};

// The app's store: the file when it opens. A damaged file is moved aside (kept for a look, under a name that
// says so) and a fresh store starts in its place, so settings persist again from this run on. Only when no
// file can serve does the reason go to stderr and an empty in-memory store stand in for this run.
[[nodiscard]] std::unique_ptr<IPreferenceStore> OpenPreferenceStore(const std::filesystem::path& file);

}  // namespace platform
