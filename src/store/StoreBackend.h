// StoreBackend: where a PersistentStore keeps its entries durably.
//
// The store holds its whole content in memory and calls its backend only to load it and to make
// changed entries durable, so a test can swap in a backend that fails on demand.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The two key spaces of the store: the app's entries and the frame's navigation state, kept apart
// so that no app key can ever meet a key of the frame.
enum class StoreTable { App, Frame };

struct RawEntry {
    StoreTable table = StoreTable::App;
    std::string key;
    std::string json; // the value, encoded (StoreValue.h)
    bool operator==(const RawEntry&) const = default;
};

class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    // Every durable entry, or nullopt when the storage cannot be read now; the store then runs on
    // its memory and asks again at the next save.
    virtual std::optional<std::vector<RawEntry>> readAll() = 0;
    // Writes all entries in one durable transaction. True only when every one of them is durable.
    virtual bool writeAll(const std::vector<RawEntry>& entries) = 0;
};
