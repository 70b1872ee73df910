#include "platform/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <utility>

#include <unistd.h>

#include "platform/DamagedName.h"

namespace capy {

namespace {

constexpr int SCHEMA_VERSION = 1;
// The log is copied into the file every few commits and cut back when it grew, so the store needs
// a few pages beside the file, not the megabytes of the default, and a tiny disk still holds it.
// A profile change is a page or two of the log; the checkpoints cost one more sync every few writes.
constexpr const char* LOG_LIMITS = "PRAGMA wal_autocheckpoint=4; PRAGMA journal_size_limit=32768";
// Start-up may wait out another program's short write; a running game must not stall a frame.
constexpr int OPEN_BUSY_TIMEOUT_MS = 500;
constexpr int BUSY_TIMEOUT_MS = 4;
// On the way out the game may wait for a lock to be given up.
constexpr int CLOSE_BUSY_TIMEOUT_MS = 2000;

// Connect turns on extended result codes, which carry the primary code in the low byte.
// SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY. A plain comparison with the
// primary code would miss it.
bool IsBusyCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLITE_CANTOPEN belongs here because the write-ahead log is a separate file: in a folder that
// refuses new files, the main file opens but its log does not.
bool IsReadOnlyCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

// These codes alone let the callers rename the file. Adding one that can be temporary, such as a
// busy code, would push a healthy profile aside.
bool IsDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Renames `path` and its companion files to a free "<path>.damaged-<timestamp>" name, so the
// damaged store stays readable as a unit. Returns the new name, or empty with `error` set.
std::string MoveAside(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Taken once, because the name carries a timestamp and every numbered try must build on the
    // same one.
    const std::string base = DamagedName(path);
    std::string target = base;
    // The log name is tested too, since a POSIX rename silently replaces an existing target and
    // would destroy the log of an earlier damaged store. If the base name is taken, the next tries
    // end in "-2", then "-3".
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    // A missing main file is no error: companions may have been left behind alone, and they still
    // have to go.
    if (fs::exists(path, ec)) {
        fs::rename(path, target, ec);
        if (ec) {
            error = "cannot rename it: " + ec.message();
            return {};
        }
    }
    // A log left beside a fresh file could be replayed into it, so the companions must move too.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) {
            error = "cannot rename " + Quoted(path + suffix) + ": " + ec.message();
            return {};
        }
    }
    return target;
}

// Why the store at `path` could be read but not written, empty when it can be. The folder
// counts too: the log and the lock files are made beside the file.
std::string NotWritable(const std::string& path) {
    // The error_code overloads keep the file system calls from throwing. A missing file or folder
    // counts as no obstacle here, and Connect then reports what really happens.
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && access(path.c_str(), W_OK) != 0) return "the file cannot be written";
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name such as "profile.db" has an empty parent path, which stands for the current
    // folder.
    if (folder.empty()) folder = ".";
    if (std::filesystem::is_directory(folder, ec) && access(folder.c_str(), W_OK) != 0)
        return "its folder cannot be written";
    return {};
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// A URI naming `path` that SQLite reads as an unchanging file: no lock, no log, no shared
// memory beside it, so a WAL-mode file in a folder that cannot be written still reads.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            static const char digits[] = "0123456789ABCDEF";
            uri += '%';
            uri += digits[c >> 4];
            uri += digits[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

} // namespace

SqliteKeyValueStore::SqliteKeyValueStore(std::string path) : path(std::move(path)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() { Close(); }

SqliteOpenResult SqliteKeyValueStore::Open(const std::string& path) {
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(path));
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec); // a failure shows when opening

    std::string message;
    std::string error = NotWritable(path);
    const eConnect connected = error.empty() ? store->Connect(path, error) : eConnect::ReadOnly;
    switch (connected) {
    case eConnect::Ok: break;
    case eConnect::Damaged: message = store->StartFresh(error); break;
    case eConnect::ReadOnly:
    case eConnect::Failed: {
        // What cannot be written may still be read: the saved progress stays in play.
        const std::string what = connected == eConnect::ReadOnly ? " is read-only (" : " cannot be written (";
        std::string readError;
        const eConnect read = store->ConnectReadOnly(readError);
        if (read == eConnect::Ok) {
            store->readOnly = true;
            message = "The profile store " + Quoted(path) + what + error +
                      "); the progress saved in it is read as it is and this run keeps its changes in memory only.";
        } else if (read == eConnect::Damaged) {
            message = store->StartFresh(readError);
        } else {
            store->ConnectInMemory();
            message = "The profile store " + Quoted(path) + (connected == eConnect::ReadOnly ? what : " cannot be opened (") +
                      error + "); this run keeps the profile in memory only.";
        }
        break;
    }
    }
    if (!message.empty()) std::cerr << message << '\n';
    return {std::move(store), message};
}

