// Shared helpers of the store's tests: store backends that count or fail, files and folders.
#pragma once

#include "store/PersistentStore.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace testsupport {

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An in-memory backend that keeps what it was given, counts writes and fails while told to.
struct ScriptedBackend final : StoreBackend {
    struct Shared {
        std::vector<RawEntry> durable;
        int writes = 0;
        std::size_t lastWriteSize = 0;
        int reads = 0;
        bool failWrites = false;
        bool failReads = false;
    };
    explicit ScriptedBackend(std::shared_ptr<Shared> shared) : state(std::move(shared)) {}

    std::optional<std::vector<RawEntry>> readAll() override
    {
        ++state->reads;
        if (state->failReads)
            return std::nullopt;
        return state->durable;
    }
    bool writeAll(const std::vector<RawEntry>& entries) override
    {
        ++state->writes;
        state->lastWriteSize = entries.size();
        if (state->failWrites)
            return false;
        for (const RawEntry& entry : entries) {
            std::erase_if(state->durable,
                          [&](const RawEntry& old) { return old.table == entry.table && old.key == entry.key; });
            state->durable.push_back(entry);
        }
        return true;
    }
    std::shared_ptr<Shared> state;
};

inline PersistentStore scriptedStore(const std::shared_ptr<ScriptedBackend::Shared>& state)
{
    return PersistentStore::withBackend(std::make_unique<ScriptedBackend>(state));
}

// A fresh folder for one test, removed with the fixture.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "wiegenwacht-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace testsupport
