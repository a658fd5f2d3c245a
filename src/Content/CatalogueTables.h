// CatalogueTables: the built-in catalogue as constant tables, written at build time from the data
// files (src/Content/data/<language>/) by tools/catalogue_tables.cpp, which reads them with the
// catalogue's own JSON reader. They hold exactly the records that reader gives, field by field, and the
// problems it reported, so the app builds its catalogue without reading any JSON. Beside them, the two
// other data files that start needs: the changed questions and the picture descriptions.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Offsets and indexes rather than pointers: the tables need no relocation when the program is loaded,
// so they stay in read-only pages that are read from the binary only when touched.
struct BuiltInField {
    std::uint32_t name;   // index into the table's names
    std::uint32_t offset; // the text: bytes [offset, offset + size) of the table's texts
    std::uint32_t size;
};

// One record: the fields [first, first + count) of its table.
struct BuiltInRecord {
    std::uint32_t first;
    std::uint32_t count;
};

struct BuiltInTable {
    std::span<const std::string_view> names;
    std::string_view texts; // every distinct text of the table once, one after the other
    std::span<const BuiltInField> fields;
    std::span<const BuiltInRecord> records;

    std::string_view name(const BuiltInField& field) const { return names[field.name]; }
    std::string_view text(const BuiltInField& field) const { return texts.substr(field.offset, field.size); }
};

// One revision of the questions whose meaning changed (the data file "geaenderteFragen"): the store
// keys whose ticks no longer stand for the question shown since this revision.
struct BuiltInRevision {
    int stand;
    std::span<const std::string_view> keys;
};

// What a picture shows, for screen readers (the data file "bildbeschreibungen").
struct BuiltInDescription {
    std::string_view picture;
    std::string_view text;
};

struct BuiltInLanguage {
    std::string_view language;
    BuiltInTable groups;
    BuiltInTable heads;
    BuiltInTable rows;
    std::span<const std::string_view> problems; // what reading the three files reported
    std::span<const BuiltInRevision> changedQuestions;
    std::span<const BuiltInDescription> pictureDescriptions; // in the file's order
};

// Every language of the built-in data, sorted by language (generated at build time).
std::span<const BuiltInLanguage> builtInCatalogueTables();
