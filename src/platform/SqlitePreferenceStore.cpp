/*
 * Serves preferences from an in-memory mirror of one SQLite table and writes changes back in
 * batches. Open checks the file, creates the table, prepares the statements and fills the mirror,
 * in that order, and hands out a store only when every step worked. Setters and deletes touch the
 * mirror and note the key in dirty_, or set clearAll_; Commit then writes what is pending in one
 * transaction and keeps it pending on failure. OpenPreferenceStore wraps this with recovery: a
 * damaged file is moved aside and replaced, and a store in memory is the last resort.
 */
#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <iostream>
#include <optional>
#include <system_error>
#include <utility>

namespace platform {
namespace {

// The value column has no declared type, so SQLite keeps each value's storage class (INTEGER, REAL, TEXT),
// which is what tells an int from a float from a string.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value)";

// Commits retry on the next frame, so waiting long for another process's lock gains nothing.
constexpr int kBusyTimeoutMs = 100;

// SQLite leaves the handle null when it cannot allocate one, hence the fixed text. The message
// belongs to the latest call on the connection, so this must run before another one.
std::string Describe(sqlite3* db, std::string_view what) {
    std::string text(what);
    text += ": ";
    text += db ? sqlite3_errmsg(db) : "out of memory";
    return text;
}

bool Execute(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = std::string(sql) + ": " + (message ? message : sqlite3_errmsg(db));
    // The message is allocated by SQLite and must go back through its own free, which accepts
    // null.
    sqlite3_free(message);
    return false;
}

// Runs a pragma that answers with one text row.
std::optional<std::string> PragmaText(sqlite3* db, const char* sql, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        error = Describe(db, sql);
        return std::nullopt;
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    int rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW) {
        error = Describe(db, sql);
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    // The column's text dies with the statement, so it is copied before the statement is finalized
    // on return.
    return std::string(text ? text : "");
}

// Binds with an explicit length: keys and texts may hold any bytes, quotes and NULs included.
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view only has to live through this
    // call.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

// The alternative held picks the storage class, which LoadMirror later reads back as the type. A
// float widens to double without loss, so it returns as the same float.
bool BindValue(sqlite3_stmt* statement, int index, const PreferenceValue& value) {
    if (const int* number = std::get_if<int>(&value)) return sqlite3_bind_int(statement, index, *number) == SQLITE_OK;
    if (const float* number = std::get_if<float>(&value))
        return sqlite3_bind_double(statement, index, static_cast<double>(*number)) == SQLITE_OK;
    return BindText(statement, index, std::get<std::string>(value));
}

// Steps a statement that returns no rows and readies it for the next use.
bool Run(sqlite3_stmt* statement) {
    // The result is kept before the reset. Resetting at once also ends the statement's hold on the
    // database, and clearing the bindings keeps one key's values from reaching the next.
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

}  // namespace

// The v2 close accepts null and, while statements are still open, delays the real close until the
// last is finalized, so the order in which members are destroyed does not matter.
void SqlitePreferenceStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const std::filesystem::path& file) {
    OpenResult result;
    // A bare file name has no folder to create. An existing folder is not an error.
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            result.error = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
            return result;
        }
    }

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite may return a handle even when opening fails, so it is owned before the result is
    // tested; the handle also carries the error text.
    Database db(raw);
    if (rc != SQLITE_OK) {
        result.error = Describe(raw, "cannot open " + file.string());
        return result;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    // The first statement reads the header: a file that is not a database fails here.
    std::string error;
    auto isDamage = [raw] {
        // Extended codes are on, so the low byte holds the primary code: SQLITE_CORRUPT_INDEX is
        // 779, and 779 & 0xFF is 11, SQLITE_CORRUPT.
        const int code = sqlite3_errcode(raw) & 0xFF;
        return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    };
    // The check comes before anything is written, so a damaged file is kept exactly as it was found.
    auto check = PragmaText(raw, "PRAGMA quick_check", error);
    if (!check || *check != "ok") {
        result.error = file.string() + " is damaged: " + (check ? *check : error);
        result.damaged = check.has_value() || isDamage();
        return result;
    }
    if (!PragmaText(raw, "PRAGMA journal_mode=WAL", error) || !Execute(raw, "PRAGMA synchronous=NORMAL", error)) {
        result.error = file.string() + ": " + error;
        result.damaged = isDamage();
        return result;
    }
    // The table must exist before Prepare, since SQLite resolves table names when it compiles a
    // statement.
    if (!Execute(raw, kSchema, error)) {
        result.error = file.string() + ": " + error;
        return result;
    }

    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(file, std::move(db)));
    error = store->Prepare();
    if (error.empty()) error = store->LoadMirror();
    if (!error.empty()) {
        result.error = file.string() + ": " + error;
        // The connection now belongs to the store, which lives until this function returns, so the
        // raw handle behind isDamage is still open.
        result.damaged = isDamage();
        return result;
    }
    result.store = std::move(store);
    return result;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, Database db)
    : file_(std::move(file)), db_(std::move(db)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // The last chance to save: there is no later frame to retry in, so the result is dropped.
    if (HasPendingChanges()) (void)Commit();
}

