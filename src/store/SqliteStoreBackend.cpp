#include "store/SqliteStoreBackend.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kTableNames[] = {"entries", "frame_state"};

// Short enough not to freeze the UI thread, long enough to ride out another process's commit.
constexpr int kBusyTimeoutMs = 200;

bool isDamage(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void warn(const std::string& message)
{
    std::fprintf(stderr, "wiegenwacht store: %s\n", message.c_str());
}

// Creates the file owner-only before SQLite sees it; SQLite gives its WAL and shared-memory files
// the same mode as the database file.
bool createPrivateFile(const std::filesystem::path& path)
{
    std::error_code ignored;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ignored);
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST;
    ::close(fd);
    return true;
}

bool exec(sqlite3* db, const char* sql, int* code = nullptr)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code)
        *code = rc;
    return rc == SQLITE_OK;
}

// A column's text; "" for NULL, which a foreign or damaged file may hold anywhere.
std::string columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// The path as the path part of an SQLite URI: everything but plain characters percent-encoded.
std::string uriPath(const std::filesystem::path& path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : std::filesystem::absolute(path).string()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.' ||
            c == '-' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string timestamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

} // namespace

SqliteStoreBackend::SqliteStoreBackend(std::filesystem::path path) : path_(std::move(path)) {}

SqliteStoreBackend::~SqliteStoreBackend()
{
    close();
}

void SqliteStoreBackend::close()
{
    for (sqlite3_stmt*& statement : upsert_) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

SqliteStoreBackend::OpenResult SqliteStoreBackend::open()
{
    if (!createPrivateFile(path_))
        return OpenResult::Unavailable;
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        close();
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return prepareSchema();
}

SqliteStoreBackend::OpenResult SqliteStoreBackend::checkSchema()
{
    int code = SQLITE_OK;
    // Everything is read before anything is written, so a file that is set aside keeps every byte.
    // The first read also tells a foreign or damaged file from a locked one.
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    std::string verdict;
    if (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW)
        verdict = columnText(statement, 0);
    sqlite3_finalize(statement);
    if (code != SQLITE_ROW)
        return isDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
    if (verdict != "ok")
        return OpenResult::Damaged;

    // Only our two tables, each exactly (key TEXT PRIMARY KEY, value TEXT NOT NULL), count as ours.
    std::set<std::string> tables;
    code = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1,
                              &statement, nullptr);
    if (code != SQLITE_OK)
        return isDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        tables.insert(columnText(statement, 0));
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE)
        return isDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;

    for (const std::string& table : tables) {
        if (table != kTableNames[0] && table != kTableNames[1])
            return OpenResult::Damaged;
        code = sqlite3_prepare_v2(db_, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)", -1,
                                  &statement, nullptr);
        if (code != SQLITE_OK)
            return OpenResult::Unavailable;
        sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        std::string shape;
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int column = 0; column < 4; ++column)
                shape += columnText(statement, column) + ",";
        sqlite3_finalize(statement);
        if (shape != "key,TEXT,0,1,value,TEXT,1,0,")
            return OpenResult::Damaged;
    }
    return OpenResult::Ready;
}

