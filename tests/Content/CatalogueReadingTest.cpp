// Reading a row table: what a malformed table yields and what the catalogue check is told.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct ReadCase {
    const char* name;
    const char* rowsJson;
    std::size_t rows;
    std::vector<std::string> problems;
};

class TableReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TableReading, RecordsAndProblems)
{
    const ReadCase& c = GetParam();
    const Catalogue catalogue({testsupport::germanSource(c.rowsJson)});
    const auto* tables = catalogue.tables("de");
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->rows.size(), c.rows);
    EXPECT_EQ(catalogue.problems(), c.problems);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableReading,
    ::testing::Values(
        ReadCase{"Empty", "[]", 0, {}},
        ReadCase{"TwoRecords", R"([{"ViewID":"A","Zeile":"010"},{"ViewID":"B"}])", 2, {}},
        ReadCase{"NotJson", R"([{"ViewID":"A"},)", 0, {"de/rows: not a JSON array of records"}},
        ReadCase{"TopLevelObject", R"({"ViewID":"A"})", 0, {"de/rows: not a JSON array of records"}},
        ReadCase{"TopLevelText", R"("rows")", 0, {"de/rows: not a JSON array of records"}},
        ReadCase{"BadJsonAfterBadElementReportsOnlyTheTable", R"([1, {"ViewID":"A"})", 0,
                 {"de/rows: not a JSON array of records"}},
        ReadCase{"ElementsThatAreNoRecords", R"([1, [{"ViewID":"A"}], {"ViewID":"B"}, null])", 1,
                 {"de/rows[0]: not an object", "de/rows[1]: not an object", "de/rows[3]: not an object"}},
        ReadCase{"FieldsThatAreNoTexts", R"([{"ViewID":"A","Zeile":10,"Typ_CB":{"x":"1"},"Typ_Text":["x"],"Inhalt":"ok"}])",
                 1, {"de/rows[0].Zeile: not a text", "de/rows[0].Typ_CB: not a text", "de/rows[0].Typ_Text: not a text"}}),
    [](const ::testing::TestParamInfo<ReadCase>& param) { return std::string(param.param.name); });

TEST(TableReading, FieldsKeepOrderAndADuplicateKeepsItsFirstPlaceAndLastValue)
{
    const Catalogue catalogue({testsupport::germanSource(R"([{"ViewID":"A","Inhalt":"eins","Zeile":"010","Inhalt":"zwei"}])")});
    const Record& row = catalogue.tables("de")->rows.at(0);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row.fields()[1].name, "Inhalt");
    EXPECT_EQ(row.textOr("Inhalt"), "zwei");
    EXPECT_EQ(row.fields()[2].name, "Zeile");
}

} // namespace
