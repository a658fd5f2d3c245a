# The search builds an FTS5 table in memory; a system SQLite built without FTS5 would only fail when
# the user first searches, so the build refuses it here.
if(NOT CMAKE_CROSSCOMPILING)
  include(CheckCXXSourceRuns)
  set(CMAKE_REQUIRED_LIBRARIES SQLite::SQLite3)
  check_cxx_source_runs([=[
    #include <sqlite3.h>
    int main()
    {
        sqlite3* db = nullptr;
        if (sqlite3_open(":memory:", &db) != SQLITE_OK)
            return 1;
        const int rc = sqlite3_exec(db, "CREATE VIRTUAL TABLE t USING fts5(a, tokenize = 'unicode61 remove_diacritics 2');"
                                        "INSERT INTO t VALUES ('Maiglöckchen');"
                                        "SELECT rowid FROM t WHERE t MATCH 'maiglockchen*';",
                                    nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return rc == SQLITE_OK ? 0 : 1;
    }
  ]=] WIEGENWACHT_SQLITE_HAS_FTS5)
  unset(CMAKE_REQUIRED_LIBRARIES)
  if(NOT WIEGENWACHT_SQLITE_HAS_FTS5)
    # Checked again at the next configure, once another SQLite is installed.
    unset(WIEGENWACHT_SQLITE_HAS_FTS5 CACHE)
    message(FATAL_ERROR "The system SQLite (${SQLite3_LIBRARIES}) has no FTS5 full-text search with the "
                        "unicode61 tokenizer, which the app's search needs. Install an SQLite built with "
                        "SQLITE_ENABLE_FTS5 (Debian's libsqlite3-dev has it).")
  endif()
endif()