SqliteStoreBackend::OpenResult SqliteStoreBackend::prepareSchema()
{
    const OpenResult checked = checkSchema();
    if (checked != OpenResult::Ready)
        return checked;
    int code = SQLITE_OK;
    if (!exec(db_, "PRAGMA journal_mode=WAL", &code) || !exec(db_, "PRAGMA synchronous=FULL", &code))
        return isDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
    for (const char* table : kTableNames) {
        const std::string create =
            std::string("CREATE TABLE IF NOT EXISTS ") + table + "(key TEXT PRIMARY KEY, value TEXT NOT NULL)";
        if (!exec(db_, create.c_str(), &code))
            return isDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    for (int index = 0; index < 2; ++index) {
        const std::string sql = std::string("INSERT INTO ") + kTableNames[index] +
                                "(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &upsert_[index], nullptr) != SQLITE_OK)
            return OpenResult::Unavailable;
    }
    return OpenResult::Ready;
}

std::optional<std::vector<RawEntry>> SqliteStoreBackend::readEntries(OpenResult& result)
{
    std::vector<RawEntry> entries;
    for (int index = 0; index < 2; ++index) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = std::string("SELECT key, value FROM ") + kTableNames[index];
        int code = sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
        while (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
            entries.push_back(RawEntry{static_cast<StoreTable>(index), columnText(statement, 0), columnText(statement, 1)});
            code = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        if (code != SQLITE_DONE) {
            result = isDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
            return std::nullopt;
        }
    }
    result = OpenResult::Ready;
    return entries;
}

bool SqliteStoreBackend::moveAside()
{
    const std::filesystem::path target = path_.string() + ".damaged-" + timestamp();
    std::filesystem::path unique = target;
    for (int n = 1; std::filesystem::exists(unique); ++n)
        unique = target.string() + "-" + std::to_string(n);
    std::error_code error;
    std::filesystem::rename(path_, unique, error);
    if (error) {
        warn("cannot move the damaged store " + path_.string() + " aside: " + error.message());
        return false;
    }
    // The journal files belong to the damaged database; they go along so the fresh file never reads them.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = path_.string() + suffix;
        if (std::filesystem::exists(companion, error))
            std::filesystem::rename(companion, unique.string() + suffix, error);
    }
    warn("the store " + path_.string() + " was damaged; kept it as " + unique.string());
    return true;
}

std::optional<std::vector<RawEntry>> SqliteStoreBackend::readUnwritable(bool noRoom)
{
    const bool readOnly = ::access(path_.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES);
    if (!readOnly && !noRoom)
        return std::nullopt;
    // A journal holds the newest saves, which reading the file as it lies would miss; memory would
    // then write the older values back over them once the file is writable again.
    std::error_code error;
    const std::uintmax_t journal = std::filesystem::file_size(path_.string() + "-wal", error);
    if (error ? error != std::errc::no_such_file_or_directory : journal > 0)
        return std::nullopt;
    const std::string uri = "file:" + uriPath(path_) + "?immutable=1";
    std::optional<std::vector<RawEntry>> entries;
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK
        && checkSchema() == OpenResult::Ready) {
        OpenResult result = OpenResult::Ready;
        entries = readEntries(result);
    }
    // Without a connection every save fails, and the next one opens the file afresh.
    close();
    return entries;
}

std::optional<std::vector<RawEntry>> SqliteStoreBackend::readAll()
{
    close();
    for (int attempt = 0; attempt < 2; ++attempt) {
        OpenResult result = open();
        std::optional<std::vector<RawEntry>> entries;
        if (result == OpenResult::Ready)
            entries = readEntries(result);
        if (result == OpenResult::Ready)
            return entries;
        // No room for SQLite's own files (its shared-memory file) leaves the file readable as it lies.
        const bool noRoom = db_ && sqlite3_system_errno(db_) == ENOSPC;
        close();
        if (result == OpenResult::Unavailable)
            return readUnwritable(noRoom);
        if (!moveAside())
            return std::nullopt;
    }
    return std::nullopt;
}

bool SqliteStoreBackend::writeAll(const std::vector<RawEntry>& entries)
{
    if (!db_)
        return false;
    if (!exec(db_, "BEGIN IMMEDIATE"))
        return false;
    for (const RawEntry& entry : entries) {
        sqlite3_stmt* statement = upsert_[static_cast<int>(entry.table)];
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, entry.json.data(), static_cast<int>(entry.json.size()), SQLITE_STATIC);
        const int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (code != SQLITE_DONE) {
            exec(db_, "ROLLBACK");
            return false;
        }
    }
    if (!exec(db_, "COMMIT")) {
        // A failed COMMIT may leave the transaction open; rolling back keeps the connection usable.
        exec(db_, "ROLLBACK");
        return false;
    }
    return true;
}
