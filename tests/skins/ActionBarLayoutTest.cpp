// The action bar's layout: measuring, where each part goes, where the title box lies for each
// alignment and overlap, and how the title text is cut.
#include "skins/ActionBarLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace skins;

constexpr double kInset = 26; // the title row's own left and right insets

struct BarCase {
    const char* name;
    double width;
    Size navigation;
    Size action;
    double titleWidth;
    TitleAlign align = TitleAlign::Center;
    const char* state = "NavigationAction";
    Insets bar = {};
    // What the title box must be; shown false means neither title text nor title area is shown.
    bool shown = true;
    double x = 0, w = 0;
};

// A bar in the given state with the title row's insets and a title 100 wide unless told otherwise.
ActionBarInput barInput(const char* state, Insets bar, Size navigation, Size action, double titleWidth = 100)
{
    ActionBarInput in;
    in.presence = Presence::fromState(state);
    in.bar = bar;
    in.titleLeftInset = in.titleRightInset = kInset;
    in.navigation = navigation;
    in.action = action;
    in.titleText = {titleWidth, 48};
    return in;
}

ActionBarInput input(const BarCase& c)
{
    ActionBarInput in = barInput(c.state, c.bar, c.navigation, c.action, c.titleWidth);
    in.align = c.align;
    return in;
}

void PrintTo(const BarCase& c, std::ostream* os)
{
    *os << c.name;
}

class TitleBox : public ::testing::TestWithParam<BarCase> {};

TEST_P(TitleBox, LiesWhereItMay)
{
    const BarCase& c = GetParam();
    const ActionBarSkin skin = ActionBarSkin::ActionBarIOS7();
    const ActionBarLayout layout = layoutActionBar(skin, input(c), c.width, 86);
    EXPECT_EQ(layout.titleShown, c.shown);
    EXPECT_FALSE(layout.titleAreaShown);
    if (!c.shown)
        return;
    EXPECT_DOUBLE_EQ(layout.titleBox.x, c.x);
    EXPECT_DOUBLE_EQ(layout.titleBox.width, c.w);
    EXPECT_DOUBLE_EQ(layout.titleBox.y, c.bar.top);
    EXPECT_DOUBLE_EQ(layout.titleBox.height, 86 - c.bar.top - c.bar.bottom);
}

// A phone bar 720 wide; a back button is 64 wide, each action button 64.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TitleBox,
    ::testing::Values(
        // Centred on the whole bar even though the areas beside it differ in width.
        BarCase{"CentredTitleThatFitsIgnoresUnevenAreas", 720, {64, 64}, {192, 64}, 200, TitleAlign::Center,
                "NavigationAction", {}, true, 260, 200},
        BarCase{"HalfUnitRoundsUp", 720, {64, 64}, {64, 64}, 201, TitleAlign::Center, "NavigationAction", {}, true,
                260, 201},
        BarCase{"OverlapLeftOnlyIsPushedRight", 720, {300, 64}, {0, 0}, 300, TitleAlign::Center, "Navigation", {},
                true, 326, 300},
        BarCase{"OverlapLeftPushedThenShortened", 720, {300, 64}, {64, 64}, 340, TitleAlign::Center,
                "NavigationAction", {}, true, 326, 304},
        BarCase{"OverlapRightOnlyIsPushedLeft", 720, {64, 64}, {300, 64}, 300, TitleAlign::Center,
                "NavigationAction", {}, true, 94, 300},
        BarCase{"OverlapRightStopsAtTheNavigationAreaThenShortens", 720, {64, 64}, {300, 64}, 360,
                TitleAlign::Center, "NavigationAction", {}, true, 90, 304},
        BarCase{"OverlapBothFillsBetweenTheAreas", 720, {200, 64}, {200, 64}, 400, TitleAlign::Center,
                "NavigationAction", {}, true, 226, 268},
        // The bar's own insets count too: a title never runs under the back button.
        BarCase{"OverlapBothKeepsClearOfTheBarInsets", 720, {200, 64}, {200, 64}, 400, TitleAlign::Center,
                "NavigationAction", {8, 8, 0, 0}, true, 234, 252},
        BarCase{"OverlapLeftKeepsClearOfTheBarInset", 720, {300, 64}, {0, 0}, 300, TitleAlign::Center,
                "Navigation", {8, 8, 0, 0}, true, 334, 300},
        BarCase{"FreeWidthNoMoreThanTheInsetsGivesAnEmptyBox", 720, {300, 64}, {368, 64}, 200,
                TitleAlign::Center, "NavigationAction", {}, true, 0, 0},
        BarCase{"NoFreeWidthHidesTheTitle", 720, {360, 64}, {360, 64}, 200, TitleAlign::Center,
                "NavigationAction", {}, false},
        BarCase{"LeftAlignedLongTitleFillsTheFreeWidth", 720, {64, 64}, {128, 64}, 1000, TitleAlign::Left,
                "NavigationAction", {}, true, 90, 476},
        BarCase{"RightAlignedLongTitleFillsTheFreeWidth", 720, {64, 64}, {128, 64}, 1000, TitleAlign::Right,
                "NavigationAction", {}, true, 90, 476},
        BarCase{"LeftAlignedShortTitleStillTakesTheFreeWidth", 720, {64, 64}, {128, 64}, 50, TitleAlign::Left,
                "NavigationAction", {}, true, 90, 476},
        // Areas the state does not name take no room, whatever their content measures.
        BarCase{"AbsentAreasTakeNoRoom", 720, {300, 64}, {300, 64}, 1000, TitleAlign::Left, "", {}, true, 26,
                668}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ActionBarLayout, PartsOfAPhoneAndATabletBar)
{
    for (const auto& [skin, height] :
         {std::pair{ActionBarSkin::ActionBarIOS7(), 86.0}, std::pair{ActionBarSkin::ActionBarIOS7_Tablet(), 129.0}}) {
        const ActionBarInput in = barInput("NavigationAction", {8, 8, 0, 0}, {64, 64}, {128, 64});
        const Size measured = measureActionBar(skin, in);
        EXPECT_EQ(measured, (Size{8 + 64 + 26 + 100 + 26 + 128 + 8, height}));

        const ActionBarLayout layout = layoutActionBar(skin, in, 720, measured.height);
        EXPECT_EQ(layout.background, (Rect{0, 0, 720, height + 6})); // reaches 6 below the bar
        EXPECT_EQ(layout.face, (Rect{0, 2, 720, height - 4}));
        EXPECT_EQ(layout.navigation, (Rect{8, 0, 64, height}));
        EXPECT_EQ(layout.action, (Rect{720 - 128 - 8, 0, 128, height}));
        EXPECT_TRUE(layout.navigationShown && layout.actionShown);
    }
}

