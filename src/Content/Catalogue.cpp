#include "Content/Catalogue.h"

#include "Content/CatalogueJson.h"
#include "Content/CatalogueTables.h"

#include <mutex>
#include <optional>

namespace {

RecordList recordsOf(const BuiltInTable& table)
{
    RecordList records;
    records.reserve(table.records.size());
    for (const BuiltInRecord& record : table.records) {
        Record& made = records.emplace_back();
        for (const BuiltInField& field : table.fields.subspan(record.first, record.count))
            made.setText(table.name(field), std::string(table.text(field)));
    }
    return records;
}

Record recordOf(const BuiltInTable& table, std::uint32_t index)
{
    Record made;
    const BuiltInRecord& record = table.records[index];
    for (const BuiltInField& field : table.fields.subspan(record.first, record.count))
        made.setText(table.name(field), std::string(table.text(field)));
    return made;
}

// A field of a constant record as Record::text would give it: the last of its name wins.
std::optional<std::string_view> fieldOf(const BuiltInTable& table, const BuiltInRecord& record, std::string_view name)
{
    std::optional<std::string_view> found;
    for (const BuiltInField& field : table.fields.subspan(record.first, record.count))
        if (table.name(field) == name)
            found = table.text(field);
    return found;
}

} // namespace

// The rows of a language from constant tables: which rows each view shows is known from the start,
// the records are made when the view (or the whole table) is first asked for.
struct Catalogue::LazyRows {
    struct View {
        std::vector<std::uint32_t> rows; // the shown rows, in table order
        std::once_flag made;
        RecordList records;
        std::vector<const Record*> pointers;
    };
    BuiltInTable source;
    std::once_flag tableMade;
    // Keyed by views into the constant tables, which outlive the catalogue.
    std::unordered_map<std::string_view, View> views;
};

Catalogue::Language::Language() = default;
Catalogue::Language::Language(Language&&) noexcept = default;
Catalogue::Language::~Language() = default;

void Catalogue::indexGroupsAndHeads(Language& language)
{
    // Later records overwrite earlier ones: the last match wins, as in a front-to-back scan.
    for (const Record& group : language.tables.groups)
        if (const std::string* id = group.text("ViewGruppeID"))
            language.groupByID[*id] = &group;
    for (const Record& head : language.tables.heads)
        if (const std::string* id = head.text("ViewID"))
            language.headByID[*id] = &head;
}

Catalogue::Catalogue(const std::vector<CatalogueSource>& sources)
{
    for (const CatalogueSource& source : sources) {
        Language& language = languages_[source.language];
        language.tables.groups = readCatalogueTable(source.groupsJson, source.language + "/groups", problems_);
        language.tables.heads = readCatalogueTable(source.headsJson, source.language + "/heads", problems_);
        language.tables.rows = readCatalogueTable(source.rowsJson, source.language + "/rows", problems_);
        indexGroupsAndHeads(language);
        for (const Record& row : language.tables.rows) {
            const std::string* view = row.text("ViewID");
            if (view && !row.is("Inhalt", ""))
                language.shownRowsByView[*view].push_back(&row);
        }
    }
}

Catalogue::Catalogue(std::span<const BuiltInLanguage> tables)
{
    for (const BuiltInLanguage& source : tables) {
        Language& language = languages_[std::string(source.language)];
        language.tables.groups = recordsOf(source.groups);
        language.tables.heads = recordsOf(source.heads);
        indexGroupsAndHeads(language);
        for (const std::string_view problem : source.problems)
            problems_.emplace_back(problem);

        // The same rule as for JSON sources above, read off the constant fields.
        language.lazy = std::make_unique<LazyRows>();
        language.lazy->source = source.rows;
        for (std::uint32_t index = 0; index < source.rows.records.size(); ++index) {
            const BuiltInRecord& row = source.rows.records[index];
            const auto view = fieldOf(source.rows, row, "ViewID");
            const auto inhalt = fieldOf(source.rows, row, "Inhalt");
            if (view && !(inhalt && inhalt->empty()))
                language.lazy->views[*view].rows.push_back(index);
        }
    }
}

const Catalogue& Catalogue::builtIn()
{
    static const Catalogue catalogue(builtInCatalogueTables());
    return catalogue;
}

const Catalogue::Language* Catalogue::language(std::string_view code) const
{
    const auto it = languages_.find(code);
    return it == languages_.end() ? nullptr : &it->second;
}

const Catalogue::Tables* Catalogue::tables(std::string_view code) const
{
    const Language* found = language(code);
    if (!found)
        return nullptr;
    if (LazyRows* lazy = found->lazy.get())
        std::call_once(lazy->tableMade, [&] { found->tables.rows = recordsOf(lazy->source); });
    return &found->tables;
}

const RecordList* Catalogue::groupTable(std::string_view code) const
{
    const Language* found = language(code);
    return found ? &found->tables.groups : nullptr;
}

const RecordList* Catalogue::headTable(std::string_view code) const
{
    const Language* found = language(code);
    return found ? &found->tables.heads : nullptr;
}

const Record* Catalogue::lookup(std::string_view code, RecordIndex Language::*index, std::string_view key) const
{
    const Language* found = language(code);
    if (!found)
        return nullptr;
    const RecordIndex& records = found->*index;
    const auto it = records.find(std::string(key));
    return it == records.end() ? nullptr : it->second;
}

const Record* Catalogue::group(std::string_view code, std::string_view viewGruppeID) const
{
    return lookup(code, &Language::groupByID, viewGruppeID);
}

const Record* Catalogue::head(std::string_view code, std::string_view viewID) const
{
    return lookup(code, &Language::headByID, viewID);
}

const std::vector<const Record*>& Catalogue::shownRows(std::string_view code, std::string_view viewID) const
{
    static const std::vector<const Record*> none;
    const Language* found = language(code);
    if (!found)
        return none;
    if (LazyRows* lazy = found->lazy.get()) {
        const auto it = lazy->views.find(viewID);
        if (it == lazy->views.end())
            return none;
        LazyRows::View& view = it->second;
        // Made aside and moved in, so that a run that throws (out of memory) leaves nothing half made.
        std::call_once(view.made, [&] {
            RecordList records;
            records.reserve(view.rows.size());
            for (const std::uint32_t index : view.rows)
                records.push_back(recordOf(lazy->source, index));
            std::vector<const Record*> pointers;
            pointers.reserve(records.size());
            for (const Record& record : records)
                pointers.push_back(&record);
            view.records = std::move(records);
            view.pointers = std::move(pointers);
        });
        return view.pointers;
    }
    const auto it = found->shownRowsByView.find(std::string(viewID));
    return it == found->shownRowsByView.end() ? none : it->second;
}

std::vector<std::string> Catalogue::languages() const
{
    std::vector<std::string> codes;
    for (const auto& [code, language] : languages_)
        codes.push_back(code);
    return codes;
}
