// The constant tables that the build writes from the data files hold exactly what the files say: the
// catalogue made from them answers every query as the catalogue read from the JSON text does, so the
// two cannot drift apart.
#include "Content/CatalogueTables.h"
#include "Content/DataFiles.h"
#include "Content/PictureDescriptions.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <thread>

// Written by the build from tests/fixtures/tables, as builtInCatalogueTables() from src/Content/data.
std::span<const BuiltInLanguage> fixtureCatalogueTables();

namespace {

std::string readOr(const std::filesystem::path& path, const std::string& missing)
{
    return std::filesystem::exists(path) ? testsupport::readFile(path) : missing;
}

std::vector<CatalogueSource> fixtureSources()
{
    std::vector<CatalogueSource> sources;
    for (const char* language : {"de", "xx"}) {
        const auto folder = testsupport::fixture("tables") / language;
        sources.push_back({language, readOr(folder / "groups.json", "[]"), readOr(folder / "heads.json", "[]"),
                           readOr(folder / "rows.json", "[]")});
    }
    return sources;
}

RecordList copies(const std::vector<const Record*>& rows)
{
    RecordList out;
    for (const Record* row : rows)
        out.push_back(*row);
    return out;
}

void expectSameRecord(const Record* fromTables, const Record* fromJson, const std::string& what)
{
    ASSERT_EQ(fromTables == nullptr, fromJson == nullptr) << what;
    if (fromJson) {
        EXPECT_EQ(*fromTables, *fromJson) << what;
    }
}

// Every query, compared: each view's shown rows (asked for before the whole row table is made, and
// again after), the tables, each head and group by its id, and the ids of no record.
void expectSameCatalogue(const Catalogue& fromTables, const Catalogue& fromJson)
{
    EXPECT_EQ(fromTables.languages(), fromJson.languages());
    EXPECT_EQ(fromTables.problems(), fromJson.problems());
    for (const std::string& language : fromJson.languages()) {
        SCOPED_TRACE(language);
        const Catalogue::Tables& json = *fromJson.tables(language);
        std::set<std::string> viewIDs{"", "gibtEsNicht"};
        std::set<std::string> groupIDs{"", "gibtEsNicht"};
        for (const Record& row : json.rows)
            viewIDs.insert(row.textOr("ViewID"));
        for (const Record& head : json.heads)
            viewIDs.insert(head.textOr("ViewID"));
        for (const Record& group : json.groups)
            groupIDs.insert(group.textOr("ViewGruppeID"));

        for (const std::string& id : viewIDs)
            EXPECT_EQ(copies(fromTables.shownRows(language, id)), copies(fromJson.shownRows(language, id))) << id;
        ASSERT_NE(fromTables.headTable(language), nullptr);
        EXPECT_EQ(*fromTables.headTable(language), json.heads);
        EXPECT_EQ(*fromTables.groupTable(language), json.groups);
        const Catalogue::Tables* tables = fromTables.tables(language);
        ASSERT_NE(tables, nullptr);
        EXPECT_EQ(tables->groups, json.groups);
        EXPECT_EQ(tables->heads, json.heads);
        EXPECT_EQ(tables->rows, json.rows);
        for (const std::string& id : viewIDs) {
            EXPECT_EQ(copies(fromTables.shownRows(language, id)), copies(fromJson.shownRows(language, id))) << id;
            expectSameRecord(fromTables.head(language, id), fromJson.head(language, id), "head " + id);
        }
        for (const std::string& id : groupIDs)
            expectSameRecord(fromTables.group(language, id), fromJson.group(language, id), "group " + id);
    }
    EXPECT_EQ(fromTables.tables("gibtEsNicht"), nullptr);
    EXPECT_EQ(fromTables.headTable("gibtEsNicht"), nullptr);
    EXPECT_TRUE(fromTables.shownRows("gibtEsNicht", "Kueche").empty());
}

TEST(CatalogueTables, TheBuiltInTablesHoldWhatTheDataFilesSay)
{
    const Catalogue fromTables(builtInCatalogueTables());
    const Catalogue fromJson(builtInCatalogueSources());
    ASSERT_FALSE(fromJson.tables("de")->rows.empty());
    expectSameCatalogue(fromTables, fromJson);
}

// Texts the generator must escape (quotes, backslashes, what looks like a trigraph, control bytes, a
// NUL), duplicate keys and ids, hidden rows, records and files the reader rejects or misses.
TEST(CatalogueTables, EscapedTextsRejectedRecordsAndMissingFilesComeThroughAsRead)
{
    const Catalogue fromTables(fixtureCatalogueTables());
    const Catalogue fromJson(fixtureSources());
    // The fixture holds what it is meant to hold, or the comparison would prove little.
    const auto& kitchen = fromJson.shownRows("de", "Kueche");
    ASSERT_EQ(kitchen.size(), 5u);
    EXPECT_NE(kitchen[0]->textOr("Inhalt").find("\" \\ \\\\ ?\?= ?\?/ \t\x01\x1f\x7f"), std::string::npos);
    EXPECT_EQ(kitchen[1]->textOr("Inhalt"), std::string("ein Nullzeichen \0 mitten im Text", 32));
    EXPECT_EQ(fromJson.problems().size(), 4u);
    EXPECT_TRUE(testsupport::mentions(fromJson.problems(), "xx/groups: not a JSON array of records"));
    expectSameCatalogue(fromTables, fromJson);
}

TEST(CatalogueTables, ChangedQuestionsKeepTheRevisionsAStoreCanBeBehindAndTheirTextKeys)
{
    const auto tables = fixtureCatalogueTables();
    ASSERT_EQ(tables.size(), 2u);
    std::vector<std::pair<int, std::vector<std::string>>> revisions;
    for (const BuiltInRevision& revision : tables[0].changedQuestions)
        revisions.emplace_back(revision.stand, std::vector<std::string>(revision.keys.begin(), revision.keys.end()));
    const std::vector<std::pair<int, std::vector<std::string>>> expected{
        {2, {"Kueche010", "mit \"Anführung\""}}, {3, {}}};
    EXPECT_EQ(revisions, expected);
    EXPECT_TRUE(tables[1].changedQuestions.empty()) << "no file, no revisions";
}

// The rows are made on first use from whichever thread asks first; every thread sees them whole.
TEST(CatalogueTables, ThreadsAskingForTheSameViewsAtOnceGetTheSameRows)
{
    const Catalogue fromJson(builtInCatalogueSources());
    const Catalogue fromTables(builtInCatalogueTables());
    std::vector<std::string> ids;
    for (const Record& head : fromJson.tables("de")->heads)
        ids.push_back(head.textOr("ViewID"));
    std::vector<std::vector<RecordList>> seen(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            for (const std::string& id : ids)
                seen[t].push_back(copies(fromTables.shownRows("de", id)));
            seen[t].push_back(fromTables.tables("de")->rows);
        });
    for (std::thread& thread : threads)
        thread.join();
    std::vector<RecordList> expected;
    for (const std::string& id : ids)
        expected.push_back(copies(fromJson.shownRows("de", id)));
    expected.push_back(fromJson.tables("de")->rows);
    for (const auto& one : seen)
        EXPECT_EQ(one, expected);
}

using Descriptions = std::vector<std::pair<std::string, std::string>>;

TEST(CatalogueTables, PictureDescriptionsAreTheTextsOfTheirFileInItsOrder)
{
    const auto file = builtInDataFile("de", "bildbeschreibungen");
    ASSERT_TRUE(file);
    const auto document = nlohmann::ordered_json::parse(*file);
    Descriptions inFile;
    for (const auto& [picture, text] : document.items())
        inFile.emplace_back(picture, text.get<std::string>());
    ASSERT_FALSE(inFile.empty());
    EXPECT_EQ(PictureDescriptions::all("de"), inFile);

    Descriptions fixture;
    for (const BuiltInDescription& description : fixtureCatalogueTables()[0].pictureDescriptions)
        fixture.emplace_back(description.picture, description.text);
    EXPECT_EQ(fixture, (Descriptions{{"Zweiter", "mit \"Anführung\" und \\"}, {"Erster", "a\nb"}}));
    EXPECT_TRUE(fixtureCatalogueTables()[1].pictureDescriptions.empty());
}

} // namespace
