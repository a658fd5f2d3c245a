// CatalogueTables: the built-in catalogue as constant tables, written at build time from the data
// files (src/Content/data/<language>/) by tools/catalogue_tables.cpp, which reads them with the
// catalogue's own JSON reader. They hold exactly the records that reader gives, field by field, and the
// problems it reported, so the app builds its catalogue without reading any JSON.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct BuiltInField {
    std::string_view name;
    std::string_view text;
};

// One record: the fields [first, first + count) of its table.
struct BuiltInRecord {
    std::uint32_t first;
    std::uint32_t count;
};

struct BuiltInTable {
    std::span<const BuiltInField> fields;
    std::span<const BuiltInRecord> records;
};

// One revision of the questions whose meaning changed (the data file "geaenderteFragen"): the store
// keys whose ticks no longer stand for the question shown since this revision.
struct BuiltInRevision {
    int stand;
    std::span<const std::string_view> keys;
};

struct BuiltInLanguage {
    std::string_view language;
    BuiltInTable groups;
    BuiltInTable heads;
    BuiltInTable rows;
    std::span<const std::string_view> problems; // what reading the three files reported
    std::span<const BuiltInRevision> changedQuestions;
};

// Every language of the built-in data, sorted by language (generated at build time).
std::span<const BuiltInLanguage> builtInCatalogueTables();
