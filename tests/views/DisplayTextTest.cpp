// Labels must not part a number from its unit or a leading hyphen from its word at a line end.
#include "views/DisplayText.h"

#include <gtest/gtest.h>

namespace {

const std::string nbsp = "\u00A0";
const std::string joiner = "\u2060";

struct Case {
    const char* text;
    std::string expected;
};

TEST(DisplayText, KeepsNumbersWithUnitsAndHyphensWithWords)
{
    const Case cases[] = {
        {"mindestens 1,50 m hoch", "mindestens 1,50" + nbsp + "m hoch"},
        {"zwischen 36 bis 38 °C)?", "zwischen 36 bis 38" + nbsp + "°C)?"},
        {"höchstens 4 cm breit, besser 1,5 m?", "höchstens 4" + nbsp + "cm breit, besser 1,5" + nbsp + "m?"},
        {"etwa 10 Minuten lang", "etwa 10" + nbsp + "Minuten lang"},
        {"unter 18 Monaten", "unter 18" + nbsp + "Monaten"},
        {"50 % weniger", "50" + nbsp + "% weniger"},
        {"Wund- und -salben", "Wund- und -" + joiner + "salben"},
        {"(-sprays)", "(-" + joiner + "sprays)"},
        // Left alone: a number before a word that only starts like a unit, a street number, a dash
        // between words, a minus before a digit and a text without either.
        {"3 mit Deckel", "3 mit Deckel"},
        {"Musterstraße 1\n12345 Musterstadt", "Musterstraße 1\n12345 Musterstadt"},
        {"Kinder - auch Babys", "Kinder - auch Babys"},
        {"bei -5 Grad", "bei -5" + nbsp + "Grad"},
        {"Ist alles sicher?", "Ist alles sicher?"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(displaytext::keepTogether(c.text), c.expected) << c.text;
}

} // namespace
