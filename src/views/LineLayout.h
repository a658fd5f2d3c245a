// LineLayout: the sizes that fit a screen's lines to the screen they are shown on, as plain rules:
// a picture's size, the width of the reading column, the height of a notes area. The QML binds to
// them once per line, in the same layout pass that places the line.
#pragma once

namespace linelayout {

struct Size {
    double width = 0;
    double height = 0;
};

// A picture's share of the visible list height at most, so that no picture fills a screen.
inline constexpr double kPictureHeightShare = 0.45;
// Characters of body text per line at most, where the screen is wider than that.
inline constexpr double kReadingCharacters = 75;
// A notes area grows with its text up to this share of the visible list height, then scrolls.
inline constexpr double kNotesHeightShare = 0.8;

// The picture over the available width at its aspect (height over width), shrunk to the height
// limit keeping its aspect; the caller centres a narrower picture. Zero for an unknown aspect.
Size pictureSize(double availableWidth, double visibleListHeight, double aspect);

// The width of the column the lines stand in: the screen's width, or on a wider screen the reading
// measure of kReadingCharacters plus the line's own paddings (leftPadding + rightPadding).
double readingColumnWidth(double screenWidth, double averageCharWidth, double paddings);

// A notes area: its least height, grown to hold its text, up to most of the visible list height.
double notesAreaHeight(double leastHeight, double textHeight, double visibleListHeight);

} // namespace linelayout
