// Catalogue: the content tables (groups, heads, rows) per language, with the indexes that the
// queries of ViewHandler use instead of scanning.
//
// Built once from JSON text (the data files under data/<language>/, compiled into the binary, or
// fixtures in tests) and constant afterwards. Each table is a JSON array of objects whose members
// are the record's present fields, in field order, all texts. Lookups follow the tables' own rule:
// with duplicate keys the last record wins. Pointers it hands out live as long as the catalogue.
#pragma once

#include "store/Record.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The data files compiled into the binary, one entry per language (generated at build time).
struct CatalogueSource;
const std::vector<CatalogueSource>& builtInCatalogueSources();

struct CatalogueSource {
    std::string language;
    std::string groupsJson;
    std::string headsJson;
    std::string rowsJson;
};

class Catalogue {
public:
    struct Tables {
        RecordList groups;
        RecordList heads;
        RecordList rows;
    };

    // Problems in the sources (bad JSON, a member that is no text) are collected, never thrown; a table
    // that cannot be read stays empty.
    explicit Catalogue(const std::vector<CatalogueSource>& sources);
    // The indexes point into the tables, so a catalogue is moved, never copied.
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;
    Catalogue(Catalogue&&) = default;
    Catalogue& operator=(Catalogue&&) = default;

    // The catalogue compiled into the binary.
    static const Catalogue& builtIn();

    // The tables of a language, or nullptr when the catalogue has no content in it.
    const Tables* tables(std::string_view language) const;
    const Record* group(std::string_view language, std::string_view viewGruppeID) const;
    const Record* head(std::string_view language, std::string_view viewID) const;
    // The rows of one view whose Inhalt is not "", in table order.
    const std::vector<const Record*>& shownRows(std::string_view language, std::string_view viewID) const;

    std::vector<std::string> languages() const;
    const std::vector<std::string>& problems() const { return problems_; }

private:
    using RecordIndex = std::unordered_map<std::string, const Record*>;
    struct Language {
        Tables tables;
        RecordIndex groupByID;
        RecordIndex headByID;
        std::unordered_map<std::string, std::vector<const Record*>> shownRowsByView;
    };
    const Language* language(std::string_view code) const;
    const Record* lookup(std::string_view code, RecordIndex Language::*index, std::string_view key) const;

    std::map<std::string, Language, std::less<>> languages_;
    std::vector<std::string> problems_;
};
