#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace capy {

class SqliteKeyValueStore;

/// What opening a store file gave: the store (never null) and a message telling what was repaired
/// or why the profile is kept in memory only; empty when the file opened cleanly.
struct SqliteOpenResult {
    std::unique_ptr<SqliteKeyValueStore> store;
    std::string message;
};

/// The profile's durable store: one SQLite file, one table, each write committed on its own or
/// with the rest of its batch (write-ahead log, full sync), so a write survives a process killed
/// right after it.
/// A file is checked (integrity, schema, layout) before anything is written to it. A file or
/// folder that cannot be written is read as it is (read-only) and this run's changes are kept in
/// memory over it. A write the file refuses (a full disk, an I/O error) is kept in memory too,
/// with one message, and saved with the next write, the next checkpoint or the close that finds
/// room; a batch kept so is saved whole. While another program holds the file's lock a write
/// waits a few milliseconds at most and is kept the same way (reads see kept changes at once).
/// A damaged file is never deleted: it is renamed next to itself (with its -wal, -shm and -journal
/// companions) to "<file>.damaged-<timestamp>" and a fresh store starts in its place.
/// Main thread only.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    /// Opens the store file at `path`, creating it and its folder when absent. A damaged file is moved
    /// aside and a fresh store started; a file that cannot be written is read as it is; a file that
    /// cannot be opened at all leaves a store kept in memory only for this run. Any such message is
    /// also written to stderr.
    static SqliteOpenResult Open(const std::string& path);
    /// Closes cleanly (see Close).
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    // Reads and writes: contracts as in KeyValueStore. A read or write that finds the file damaged
    // moves it aside and starts a fresh store; the write is then applied to the fresh store.
    int GetInt(const std::string& key, int defaultValue = 0) override;
    void SetInt(const std::string& key, int value) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) override;
    void SetFloat(const std::string& key, float value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    /// The writes are kept until `writes` returns and then committed in one transaction (BEGIN
    /// IMMEDIATE ... COMMIT, fully synced) with any change still kept from before; when the file
    /// refuses it, all of them stay kept together.
    void Batch(const std::function<void()>& writes) override;
    /// Saves kept changes, then copies the write-ahead log into the main file and empties the log.
    /// A store opened read-only tries the file for writing again first (room may be back).
    void Checkpoint() override;
    /// Saves kept changes (waiting a while for another program's lock), checkpoints and closes the
    /// file; later writes are refused with a message. Safe to call twice.
    void Close() override;
    /// False while this run's changes are kept in memory only: the file cannot be written, could
    /// not be used, or refused the last save.
    bool IsSaving() const override;

    /// Messages since the last call about damage found while running and writes that failed,
    /// oldest first; each was also written to stderr.
    std::vector<std::string> TakeMessages();
    /// The file this store was opened on.
    const std::string& Path() const { return path; }
    /// True when the file could not be used or written at start: this run's changes live in memory
    /// only (over what the file holds, when it could be read).
    bool IsInMemoryOnly() const { return inMemoryOnly || readOnly; }

private:
    enum class eConnect { Ok, Damaged, ReadOnly, Failed };
    // monostate: no entry; nullptr_t: an entry of a type this store never writes.
    using Stored = std::variant<std::monostate, std::nullptr_t, std::int64_t, double, std::string>;
    // A change to make: monostate deletes the entry.
    using Written = std::variant<std::monostate, std::int64_t, double, std::string>;
    using StatementSlot = sqlite3_stmt* SqliteKeyValueStore::*;

    explicit SqliteKeyValueStore(std::string path);

    enum class eMode { File, Memory, ReadOnlyFile };
    eConnect Connect(const std::string& target, std::string& error);
    // Opens the file for reading only, as it is; Ok also for a file with nothing in it yet.
    eConnect ConnectReadOnly(std::string& error);
    eConnect PrepareSchema(eMode mode, std::string& error);
    void Disconnect(bool keepFileAsIs);
    void ConnectInMemory();
    std::string StartFresh(const std::string& reason);
    Stored Fetch(const std::string& key);
    // One statement for `value`; its result code, with lastError set when it failed.
    int Apply(const std::string& key, const Written& value);
    void Write(const std::string& key, Written value);
    // Commits every kept change in one transaction; true when none is left kept.
    bool FlushPending();
    // One attempt at that transaction: its result code, rolled back unless it is SQLITE_OK.
    int CommitPending();
    // A store opened read-only: opens the file for writing when it can be written now.
    bool TryWritable();
    bool HandleDamage(int rc, const std::string& reason);
    void Report(std::string message);

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* getStmt = nullptr;
    sqlite3_stmt* setStmt = nullptr;
    sqlite3_stmt* deleteStmt = nullptr;
    bool inMemoryOnly = false;
    /// The file is open for reading only; every change stays kept.
    bool readOnly = false;
    bool closed = false;
    bool recovering = false;
    /// Batches open, nested ones included; the outermost commits.
    int batchDepth = 0;
    bool busyReported = false;
    /// The last save was refused (not for a lock); reported once until a save succeeds.
    bool failing = false;
    std::string lastError;
    /// Changes not in the file yet: the open batch, or what the file refused or another program's lock held up.
    std::map<std::string, Written> pending;
    std::vector<std::string> messages;
};

} // namespace capy
