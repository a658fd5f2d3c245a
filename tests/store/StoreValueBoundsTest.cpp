// Stored values beyond what the app ever writes are damage: refused whole, in time linear in the
// text, like any other wrong form.
#include "store/StoreValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string recordWithFields(std::size_t count)
{
    std::string json = "{";
    for (std::size_t i = 0; i < count; ++i)
        json += (i ? ",\"f" : "\"f") + std::to_string(i) + "\":\"x\"";
    return json + "}";
}

std::string listOf(std::size_t count, const std::string& element)
{
    std::string json = "[";
    for (std::size_t i = 0; i < count; ++i)
        json += (i ? "," : "") + element;
    return json + "]";
}

} // namespace

TEST(StoreValueBounds, UpToTheBoundsEverythingIsKept)
{
    const std::string at[] = {
        recordWithFields(storevalue::kMaxRecordFields),
        listOf(storevalue::kMaxListEntries, "{\"ViewID\":\"Bad\"}"),
        listOf(storevalue::kMaxListEntries, recordWithFields(storevalue::kMaxRecordFields)),
        // Commas and brackets inside texts are no members.
        "{\"Notiz\":\"" + std::string(5000, ',') + "{[\\\"]}\"}",
        "\"" + std::string(100000, ',') + "\"",
    };
    for (const std::string& json : at) {
        const auto decoded = storevalue::decode(json);
        ASSERT_TRUE(decoded.has_value()) << json.substr(0, 80);
        EXPECT_EQ(storevalue::encode(*decoded), json) << json.substr(0, 80);
    }
}

TEST(StoreValueBounds, BeyondTheBoundsTheValueIsDamaged)
{
    const struct {
        const char* name;
        std::string json;
    } cases[] = {
        {"a record with one field too many", recordWithFields(storevalue::kMaxRecordFields + 1)},
        {"a list with one entry too many", listOf(storevalue::kMaxListEntries + 1, "{}")},
        {"a record in a list with one field too many",
         listOf(3, recordWithFields(storevalue::kMaxRecordFields + 1))},
        {"100 000 fields", recordWithFields(100000)},
        {"a million screens", listOf(1000000, "{\"ViewID\":\"Bad\"}")},
        {"nesting that would exhaust a recursive parser", std::string(100000, '[') + std::string(100000, ']')},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(storevalue::decode(c.json).has_value()) << c.name;
}
