// SpinnerListContainerLayout: the frame around a spinning selection list, as plain arithmetic.
//
// Bottom first: a background picture, the list, an inner shadow picture and the band that marks the
// selected line; the list shows only inside its area. The band's height follows the device class
// through the Design record. Layout units at 320 dpi.
#pragma once

#include "store/Record.h"
#include "skins/ActionBarLayout.h"

namespace skins {

struct SpinnerListContainerSkin {
    static constexpr double kBorder = 4;        // bt: the frame's border thickness
    static constexpr double kLeastWidth = 30;
    static constexpr double kBandUnit = 70;     // band height per NavigationButtonScale

    double bandHeight = kBandUnit; // sh

    // The band of the Design record's NavigationButtonScale: 70 on phones, 105 on tablets. A record
    // without the scale (no device class stored yet) gives the phone band rather than none.
    static SpinnerListContainerSkin forDesign(const Record& design);

    // Neither the frame nor its list can be shorter than the band with two borders on each side.
    double leastHeight() const { return bandHeight + 4 * kBorder; }
};

struct SpinnerListContainerLayout {
    double height = 0; // Hu: the height laid out, never below the least height
    Rect content;
    Rect background;
    Rect shadow;
    Rect band;
};

// The preferred size for a list of the given preferred size.
Size measureSpinnerListContainer(const SpinnerListContainerSkin& skin, Size content);
SpinnerListContainerLayout layoutSpinnerListContainer(const SpinnerListContainerSkin& skin, double width,
                                                      double height);

} // namespace skins
