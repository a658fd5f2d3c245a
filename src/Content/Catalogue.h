// Catalogue: the content tables (groups, heads, rows) per language, with the indexes that the
// queries of ViewHandler use instead of scanning.
//
// Built once, and constant afterwards: the built-in catalogue from the constant tables that the build
// writes from the data files under data/<language>/ (CatalogueTables.h), so that start reads no JSON;
// any other catalogue (data files given to the catalogue tool, fixtures in tests) from JSON text.
// Each table is a JSON array of objects whose members are the record's present fields, in field
// order, all texts. Lookups follow the tables' own rule:
// with duplicate keys the last record wins. Pointers it hands out live as long as the catalogue.
#pragma once

#include "store/Record.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The data files compiled into the binary as JSON text, one entry per language (generated at build
// time); only what compares or derives catalogues from JSON needs them, the app does not.
struct CatalogueSource;
const std::vector<CatalogueSource>& builtInCatalogueSources();

struct BuiltInLanguage;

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
    // From constant tables (builtInCatalogueTables(); they must outlive the catalogue). Groups and
    // heads are made into records at once; a view's rows when the view is first asked for, the whole
    // row table when tables() is first asked for. Either is safe from any thread.
    explicit Catalogue(std::span<const BuiltInLanguage> tables);
    // The indexes point into the tables, so a catalogue is moved, never copied.
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;
    Catalogue(Catalogue&&) = default;
    Catalogue& operator=(Catalogue&&) = default;

    // The catalogue compiled into the binary, from its constant tables.
    static const Catalogue& builtIn();

    // The tables of a language, or nullptr when the catalogue has no content in it.
    const Tables* tables(std::string_view language) const;
    // Its group and head tables alone, which (unlike tables()) never make the whole row table.
    const RecordList* groupTable(std::string_view language) const;
    const RecordList* headTable(std::string_view language) const;
    const Record* group(std::string_view language, std::string_view viewGruppeID) const;
    const Record* head(std::string_view language, std::string_view viewID) const;
    // The rows of one view whose Inhalt is not "", in table order.
    const std::vector<const Record*>& shownRows(std::string_view language, std::string_view viewID) const;

    std::vector<std::string> languages() const;
    const std::vector<std::string>& problems() const { return problems_; }

private:
    using RecordIndex = std::unordered_map<std::string, const Record*>;
    struct LazyRows;
    struct Language {
        // The rows of a language from constant tables are filled in on first use (under `lazy`).
        mutable Tables tables;
        RecordIndex groupByID;
        RecordIndex headByID;
        std::unordered_map<std::string, std::vector<const Record*>> shownRowsByView;
        // Set for a language from constant tables: its rows, made into records on first use.
        std::unique_ptr<LazyRows> lazy;
        Language();
        Language(Language&&) noexcept;
        ~Language();
    };
    static void indexGroupsAndHeads(Language& language);
    const Language* language(std::string_view code) const;
    const Record* lookup(std::string_view code, RecordIndex Language::*index, std::string_view key) const;

    std::map<std::string, Language, std::less<>> languages_;
    std::vector<std::string> problems_;
};