SqliteKeyValueStore::eConnect SqliteKeyValueStore::Connect(const std::string& target, std::string& error) {
    const int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        db = nullptr;
        return IsDamageCode(rc) ? eConnect::Damaged : eConnect::Failed;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, OPEN_BUSY_TIMEOUT_MS);
    const eConnect result = PrepareSchema(target == ":memory:" ? eMode::Memory : eMode::File, error);
    if (result != eConnect::Ok) Disconnect(true);
    else sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    return result;
}

SqliteKeyValueStore::eConnect SqliteKeyValueStore::ConnectReadOnly(std::string& error) {
    eConnect result = eConnect::Failed;
    // A WAL-mode file needs its shared memory beside it; where that cannot be made, the file is
    // read as it stands.
    for (const bool immutable : {false, true}) {
        const std::string target = immutable ? ImmutableUri(path) : path;
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        const int rc = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            sqlite3_close(db);
            db = nullptr;
            if (IsDamageCode(rc)) return eConnect::Damaged;
            continue;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, OPEN_BUSY_TIMEOUT_MS);
        result = PrepareSchema(eMode::ReadOnlyFile, error);
        if (result == eConnect::Ok) {
            sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
            return result;
        }
        Disconnect(true);
        if (result == eConnect::Damaged) return result;
    }
    return result;
}

