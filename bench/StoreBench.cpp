// A tick made durable (ToolKit::speicherText: write, then save) against the floor of the platform: a
// raw SQLite upsert of one row committed with the same pragmas. Run each in its own process
// (bench/run-store does) so neither warms the other's caches.
#include "Content/ToolKit.h"
#include "store/PersistentStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path freshFile(const char* name)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "wiegenwacht-bench-XXXXXX").string();
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    return dir / name;
}

void removeDir(const std::filesystem::path& file)
{
    std::error_code ignored;
    std::filesystem::remove_all(file.parent_path(), ignored);
}

void SpeicherText(benchmark::State& state)
{
    const auto file = freshFile("wiegenwacht.sqlite");
    {
        PersistentStore store = PersistentStore::openFile(file);
        // A store of a realistic size: a few hundred ticks and notes already there.
        for (int row = 0; row < 300; ++row)
            store.write("Kueche_Vergiftung" + std::to_string(row), std::string(row % 2 ? "1" : "0"));
        store.save();
        bool ticked = false;
        for (auto _ : state) {
            ticked = !ticked;
            if (!ToolKit::speicherText("Kueche_Vergiftung030", ticked ? "1" : "0", store))
                state.SkipWithError("save failed");
        }
    }
    removeDir(file);
}

void RawSqliteCommit(benchmark::State& state)
{
    const auto file = freshFile("raw.sqlite");
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE entries(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int row = 0; row < 300; ++row) {
        const std::string sql = "INSERT INTO entries VALUES('Kueche_Vergiftung" + std::to_string(row) + "', '\"1\"')";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO entries(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    bool ticked = false;
    for (auto _ : state) {
        ticked = !ticked;
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(upsert, 1, "Kueche_Vergiftung030", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, ticked ? "\"1\"" : "\"0\"", -1, SQLITE_STATIC);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("commit failed");
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    removeDir(file);
}

} // namespace

BENCHMARK(SpeicherText)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(RawSqliteCommit)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
