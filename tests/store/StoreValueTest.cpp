#include "store/StoreValue.h"

#include <gtest/gtest.h>

namespace {

Record statusRecord()
{
    Record status;
    status.setNumber("verticalScrollPosition", 1234.5);
    status.setText("suchText", "Küche \"groß\" 😀");
    status.setNumber("listenLaenge", 7);
    return status;
}

} // namespace

TEST(StoreValue, EveryFormRoundTrips)
{
    const StoreValue values[] = {
        std::string(),
        std::string("1"),
        std::string("Ä Ö Ü ä ö ü ß – „Zitat“ 👶🏽"),
        std::string("line\nbreak\ttab\\ \"quote\" '; DROP TABLE entries; --"),
        true,
        false,
        Record{},
        statusRecord(),
        RecordList{},
        RecordList{Record{{"ViewID", "Bad"}, {"ZurueckButton", ""}}, Record{{"ViewID", "Küche"}}, statusRecord()},
    };
    for (const StoreValue& value : values) {
        const std::string json = storevalue::encode(value);
        const auto decoded = storevalue::decode(json);
        ASSERT_TRUE(decoded.has_value()) << json;
        EXPECT_EQ(*decoded, value) << json;
    }
}

TEST(StoreValue, IntegersAreWrittenWithoutFraction)
{
    Record record;
    record.setNumber("listenLaenge", 7);
    EXPECT_EQ(storevalue::encode(record), R"({"listenLaenge":7})");
}

TEST(StoreValue, TextThatIsNoValueFormDecodesToNothing)
{
    const char* invalid[] = {
        "",                       // empty
        "not json",               // garbage
        "{\"a\":",                // truncated
        "1",                      // a bare number
        "null",                   // null
        "{\"a\":true}",           // a record field that is neither text nor number
        "{\"a\":{\"b\":\"c\"}}",  // a nested record
        "[\"text\"]",             // a list of texts
        "[{\"a\":\"b\"}, 3]",     // a list with one element that is no record
        "\"unterminated",
    };
    for (const char* text : invalid)
        EXPECT_FALSE(storevalue::decode(text).has_value()) << text;
}

TEST(StoreValue, TextFormIsNeverATickState)
{
    const StoreValue notTexts[] = {true, false, Record{}, Record{{"a", "1"}}, RecordList{}, RecordList{Record{}}};
    for (const StoreValue& value : notTexts) {
        const std::string text = storevalue::textForm(value);
        EXPECT_NE(text, "1");
        EXPECT_NE(text, "0");
    }
    EXPECT_EQ(storevalue::textForm(std::string("1")), "1");
}

TEST(StoreValue, InvalidUtf8IsReplacedNotThrown)
{
    const std::string broken = "ab\xff\xfe";
    const auto decoded = storevalue::decode(storevalue::encode(broken));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(std::holds_alternative<std::string>(*decoded));
}