SqliteKeyValueStore::eConnect SqliteKeyValueStore::PrepareSchema(eMode mode, std::string& error) {
    auto fail = [&](int rc) {
        error = sqlite3_errmsg(db);
        return IsDamageCode(rc) ? eConnect::Damaged : eConnect::Failed;
    };

    // The quick check reads every page, so a garbage or truncated file is found here and not
    // halfway through a session.
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(3)", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    std::string verdict;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        // Findings may come as several rows or as lines of one; the first tells enough.
        std::string_view text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        while (verdict.empty() && !text.empty()) {
            const std::size_t end = text.find('\n');
            const std::string_view line = text.substr(0, end);
            if (!line.starts_with("***")) verdict = line;
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        }
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE) return fail(rc);
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        return eConnect::Damaged;
    }

    // Everything up to the switch to the write-ahead log only reads, so a file refused here is
    // kept exactly as it was found.
    if (mode == eMode::File && sqlite3_db_readonly(db, "main") == 1) {
        error = "the file cannot be written";
        return eConnect::ReadOnly;
    }

    sqlite3_stmt* version = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(version);
    const int schema = rc == SQLITE_ROW ? sqlite3_column_int(version, 0) : 0;
    sqlite3_finalize(version);
    if (rc != SQLITE_ROW) return fail(rc);
    if (schema < 0) {
        error = "its schema version " + std::to_string(schema) + " is not one the game ever writes";
        return eConnect::Damaged;
    }
    if (schema > SCHEMA_VERSION) {
        error = "it was written by a newer version of the game (schema " + std::to_string(schema) + ")";
        return eConnect::Damaged;
    }

    // Our file holds the kv table and nothing else; before its first write it holds nothing.
    sqlite3_stmt* tables = nullptr;
    rc = sqlite3_prepare_v2(
        db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1,
        &tables, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    bool hasKv = false;
    std::string foreign;
    while ((rc = sqlite3_step(tables)) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
        if (name == "kv") hasKv = true;
        else if (foreign.empty()) foreign = name;
    }
    sqlite3_finalize(tables);
    if (rc != SQLITE_DONE) return fail(rc);
    if (!foreign.empty()) {
        error = "it holds a table " + Quoted(foreign) + " the game does not know";
        return eConnect::Damaged;
    }
    if (schema == SCHEMA_VERSION && !hasKv) {
        error = "its kv table is missing";
        return eConnect::Damaged;
    }
    if (hasKv) {
        sqlite3_stmt* columns = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid", -1, &columns, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        std::string layout;
        while ((rc = sqlite3_step(columns)) == SQLITE_ROW) {
            layout += reinterpret_cast<const char*>(sqlite3_column_text(columns, 0));
            layout += sqlite3_column_int(columns, 1) ? "*" : "";
            layout += ' ';
        }
        sqlite3_finalize(columns);
        if (rc != SQLITE_DONE) return fail(rc);
        if (layout != "k* v ") {
            error = "its kv table has an unexpected layout";
            return eConnect::Damaged;
        }
    }

    if (mode == eMode::ReadOnlyFile) {
        // A file without its table yet holds nothing to read; every read gives its default.
        if (!hasKv) return eConnect::Ok;
        rc = sqlite3_prepare_v3(db, "SELECT v FROM kv WHERE k = ?1", -1, SQLITE_PREPARE_PERSISTENT, &getStmt, nullptr);
        return rc == SQLITE_OK ? eConnect::Ok : fail(rc);
    }

    // The switch needs to create the log beside the file: a folder that cannot be written keeps
    // the old journal mode, and every later write would fail.
    sqlite3_stmt* walSwitch = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &walSwitch, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(walSwitch);
    const std::string journal = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(walSwitch, 0)) : "";
    sqlite3_finalize(walSwitch);
    if (rc != SQLITE_ROW) {
        if (!IsReadOnlyCode(rc)) return fail(rc);
        error = sqlite3_errmsg(db);
        return eConnect::ReadOnly;
    }
    if (mode == eMode::File && journal != "wal") {
        error = "its folder cannot be written";
        return eConnect::ReadOnly;
    }
    if ((rc = Exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    if ((rc = Exec(db, LOG_LIMITS)) != SQLITE_OK) return fail(rc);

    if (schema == 0) {
        rc = Exec(db, "BEGIN IMMEDIATE;"
                      "CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, v) WITHOUT ROWID;"
                      "PRAGMA user_version=1;"
                      "COMMIT;");
        if (rc != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            const eConnect result = IsReadOnlyCode(rc) ? eConnect::ReadOnly : fail(rc);
            Exec(db, "ROLLBACK");
            return result;
        }
    }

    const struct {
        StatementSlot slot;
        const char* sql;
    } statements[] = {
        {&SqliteKeyValueStore::getStmt, "SELECT v FROM kv WHERE k = ?1"},
        {&SqliteKeyValueStore::setStmt, "INSERT OR REPLACE INTO kv(k, v) VALUES(?1, ?2)"},
        {&SqliteKeyValueStore::deleteStmt, "DELETE FROM kv WHERE k = ?1"},
    };
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, &(this->*s.slot), nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return eConnect::Ok;
}

// Can be called at any stage and more than once: finalizing a null statement does nothing, and the
// slots and `db` are nulled. Null slots are also how Fetch and Write recognise a closed store.
void SqliteKeyValueStore::Disconnect(bool keepFileAsIs) {
    for (StatementSlot slot :
         {&SqliteKeyValueStore::getStmt, &SqliteKeyValueStore::setStmt, &SqliteKeyValueStore::deleteStmt}) {
        sqlite3_finalize(this->*slot);
        this->*slot = nullptr;
    }
    if (!db) return;
    // A damaged file is kept exactly as found: no checkpoint may write into it on the way out.
    if (keepFileAsIs) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    db = nullptr;
}

// Nothing clears the flag again, so the store stays in memory for the rest of its life. It makes
// HandleDamage and Checkpoint step back, as there is no file to repair or sync. If even this
// connection fails, `db` stays null, reads give defaults and writes are reported as not saved.
void SqliteKeyValueStore::ConnectInMemory() {
    inMemoryOnly = true;
    std::string error;
    if (Connect(":memory:", error) != eConnect::Ok) {
        Report("Even an in-memory profile store cannot be created (" + error + "); nothing will be kept.");
    }
}

// Moves the damaged file away and opens a new one under the same path, or falls back to memory if
// either step fails. It returns the message and leaves reporting to the caller, because Open and
// HandleDamage deliver it differently.
std::string SqliteKeyValueStore::StartFresh(const std::string& reason) {
    // The connection must be gone before the rename, or SQLite would go on using the moved files.
    // When called from Open it is already closed and this does nothing.
    Disconnect(true);
    const std::string damaged = "The profile store " + Quoted(path) + " is damaged (" + reason + ")";
    std::string error;
    const std::string kept = MoveAside(path, error);
    if (kept.empty()) {
        ConnectInMemory();
        return damaged + " and could not be moved aside (" + error +
               "); it was left as it is and this run keeps the profile in memory only.";
    }
    if (Connect(path, error) != eConnect::Ok) {
        ConnectInMemory();
        return damaged + "; it was kept as " + Quoted(kept) + ", but a fresh store cannot be created (" + error +
               "); this run keeps the profile in memory only.";
    }
    return damaged + "; it was kept as " + Quoted(kept) + " and a fresh profile was started.";
}

bool SqliteKeyValueStore::HandleDamage(int rc, const std::string& reason) {
    if (!IsDamageCode(rc) || recovering || inMemoryOnly) return false;
    recovering = true;
    Report(StartFresh(reason));
    recovering = false;
    return db != nullptr;
}

SqliteKeyValueStore::Stored SqliteKeyValueStore::Fetch(const std::string& key) {
    // A waiting change wins over the file, so the game reads back what it last set. A waiting
    // delete holds monostate, which reads as no entry.
    if (const auto it = pending.find(key); it != pending.end()) {
        return std::visit([](const auto& v) -> Stored { return v; }, it->second);
    }
    // The second try runs on the store that HandleDamage just put in place. That one is empty, so
    // the caller normally gets its default.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!getStmt) return {};
        // SQLITE_STATIC makes no copy, so the key's bytes must stay alive until the bindings are
        // cleared below.
        sqlite3_bind_text(getStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(getStmt);
        Stored value;
        if (rc == SQLITE_ROW) {
            // Column v is declared without a type, so SQLite keeps each value as it was bound, and
            // the stored type tells which setter wrote it.
            switch (sqlite3_column_type(getStmt, 0)) {
            case SQLITE_INTEGER: value = static_cast<std::int64_t>(sqlite3_column_int64(getStmt, 0)); break;
            case SQLITE_FLOAT: value = sqlite3_column_double(getStmt, 0); break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(getStmt, 0));
                // The explicit length keeps text with embedded zero bytes whole. The copy is
                // needed because the pointer dies at the reset.
                value = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(getStmt, 0)));
                break;
            }
            // NULL or a blob: HasKey says true, while the typed getters return their defaults.
            default: value = nullptr; break;
            }
        }
        const bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
        // Copied before the reset, since later calls on the connection may replace the message.
        const std::string error = ok ? std::string() : sqlite3_errmsg(db);
        sqlite3_reset(getStmt);
        sqlite3_clear_bindings(getStmt);
        if (ok) return value;
        if (!HandleDamage(rc, error)) {
            Report("Cannot read " + Quoted(key) + " from the profile store: " + error);
            return {};
        }
    }
    return {};
}