TEST(ActionBarLayout, MeasuredHeightIsTheTallestPartPlusTheBarInsets)
{
    ActionBarInput in = barInput("NavigationAction", {}, {64, 64}, {64, 100});
    EXPECT_EQ(measureActionBar(ActionBarSkin::ActionBarIOS7(), in).height, 100);
    in.bar = {0, 0, 5, 7};
    EXPECT_EQ(measureActionBar(ActionBarSkin::ActionBarIOS7(), in).height, 112);
    EXPECT_EQ(measureActionBar(ActionBarSkin::ActionBarIOS7_Tablet(), in).height, 141);
}

TEST(ActionBarLayout, ASquashedBarKeepsItsRowHeightAtZero)
{
    const ActionBarInput in = barInput("Navigation", {0, 0, 10, 10}, {64, 64}, {});
    const ActionBarLayout layout = layoutActionBar(ActionBarSkin::ActionBarIOS7(), in, 720, 12);
    EXPECT_EQ(layout.navigation.height, 0);
    EXPECT_EQ(layout.face.height, 8);
}

TEST(ActionBarLayout, CustomTitleContentTakesTheFreeWidthInsteadOfTheTitle)
{
    ActionBarInput in = barInput("titleContentNavigationAction", {8, 8, 4, 4}, {64, 64}, {128, 64});
    in.titleContent = {300, 120};
    EXPECT_EQ(measureActionBar(ActionBarSkin::ActionBarIOS7(), in), (Size{8 + 64 + 300 + 128 + 8, 128}));

    const ActionBarLayout layout = layoutActionBar(ActionBarSkin::ActionBarIOS7(), in, 720, 94);
    EXPECT_FALSE(layout.titleShown);
    EXPECT_TRUE(layout.titleAreaShown);
    EXPECT_EQ(layout.titleArea, (Rect{72, 4, 720 - 8 - 64 - 128 - 8, 86}));

    in.navigation.width = in.action.width = 400;
    const ActionBarLayout crowded = layoutActionBar(ActionBarSkin::ActionBarIOS7(), in, 720, 94);
    EXPECT_FALSE(crowded.titleShown);
    EXPECT_FALSE(crowded.titleAreaShown);
}

TEST(ActionBarLayout, StateNamesAndAlignmentNames)
{
    const Presence all = Presence::fromState("titleContentNavigationAction");
    EXPECT_TRUE(all.navigation && all.action && all.titleContent);
    const Presence none = Presence::fromState("normal");
    EXPECT_FALSE(none.navigation || none.action || none.titleContent);
    EXPECT_EQ(titleAlignFromName("left"), TitleAlign::Left);
    EXPECT_EQ(titleAlignFromName("right"), TitleAlign::Right);
    EXPECT_EQ(titleAlignFromName("center"), TitleAlign::Center);
    EXPECT_EQ(titleAlignFromName("Mitte"), TitleAlign::Center);
    EXPECT_EQ(ActionBarSkin::named("ActionBarIOS7_Tablet").contentHeight, 129);
    EXPECT_EQ(ActionBarSkin::named("ActionBarIOS7").contentHeight, 86);
}

TEST(ActionBarLayout, TitleFieldIsCentredInItsBoxWithTheShadowOneBelow)
{
    const TitleTextLayout text = layoutTitleText(300, 86, 47);
    EXPECT_EQ(text.field, (Rect{0, 19.5, 300, 47}));
    EXPECT_EQ(text.shadow, (Rect{0, 20.5, 300, 47}));
}

// Ten units a character, counted in characters, not bytes.
double tenPerCharacter(std::string_view text)
{
    double width = 0;
    for (unsigned char c : text)
        width += (c & 0xC0) != 0x80 ? 10 : 0;
    return width;
}

struct CutCase {
    const char* name;
    const char* text;
    double width;
    const char* shown;
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

class TitleCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(TitleCut, FromTheFullTitle)
{
    const CutCase& c = GetParam();
    EXPECT_EQ(cutToFit(c.text, c.width, tenPerCharacter), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, TitleCut,
    ::testing::Values(CutCase{"FitsWhole", "Giftpflanzen", 120, "Giftpflanzen"},
                      CutCase{"CutWithEllipsis", "Giftpflanzen", 65, "Giftp\u2026"},
                      CutCase{"NeverInsideAnUmlaut", "Küchenschränke", 45, "Küc\u2026"},
                      CutCase{"NoSpaceBeforeTheEllipsis", "Ab cd", 40, "Ab\u2026"},
                      CutCase{"OnlyTheEllipsis", "Giftpflanzen", 12, "\u2026"},
                      CutCase{"NothingWhenNotEvenTheEllipsisFits", "Giftpflanzen", 5, ""},
                      CutCase{"EmptyTitle", "", 0, ""}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
