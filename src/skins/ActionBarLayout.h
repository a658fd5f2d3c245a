// ActionBarLayout: where the action bar's parts go, as plain arithmetic on sizes.
//
// The bar has a navigation area at the left, an action area at the right, a title between them
// (either the title text or custom title content), a background picture that reaches below the bar
// as its shadow, and a face fill. Everything here is a pure function of its inputs, in layout units
// at 320 dpi; the QML bar only measures its parts, calls these and places what they return.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace skins {

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// The fixed values of one action-bar skin. The phone and tablet skins differ only in contentHeight.
struct ActionBarSkin {
    double contentHeight = 86;   // least height of the content row
    double borderSize = 2;       // band at the top and bottom that the face fill leaves free
    double shadowHeight = 6;     // how far the background picture reaches below the bar
    double titleInset = 26;      // left and right inset of the title row
    double gradientTop = 0;      // face gradient stops, of 255
    double gradientChrome = 80;

    static ActionBarSkin ActionBarIOS7();
    static ActionBarSkin ActionBarIOS7_Tablet();
    // "ActionBarIOS7_Tablet" gives the tablet skin; any other name the phone skin.
    static ActionBarSkin named(std::string_view name);
};

// Which areas have content, read from the bar's state name.
struct Presence {
    bool navigation = false;   // the name contains "Navigation"
    bool action = false;       // "Action"
    bool titleContent = false; // "titleContent"
    static Presence fromState(std::string_view state);
};

enum class TitleAlign { Left, Center, Right };
// "left" and "right" by name; anything else centres, as the bar does by default.
TitleAlign titleAlignFromName(std::string_view name);

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct Insets {
    double left = 0, right = 0, top = 0, bottom = 0;
};

// What the bar knows before it lays out: its own insets, the preferred sizes of its parts and the
// title insets (the title row's own left and right insets).
struct ActionBarInput {
    Presence presence;
    TitleAlign align = TitleAlign::Center;
    Insets bar;
    double titleLeftInset = 0, titleRightInset = 0;
    Size navigation;    // preferred size of the navigation area
    Size action;        // preferred size of the action area
    Size titleContent;  // preferred size of the title area with custom content, insets included
    Size titleText;     // preferred size of the full title text
};

struct ActionBarLayout {
    Rect background;
    Rect face;
    Rect navigation;
    bool navigationShown = false;
    Rect action;
    bool actionShown = false;
    Rect titleArea;
    bool titleAreaShown = false;
    Rect titleBox;
    bool titleShown = false;
};

// The bar's preferred size.
Size measureActionBar(const ActionBarSkin& skin, const ActionBarInput& in);
// The parts for a bar of width × height.
ActionBarLayout layoutActionBar(const ActionBarSkin& skin, const ActionBarInput& in, double width, double height);

// The title text inside its box: the title field vertically centred, its shadow one unit below.
struct TitleTextLayout {
    Rect field;
    Rect shadow;
};
TitleTextLayout layoutTitleText(double boxWidth, double boxHeight, double textHeight);

// The width a text takes in the title's font.
using TextWidth = std::function<double(std::string_view)>;
// The longest start of text that fits width with an ellipsis after it, or text itself when it fits
// whole; "" when not even the ellipsis fits. Always cut from the full text, so a wider box gives the
// whole title back. Cuts fall between characters, never inside a UTF-8 sequence, and spaces before
// the ellipsis are dropped.
std::string cutToFit(const std::string& text, double width, const TextWidth& measure);

} // namespace skins
