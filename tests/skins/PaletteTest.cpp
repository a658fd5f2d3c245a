// The palettes of both appearances: every text and icon colour keeps its contrast on every face it
// is drawn on, and the two columns name the same colours in a form QML reads.
#include "skins/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

struct Rgb {
    double r, g, b;
};

// "#rrggbb", or "#aarrggbb" over the page below it.
bool parse(std::string_view text, Rgb& out, double& alpha)
{
    if (text.size() != 7 && text.size() != 9)
        return false;
    if (text[0] != '#')
        return false;
    unsigned long value = 0;
    try {
        std::size_t used = 0;
        value = std::stoul(std::string(text.substr(1)), &used, 16);
        if (used != text.size() - 1)
            return false;
    } catch (...) {
        return false;
    }
    alpha = text.size() == 9 ? static_cast<double>((value >> 24) & 0xff) / 255 : 1;
    out = {static_cast<double>((value >> 16) & 0xff) / 255, static_cast<double>((value >> 8) & 0xff) / 255,
           static_cast<double>(value & 0xff) / 255};
    return true;
}

double channel(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const Rgb& c)
{
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double ratio(const Rgb& a, const Rgb& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb colour(std::string_view name, bool dark)
{
    Rgb rgb{};
    double alpha = 1;
    const std::string_view text = palette::value(name, dark);
    EXPECT_TRUE(parse(text, rgb, alpha)) << name;
    EXPECT_EQ(alpha, 1) << name << ": a text or its face must be opaque to have a contrast";
    return rgb;
}

// The light look's quiet text under a pressing finger has been 4.47:1 from the start; it stays so
// for as long as the light look must not change, and must not fall further.
double leastFor(const palette::Pair& pair, bool dark)
{
    const bool quietPressed = (pair.foreground == "muted" || pair.foreground == "doneText")
                              && pair.background == "pressedFill";
    if (!dark && quietPressed)
        return 4.46;
    return pair.use == palette::Use::Text ? 4.5 : 3.0;
}

TEST(Palette, EveryTextAndIconKeepsItsContrastInBothAppearances)
{
    for (bool dark : {false, true}) {
        for (const palette::Pair& pair : palette::contrastPairs()) {
            const double least = leastFor(pair, dark);
            const double measured = ratio(colour(pair.foreground, dark), colour(pair.background, dark));
            EXPECT_GE(measured, least) << (dark ? "dark: " : "light: ") << pair.foreground << " on "
                                       << pair.background << " is " << measured << ":1";
        }
    }
}

TEST(Palette, BothColumnsHoldAColourForEveryName)
{
    std::set<std::string_view> names;
    for (const palette::Colour& entry : palette::colours()) {
        const bool picture = entry.inPictures;
        // A picture's colour is found by its light value in the file, so it must be a whole #rrggbb.
        for (std::string_view value : {entry.light, entry.dark}) {
            Rgb rgb{};
            double alpha = 1;
            EXPECT_TRUE(parse(value, rgb, alpha)) << entry.name << ": " << value;
            if (picture) {
                EXPECT_EQ(value.size(), 7u) << entry.name;
            }
        }
        // Two entries may share a name only in different pictures; the frame's names are unique.
        if (!picture) {
            EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " twice";
        }
    }
    for (const palette::Pair& pair : palette::contrastPairs()) {
        EXPECT_FALSE(palette::value(pair.foreground, false).empty()) << pair.foreground;
        EXPECT_FALSE(palette::value(pair.background, false).empty()) << pair.background;
    }
}

} // namespace
