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
/// folder that cannot be written leaves a store kept in memory only. While another program holds
/// the file's lock a write waits a few milliseconds at most: it is kept and saved with the next
/// write that finds the file free (reads see it at once), with one message.
/// A damaged file is never deleted: it is renamed next to itself (with its -wal, -shm and -journal
/// companions) to "<file>.damaged-<timestamp>" and a fresh store starts in its place.
/// Main thread only.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    /// Opens the store file at `path`, creating it and its folder when absent. A damaged file is moved
    /// aside and a fresh store started; a file that cannot be opened at all leaves a store kept in memory
    /// only for this run. Any such message is also written to stderr.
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
    /// One transaction (BEGIN IMMEDIATE ... COMMIT, fully synced) around the writes. A write that
    /// fails inside it drops the whole batch and the writes after it, with a message; when the
    /// transaction cannot be started, the writes are made one by one.
    void Batch(const std::function<void()>& writes) override;
    /// Copies the write-ahead log into the main file and empties the log.
    void Checkpoint() override;
    /// Checkpoints and closes the file; later writes are refused with a message. Safe to call twice.
    void Close() override;

    /// Messages since the last call about damage found while running and writes that failed,
    /// oldest first; each was also written to stderr.
    std::vector<std::string> TakeMessages();
    /// The file this store was opened on.
    const std::string& Path() const { return path; }
    /// True when the file could not be used and values live in memory for this run only.
    bool IsInMemoryOnly() const { return inMemoryOnly; }

private:
    enum class eConnect { Ok, Damaged, ReadOnly, Failed };
    // monostate: no entry; nullptr_t: an entry of a type this store never writes.
    using Stored = std::variant<std::monostate, std::nullptr_t, std::int64_t, double, std::string>;
    // A change to make: monostate deletes the entry.
    using Written = std::variant<std::monostate, std::int64_t, double, std::string>;
    using StatementSlot = sqlite3_stmt* SqliteKeyValueStore::*;

    explicit SqliteKeyValueStore(std::string path);

    eConnect Connect(const std::string& target, std::string& error);
    eConnect PrepareSchema(bool inMemory, std::string& error);
    void Disconnect(bool keepFileAsIs);
    void ConnectInMemory();
    std::string StartFresh(const std::string& reason);
    Stored Fetch(const std::string& key);
    // One statement for `value`; its result code, with lastError set when it failed.
    int Apply(const std::string& key, const Written& value);
    void Write(const std::string& key, Written value);
    // Writes the changes kept while the file was locked, in one transaction; true when none is left.
    bool FlushPending();
    bool HandleDamage(int rc, const std::string& reason);
    void Report(std::string message);

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* getStmt = nullptr;
    sqlite3_stmt* setStmt = nullptr;
    sqlite3_stmt* deleteStmt = nullptr;
    bool inMemoryOnly = false;
    bool recovering = false;
    /// Batches open, nested ones included; the outermost commits.
    int batchDepth = 0;
    /// A write of the open batch failed: the batch is rolled back and its later writes skipped.
    bool batchFailed = false;
    bool busyReported = false;
    std::string lastError;
    std::map<std::string, Written> pending; // changes waiting for another program's lock
    std::vector<std::string> messages;
};

} // namespace capy
