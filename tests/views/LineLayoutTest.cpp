// The sizes that fit lines to the screen: pictures never fill a screen, wide screens get a reading
// column, notes areas grow with their text.
#include "views/LineLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(LineLayout, PictureKeepsItsAspectUnderTheHeightLimit)
{
    struct Case {
        const char* name;
        double width, visibleHeight, aspect;
        double expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        // A phone: the 640 × 400 room pictures fit under 45 % of the list and span the line.
        {"phone", 690, 1075, 0.625, 690, 431.25},
        // The landscape tablet: the full-width picture would be 1172 high; it is cut to 45 % of 1550.
        {"landscape", 1875, 1550, 0.625, 1116, 697.5},
        // A tall plant picture on a phone is limited by the height, and narrower than the line.
        {"tall", 690, 1075, 1.2, 403.125, 483.75},
        // Without a known height limit the width decides; without an aspect nothing is drawn.
        {"no limit", 690, 0, 0.625, 690, 431.25},
        {"no aspect", 690, 1075, 0, 0, 0},
        {"no width", 0, 1075, 0.625, 0, 0},
    };
    for (const Case& c : cases) {
        const linelayout::Size size = linelayout::pictureSize(c.width, c.visibleHeight, c.aspect);
        EXPECT_DOUBLE_EQ(size.width, c.expectedWidth) << c.name;
        EXPECT_DOUBLE_EQ(size.height, c.expectedHeight) << c.name;
        if (c.aspect > 0 && c.width > 0) {
            EXPECT_NEAR(size.height / size.width, c.aspect, 1e-9) << c.name;
        }
    }
}

TEST(LineLayout, ReadingColumnOnlyWhereTheScreenIsWider)
{
    // Phone and narrow phone: the screen's width. A landscape tablet: 75 characters plus paddings.
    EXPECT_EQ(linelayout::readingColumnWidth(720, 17.5, 30), 720);
    EXPECT_EQ(linelayout::readingColumnWidth(2482, 25, 30), 1905);
    EXPECT_EQ(linelayout::readingColumnWidth(1862, 25, 30), 1862);
    EXPECT_EQ(linelayout::readingColumnWidth(2482, 0, 30), 2482);
}

TEST(LineLayout, NotesAreaGrowsWithItsTextUpToMostOfTheList)
{
    EXPECT_EQ(linelayout::notesAreaHeight(210, 80, 1075), 210);  // short text: the least height
    EXPECT_EQ(linelayout::notesAreaHeight(210, 500, 1075), 500); // grows with the text
    EXPECT_EQ(linelayout::notesAreaHeight(210, 5000, 1075), 860); // then scrolls inside
    EXPECT_EQ(linelayout::notesAreaHeight(300, 5000, 200), 300);  // never below the least height
}

} // namespace