std::string SqlitePreferenceStore::Prepare() {
    auto prepare = [this](Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        bool ok = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) == SQLITE_OK;
        // On failure raw is null, so the reset simply leaves the statement empty.
        statement.reset(raw);
        return ok;
    };
    // IMMEDIATE takes the write lock at the start, so another writer makes BEGIN fail before any
    // row is touched, not a statement halfway through.
    if (!prepare(begin_, "BEGIN IMMEDIATE") || !prepare(commit_, "COMMIT") || !prepare(rollback_, "ROLLBACK") ||
        !prepare(upsert_, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)") ||
        !prepare(erase_, "DELETE FROM preferences WHERE key = ?1") ||
        !prepare(eraseAll_, "DELETE FROM preferences"))
        return Describe(db_.get(), "cannot prepare statements");
    return {};
}

// Fills the mirror directly instead of through Put, so loaded values do not become pending
// changes.
std::string SqlitePreferenceStore::LoadMirror() {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), "SELECT key, value FROM preferences", -1, &raw, nullptr) != SQLITE_OK)
        return Describe(db_.get(), "cannot read preferences");
    Statement select(raw);
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        if (!keyText) continue;
        // The explicit length keeps a key whole when it contains NUL bytes.
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        switch (sqlite3_column_type(raw, 1)) {
        case SQLITE_INTEGER: {
            // Only 32-bit values are ever written; a wider one is foreign and left alone.
            sqlite3_int64 number = sqlite3_column_int64(raw, 1);
            // For example 5000000000 does not fit an int, so the key counts as absent while its
            // row stays in the table.
            if (std::in_range<int>(number)) mirror_.Put(key, static_cast<int>(number));
            break;
        }
        case SQLITE_FLOAT:
            mirror_.Put(key, static_cast<float>(sqlite3_column_double(raw, 1)));
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(raw, 1));
            auto size = static_cast<std::size_t>(sqlite3_column_bytes(raw, 1));
            // SQLite gives a null pointer for a zero-length blob, which becomes an empty string
            // here.
            mirror_.Put(key, std::string(bytes ? bytes : "", bytes ? size : 0));
            break;
        }
        // A NULL value has no matching type, so its key counts as absent.
        default:
            break;
        }
    }
    // The loop ends on any code but a row. Only SQLITE_DONE means the whole table was read; a
    // partial mirror is reported as an error.
    if (rc != SQLITE_DONE) return Describe(db_.get(), "cannot read preferences");
    return {};
}

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) const { return mirror_.GetInt(key, defaultValue); }

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return mirror_.GetFloat(key, defaultValue);
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return mirror_.GetString(key, defaultValue);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const { return mirror_.HasKey(key); }

void SqlitePreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }

void SqlitePreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

// Only the key is noted; WritePending looks up the value at commit time. Three different values
// set between commits therefore cost one write, of the last.
void SqlitePreferenceStore::Put(std::string_view key, PreferenceValue value) {
    // Rewriting the same value each frame costs nothing at commit.
    if (mirror_.Put(key, std::move(value)) && !dirty_.contains(key)) dirty_.emplace(key);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    // The key is now dirty but absent from the mirror, which WritePending reads as a row to
    // delete.
    if (mirror_.Erase(key) && !dirty_.contains(key)) dirty_.emplace(key);
}

