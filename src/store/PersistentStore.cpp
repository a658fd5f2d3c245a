#include "store/PersistentStore.h"

#include "store/SqliteStoreBackend.h"

#include <array>
#include <string>
#include <unordered_map>

namespace {

class NullBackend final : public StoreBackend {
public:
    std::optional<std::vector<RawEntry>> readAll() override { return std::vector<RawEntry>{}; }
    bool writeAll(const std::vector<RawEntry>&) override { return true; }
};

} // namespace

class PersistentStore::Content {
public:
    explicit Content(std::unique_ptr<StoreBackend> backend) : backend_(std::move(backend)) { load(); }

    std::optional<StoreValue> read(std::string_view key, StoreTable table) const
    {
        const auto& entries = entriesOf(table);
        const auto it = entries.find(std::string(key));
        if (it == entries.end())
            return std::nullopt;
        return storevalue::decode(it->second.json);
    }

    bool contains(std::string_view key, StoreTable table) const
    {
        return entriesOf(table).contains(std::string(key));
    }

    void write(std::string_view key, const StoreValue& value, StoreTable table)
    {
        Entry& entry = entriesOf(table)[std::string(key)];
        entry.json = storevalue::encode(value);
        entry.dirty = true;
    }

    bool save()
    {
        if (!loaded_ && !load())
            return false;
        std::vector<RawEntry> changed;
        for (StoreTable table : kTables)
            for (const auto& [key, entry] : entriesOf(table))
                if (entry.dirty)
                    changed.push_back(RawEntry{table, key, entry.json});
        if (changed.empty())
            return true;
        if (!backend_->writeAll(changed)) {
            // The file may have gone away or been replaced: compare with it again before the next try.
            loaded_ = false;
            return false;
        }
        for (const RawEntry& raw : changed)
            entriesOf(raw.table)[raw.key].dirty = false;
        return true;
    }

    std::size_t unsavedCount() const
    {
        std::size_t count = 0;
        for (StoreTable table : kTables)
            for (const auto& [key, entry] : entriesOf(table))
                count += entry.dirty ? 1 : 0;
        return count;
    }

private:
    struct Entry {
        std::string json;
        bool dirty = false;
    };
    using Entries = std::unordered_map<std::string, Entry>;
    static constexpr std::array kTables{StoreTable::App, StoreTable::Frame};

    // Merges the durable entries into memory. Memory wins: what was written here is newer than the
    // file. Any entry the file lacks or holds differently is marked changed, so a file that was
    // replaced by a fresh one gets the whole content again at the next save.
    bool load()
    {
        auto durable = backend_->readAll();
        if (!durable)
            return false;
        std::array<std::unordered_map<std::string, const std::string*>, kTables.size()> inFile;
        for (const RawEntry& raw : *durable) {
            auto& entries = entriesOf(raw.table);
            auto [it, inserted] = entries.try_emplace(raw.key, Entry{raw.json, false});
            if (!inserted && it->second.json != raw.json)
                it->second.dirty = true;
            inFile[static_cast<std::size_t>(raw.table)][raw.key] = &raw.json;
        }
        for (StoreTable table : kTables)
            for (auto& [key, entry] : entriesOf(table))
                if (!inFile[static_cast<std::size_t>(table)].contains(key))
                    entry.dirty = true;
        loaded_ = true;
        return true;
    }

    Entries& entriesOf(StoreTable table) { return entries_[static_cast<std::size_t>(table)]; }
    const Entries& entriesOf(StoreTable table) const { return entries_[static_cast<std::size_t>(table)]; }

    std::unique_ptr<StoreBackend> backend_;
    std::array<Entries, kTables.size()> entries_;
    bool loaded_ = false;
};

PersistentStore::PersistentStore(std::shared_ptr<Content> content) : content_(std::move(content)) {}

PersistentStore PersistentStore::openFile(const std::filesystem::path& path)
{
    return withBackend(std::make_unique<SqliteStoreBackend>(path));
}

PersistentStore PersistentStore::inMemory()
{
    return withBackend(std::make_unique<NullBackend>());
}

PersistentStore PersistentStore::withBackend(std::unique_ptr<StoreBackend> backend)
{
    return PersistentStore(std::make_shared<Content>(std::move(backend)));
}

std::optional<StoreValue> PersistentStore::read(std::string_view key, StoreTable table) const
{
    return content_->read(key, table);
}

bool PersistentStore::contains(std::string_view key, StoreTable table) const
{
    return content_->contains(key, table);
}

void PersistentStore::write(std::string_view key, StoreValue value, StoreTable table)
{
    content_->write(key, value, table);
}

bool PersistentStore::save()
{
    return content_->save();
}

std::size_t PersistentStore::unsavedCount() const
{
    return content_->unsavedCount();
}
