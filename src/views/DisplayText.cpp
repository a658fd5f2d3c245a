#include "views/DisplayText.h"

#include <cctype>

namespace {

constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr std::string_view kWordJoiner = "\u2060";

// Units as the German texts write them after a number; longer forms before their prefixes.
constexpr std::string_view kUnits[] = {
    "°C",      "°",       "%",        "km",     "cm",      "mm",      "m²",     "mAh",     "mA",     "mg",
    "ml",      "kg",      "g",        "l",      "m",       "Meter",   "Zentimeter", "Liter", "Grad",  "Euro",
    "€",       "Volt",    "V",        "Watt",   "W",       "Sekunden", "Minuten", "Minute", "Stunden", "Stunde",
    "Tagen",   "Tage",    "Wochen",   "Monaten", "Monate", "Jahren",  "Jahre",
};

bool isAsciiLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// A letter of a word, ASCII or any byte of a multi-byte UTF-8 character (umlauts, ß).
bool isWordByte(char c)
{
    return isAsciiLetter(c) || (static_cast<unsigned char>(c) & 0x80) != 0;
}

// The length of the unit that starts at `at` and ends its word, or 0.
std::size_t unitAt(std::string_view text, std::size_t at)
{
    for (std::string_view unit : kUnits) {
        if (text.substr(at, unit.size()) != unit)
            continue;
        const std::size_t end = at + unit.size();
        // "m" of "mit" is no unit; a unit that is itself a symbol ends where it ends.
        if (end < text.size() && isWordByte(text[end]) && isWordByte(unit.back()))
            continue;
        return unit.size();
    }
    return 0;
}

} // namespace

namespace displaytext {

std::string keepTogether(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' && i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1])) && unitAt(text, i + 1) > 0) {
            out += kNoBreakSpace;
            continue;
        }
        out += c;
        const bool startsWord = i == 0 || text[i - 1] == ' ' || text[i - 1] == '\n' || text[i - 1] == '(';
        if (c == '-' && startsWord && i + 1 < text.size() && isWordByte(text[i + 1]))
            out += kWordJoiner;
    }
    return out;
}

} // namespace displaytext