// Needs an open store, which both callers check first. For a delete no branch below matches, which
// fits, as the DELETE takes only the key.
int SqliteKeyValueStore::Apply(const std::string& key, const Written& value) {
    sqlite3_stmt* stmt = std::holds_alternative<std::monostate>(value) ? deleteStmt : setStmt;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(stmt, 2, *i);
    else if (const auto* d = std::get_if<double>(&value)) sqlite3_bind_double(stmt, 2, *d);
    else if (const auto* t = std::get_if<std::string>(&value))
        sqlite3_bind_text(stmt, 2, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
    const int rc = sqlite3_step(stmt);
    lastError = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db);
    // Resetting lets the statement run again, and clearing drops the pointers into the caller's
    // strings.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

void SqliteKeyValueStore::Write(const std::string& key, Written value) {
    if (closed) {
        Report("The profile store is closed; the change of " + Quoted(key) + " was not saved.");
        return;
    }
    // Every change goes through the kept ones, so the file never holds a newer value overwritten
    // later by an older one, and a batch reaches the file in one transaction.
    pending[key] = std::move(value);
    if (batchDepth == 0) FlushPending();
}

int SqliteKeyValueStore::CommitPending() {
    int rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        for (const auto& [key, value] : pending) {
            rc = Apply(key, value);
            if (rc != SQLITE_DONE) break;
        }
        if (rc == SQLITE_DONE) rc = Exec(db, "COMMIT");
        else rc = rc == SQLITE_ROW ? SQLITE_ERROR : rc;
    }
    if (rc == SQLITE_OK) return rc;
    if (lastError.empty()) lastError = sqlite3_errmsg(db);
    // A failed commit may have ended the transaction itself.
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    return rc;
}

