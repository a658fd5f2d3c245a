// PersistentStore: a handle on the app's one key-value store.
//
// Copies of a handle address the same content: a write through one is visible through every other at
// once, and save() through any of them makes the whole content durable, including what other handles
// wrote. A write stays in memory until the next save. A save that fails returns false, keeps its
// entries marked as changed, and the next save writes them again; the content in memory stays in use.
// Nothing here throws. Not thread-safe: the app uses it from its one UI thread.
#pragma once

#include "store/StoreBackend.h"
#include "store/StoreValue.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

class PersistentStore {
public:
    // A store kept in the SQLite file at path (see docs/store-format.md).
    static PersistentStore openFile(const std::filesystem::path& path);
    // A store with nothing behind it: saves succeed and keep nothing. For tools and tests.
    static PersistentStore inMemory();
    static PersistentStore withBackend(std::unique_ptr<StoreBackend> backend);

    // The value, or nullopt when the entry is missing or holds something that is no value form.
    std::optional<StoreValue> read(std::string_view key, StoreTable table = StoreTable::App) const;
    // True when the entry exists, whatever it holds.
    bool contains(std::string_view key, StoreTable table = StoreTable::App) const;
    void write(std::string_view key, StoreValue value, StoreTable table = StoreTable::App);
    // Makes every entry changed since the last successful save durable. False when that failed.
    bool save();

    // Entries written but not yet durable; for diagnostics and tests.
    std::size_t unsavedCount() const;

private:
    class Content;
    explicit PersistentStore(std::shared_ptr<Content> content);
    std::shared_ptr<Content> content_;
};
