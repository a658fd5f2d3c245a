#include "Content/Catalogue.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

RecordList parseTable(const std::string& json, const std::string& where, std::vector<std::string>& problems)
{
    RecordList records;
    const Json parsed = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_array()) {
        problems.push_back(where + ": not a JSON array of records");
        return records;
    }
    for (std::size_t index = 0; index < parsed.size(); ++index) {
        const Json& object = parsed[index];
        if (!object.is_object()) {
            problems.push_back(where + "[" + std::to_string(index) + "]: not an object");
            continue;
        }
        Record record;
        for (const auto& [name, value] : object.items()) {
            if (value.is_string())
                record.setText(name, value.get<std::string>());
            else
                problems.push_back(where + "[" + std::to_string(index) + "]." + name + ": not a text");
        }
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace

Catalogue::Catalogue(const std::vector<CatalogueSource>& sources)
{
    for (const CatalogueSource& source : sources) {
        Language& language = languages_[source.language];
        language.tables.groups = parseTable(source.groupsJson, source.language + "/groups", problems_);
        language.tables.heads = parseTable(source.headsJson, source.language + "/heads", problems_);
        language.tables.rows = parseTable(source.rowsJson, source.language + "/rows", problems_);

        // Later records overwrite earlier ones: the last match wins, as in a front-to-back scan.
        for (const Record& group : language.tables.groups)
            if (const std::string* id = group.text("ViewGruppeID"))
                language.groupByID[*id] = &group;
        for (const Record& head : language.tables.heads)
            if (const std::string* id = head.text("ViewID"))
                language.headByID[*id] = &head;
        for (const Record& row : language.tables.rows) {
            const std::string* view = row.text("ViewID");
            if (view && !row.is("Inhalt", ""))
                language.shownRowsByView[*view].push_back(&row);
        }
    }
}

const Catalogue& Catalogue::builtIn()
{
    static const Catalogue catalogue(builtInCatalogueSources());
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
    return found ? &found->tables : nullptr;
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
