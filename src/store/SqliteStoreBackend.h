// SqliteStoreBackend: keeps the store's entries in one SQLite file (format: docs/store-format.md).
//
// The file is opened lazily by readAll(). A file that is not a database, is damaged or has a foreign
// schema is renamed aside with its journal files exactly as they lay (never deleted, never written
// first) and a fresh file takes its place. Tables and columns beyond our two tables are left alone;
// triggers, views and indexes on our tables make a file foreign. Only a regular file is opened; it
// and its journals are made owner-only on open. A file that exists but
// cannot be used now (locked, no permission, disk trouble) is left untouched: readAll() answers
// nullopt and the store asks again at its next save. A file that only cannot be written (read-only
// disk or file, or a full disk) and has no journal beside it is still read, without a connection
// kept for saves.
// Every statement is parameterised.
#pragma once

#include "store/StoreBackend.h"

#include <filesystem>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStoreBackend final : public StoreBackend {
public:
    explicit SqliteStoreBackend(std::filesystem::path path);
    ~SqliteStoreBackend() override;
    SqliteStoreBackend(const SqliteStoreBackend&) = delete;
    SqliteStoreBackend& operator=(const SqliteStoreBackend&) = delete;

    std::optional<std::vector<RawEntry>> readAll() override;
    bool writeAll(const std::vector<RawEntry>& entries) override;
    // Before it writes, checks that the file at the path is still the one opened (Lost otherwise)
    // and, when another connection wrote since the last read, reads the whole content again.
    StoreCommit commit(const std::vector<StoreChange>& changes, const StoreResolver& resolve) override;
    // Folds the WAL into the file and truncates it to nothing.
    void checkpoint() override;

private:
    enum class OpenResult { Ready, Damaged, Unavailable };

    OpenResult open();
    OpenResult checkSchema();
    OpenResult prepareSchema();
    // The content of a file that cannot be written now (read-only disk or file, or no room on its
    // disk for SQLite's own files), or nullopt.
    std::optional<std::vector<RawEntry>> readUnwritable(bool noRoom);
    std::optional<std::vector<RawEntry>> readEntries(OpenResult& result);
    bool moveAside();
    void close();
    // Which file the connection has open, to notice one deleted or replaced under it.
    bool stillOurs() const;
    bool dataVersion(long long& version);
    bool setAside(const StoreChange& change);

    // The journal files' bytes as they lay before any connection touched them, to keep them so
    // when the file turns out to be damaged.
    struct Companions {
        std::optional<std::string> wal, shm;
    };

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_[2] = {nullptr, nullptr};
    sqlite3_stmt* select_[2] = {nullptr, nullptr};
    sqlite3_stmt* version_ = nullptr;
    Companions companions_;
    unsigned long long device_ = 0, inode_ = 0;
    long long dataVersion_ = -1;
};
