#include "store/Record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Record, AbsentFieldIsNotEmptyField)
{
    const Record record{{"ZurueckButton", ""}};
    const Record none;

    EXPECT_TRUE(record.has("ZurueckButton"));
    EXPECT_TRUE(record.is("ZurueckButton", ""));
    EXPECT_FALSE(none.has("ZurueckButton"));
    EXPECT_FALSE(none.is("ZurueckButton", ""));
    EXPECT_FALSE(none.is("ZurueckButton", "x"));
    EXPECT_EQ(none.text("ZurueckButton"), nullptr);
    EXPECT_NE(record, none);
}

TEST(Record, KeepsFieldOrderAndReplacesInPlace)
{
    Record record{{"b", "1"}, {"a", "2"}};
    record.setText("c", "3");
    record.setText("b", "4");

    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record.fields()[0].name, "b");
    EXPECT_EQ(record.fields()[0].text, "4");
    EXPECT_EQ(record.fields()[1].name, "a");
    EXPECT_EQ(record.fields()[2].name, "c");

    record.remove("a");
    EXPECT_FALSE(record.has("a"));
    EXPECT_EQ(record.size(), 2u);
}

TEST(Record, CopiesShareNothing)
{
    const Record original{{"Zeile", "010"}};
    Record copy = original;
    copy.setText("Zeile", "990");
    EXPECT_TRUE(original.is("Zeile", "010"));
}

TEST(Record, NumbersRoundTripThroughTheirText)
{
    const double values[] = {0, 1, -1, 35, 1.5, 0.1, 123456.789, 1e-7, 9007199254740992.0, -2.5e300};
    for (const double value : values) {
        Record record;
        record.setNumber("n", value);
        ASSERT_TRUE(record.number("n").has_value()) << value;
        EXPECT_EQ(*record.number("n"), value);
    }
}

TEST(Record, NumberFieldsAnswerTextAndTextFieldsNoNumber)
{
    Record record;
    record.setNumber("ZeilenHoehe", 35);
    record.setNumber("checkboxScale", 1.5);
    record.setText("listenLaenge", "7");

    EXPECT_TRUE(record.is("ZeilenHoehe", "35"));
    EXPECT_TRUE(record.is("checkboxScale", "1.5"));
    EXPECT_FALSE(record.number("listenLaenge").has_value());
    EXPECT_FALSE(record.number("absent").has_value());
}

TEST(Record, NonFiniteNumbersAreStoredAsZero)
{
    Record record;
    record.setNumber("a", std::numeric_limits<double>::quiet_NaN());
    record.setNumber("b", std::numeric_limits<double>::infinity());
    record.setNumber("c", -0.0);
    EXPECT_EQ(*record.number("a"), 0);
    EXPECT_EQ(*record.number("b"), 0);
    EXPECT_TRUE(record.is("c", "0"));
}