void SqlitePreferenceStore::DeleteAll() {
    mirror_.DeleteAll();
    // Clearing the whole table covers the earlier changes. Keys set after this become dirty again
    // and are written after the clearing.
    dirty_.clear();
    clearAll_ = true;
}

bool SqlitePreferenceStore::Commit() {
    if (!HasPendingChanges()) return true;
    std::string error;
    if (WritePending(error)) {
        // Pending marks are dropped only once the transaction is committed, so a failed attempt is
        // repeated in full by the next call.
        dirty_.clear();
        clearAll_ = false;
        lastCommitFailed_ = false;
        return true;
    }
    // Once per run of failures: the app commits every frame.
    if (!lastCommitFailed_)
        std::cerr << "Preferences: cannot save to " << file_.string() << " (" << error << "); will retry\n";
    lastCommitFailed_ = true;
    return false;
}

bool SqlitePreferenceStore::WritePending(std::string& error) {
    // When BEGIN fails no transaction was opened, so there is nothing to roll back.
    if (!Run(begin_.get())) {
        error = sqlite3_errmsg(db_.get());
        return false;
    }
    // The clearing must come before the keys, or it would delete values set since DeleteAll.
    bool ok = !clearAll_ || Run(eraseAll_.get());
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        // The mirror decides: with "a" set and "b" deleted, "a" is found and upserted, and "b" is
        // missing and its row deleted.
        if (const PreferenceValue* value = mirror_.Find(*it))
            ok = BindText(upsert_.get(), 1, *it) && BindValue(upsert_.get(), 2, *value) && Run(upsert_.get());
        else
            ok = BindText(erase_.get(), 1, *it) && Run(erase_.get());
    }
    if (ok && Run(commit_.get())) return true;
    // Read before the cleanup below, whose calls can replace the message.
    error = sqlite3_errmsg(db_.get());
    // A failed bind leaves the statement bound; a failed COMMIT may leave the transaction open.
    sqlite3_reset(upsert_.get());
    sqlite3_clear_bindings(upsert_.get());
    sqlite3_reset(erase_.get());
    sqlite3_clear_bindings(erase_.get());
    // SQLite rolls back by itself on some errors. Autocommit is off only while a transaction is
    // open, so ROLLBACK runs only when there is one to end; a leftover one would make the next
    // BEGIN fail.
    if (!sqlite3_get_autocommit(db_.get())) Run(rollback_.get());
    return false;
}

std::optional<std::filesystem::path> SqlitePreferenceStore::MoveAside(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = file;
        aside += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
        // symlink_status does not follow links, so a dangling link also counts as taken; a rename
        // could otherwise replace what is there.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
        std::filesystem::rename(file, aside, ec);
        if (ec) return std::nullopt;
        // The journal files belong to the damaged file; a fresh database must not pick them up.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            std::filesystem::path journal = file, journalAside = aside;
            journal += suffix;
            journalAside += suffix;
            if (std::filesystem::exists(std::filesystem::symlink_status(journal, ec))) std::filesystem::rename(journal, journalAside, ec);
        }
        return aside;
    }
    return std::nullopt;
}

// The result is never null, so callers need no fallback of their own.
std::unique_ptr<IPreferenceStore> OpenPreferenceStore(const std::filesystem::path& file) {
    auto opened = SqlitePreferenceStore::Open(file);
    if (opened.store) return std::move(opened.store);
    if (opened.damaged) {
        // Open has released its connection by the time it returns a failure, so the file is closed
        // before it is renamed.
        if (auto aside = SqlitePreferenceStore::MoveAside(file)) {
            std::cerr << "Preferences: " << opened.error << "; kept as " << aside->string() << ", a fresh store starts\n";
            opened = SqlitePreferenceStore::Open(file);
            if (opened.store) return std::move(opened.store);
        } else {
            std::cerr << "Preferences: cannot move the damaged " << file.string() << " aside\n";
        }
    }
    // Also reached when the fresh store fails to open, and the reason printed is then that second
    // failure. A file that failed without damage is left in place for the next run.
    std::cerr << "Preferences: " << opened.error << "; settings are kept in memory only for this run\n";
    return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace platform