bool SqliteKeyValueStore::FlushPending() {
    if (pending.empty()) return true;
    if (readOnly || !setStmt) return false; // said when the store opened
    bool logEmptied = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        lastError.clear();
        const int rc = CommitPending();
        if (rc == SQLITE_OK) {
            pending.clear();
            if (std::exchange(failing, false))
                Report("The profile store " + Quoted(path) + " takes changes again; everything kept was saved.");
            return true;
        }
        if (IsBusyCode(rc)) {
            if (!busyReported) {
                busyReported = true;
                Report("The profile store " + Quoted(path) + " is locked by another program (" + lastError +
                       "); changes are kept and saved once it is free.");
            }
            return false;
        }
        // After a repair the changes are applied to the fresh store, so they are not lost.
        if (IsDamageCode(rc)) {
            if (HandleDamage(rc, lastError)) continue;
            break;
        }
        // On a tiny disk the write-ahead log itself may fill it: empty it into the file and try again.
        const int primary = rc & 0xff;
        if (!logEmptied && (primary == SQLITE_FULL || primary == SQLITE_IOERR)) {
            logEmptied = true;
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            continue;
        }
        break;
    }
    if (!failing) {
        failing = true;
        Report("Cannot save to the profile store " + Quoted(path) + " (" + lastError +
               "); the changes are kept for this run and saved once the file takes them again.");
    }
    return false;
}

bool SqliteKeyValueStore::TryWritable() {
    if (!NotWritable(path).empty()) return false;
    Disconnect(true);
    std::string error;
    if (Connect(path, error) == eConnect::Ok) {
        readOnly = false;
        return true;
    }
    // Still refused: read it as before; the kept changes stay kept.
    ConnectReadOnly(error);
    return false;
}

int SqliteKeyValueStore::GetInt(const std::string& key, int defaultValue) {
    const Stored value = Fetch(key);
    const auto* v = std::get_if<std::int64_t>(&value);
    // Integers are stored with 64 bits. A value such as 3000000000 does not fit an int and gives
    // the default, not a cut-off number. So does an entry written as a float or text.
    if (!v || *v < INT_MIN || *v > INT_MAX) return defaultValue;
    return static_cast<int>(*v);
}

void SqliteKeyValueStore::SetInt(const std::string& key, int value) { Write(key, std::int64_t{value}); }

float SqliteKeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    const Stored value = Fetch(key);
    const auto* v = std::get_if<double>(&value);
    // Converting a finite double beyond the float range is undefined in C++, so 1e39 gives the
    // default. An infinity is let through, as a float can hold it.
    if (!v || (std::isfinite(*v) && std::fabs(*v) > FLT_MAX)) return defaultValue;
    return static_cast<float>(*v);
}

void SqliteKeyValueStore::SetFloat(const std::string& key, float value) { Write(key, static_cast<double>(value)); }

std::string SqliteKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    Stored value = Fetch(key);
    auto* v = std::get_if<std::string>(&value);
    // Moving out is fine because `value` is this call's own copy.
    return v ? std::move(*v) : defaultValue;
}

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }

bool SqliteKeyValueStore::HasKey(const std::string& key) { return !std::holds_alternative<std::monostate>(Fetch(key)); }

void SqliteKeyValueStore::DeleteKey(const std::string& key) { Write(key, std::monostate{}); }

void SqliteKeyValueStore::Batch(const std::function<void()>& writes) {
    ++batchDepth;
    writes();
    if (--batchDepth == 0 && !closed) FlushPending();
}

void SqliteKeyValueStore::Checkpoint() {
    if (closed || inMemoryOnly) return;
    if (readOnly && !TryWritable()) return;
    if (!db) return;
    FlushPending();
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY) return; // busy: another reader holds the log; next time
    const std::string error = sqlite3_errmsg(db);
    if (!HandleDamage(rc, error)) Report("Cannot checkpoint the profile store: " + error);
}

void SqliteKeyValueStore::Close() {
    if (closed) return;
    if (readOnly && !pending.empty()) TryWritable();
    if (db && !pending.empty() && !readOnly && !inMemoryOnly) {
        sqlite3_busy_timeout(db, CLOSE_BUSY_TIMEOUT_MS);
        if (!FlushPending()) {
            Report("The profile store " + Quoted(path) + " did not take them; " + std::to_string(pending.size()) +
                   " changes of this run were not saved.");
        }
    }
    pending.clear();
    Disconnect(false);
    closed = true;
}

bool SqliteKeyValueStore::IsSaving() const { return !inMemoryOnly && !readOnly && !failing && !closed; }

std::vector<std::string> SqliteKeyValueStore::TakeMessages() {
    std::vector<std::string> taken;
    taken.swap(messages);
    return taken;
}

// Open prints its own message and returns it in its result, so that one does not appear in
// `messages`.
void SqliteKeyValueStore::Report(std::string message) {
    std::cerr << message << '\n';
    messages.push_back(std::move(message));
}

} // namespace capy
