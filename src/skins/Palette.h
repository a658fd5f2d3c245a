// Palette: every colour the app draws, in its light and its dark appearance, and which of them are
// drawn on which, so their contrast can be checked. The frame hands the chosen column to Theme.qml;
// the skins' pictures and icons, drawn in fixed colours, are recoloured from the same table.
#pragma once

#include <string_view>
#include <vector>

namespace palette {

struct Colour {
    std::string_view name;
    std::string_view light; // #rrggbb or #aarrggbb, as QML reads it
    std::string_view dark;
    // A colour of the skins' pictures or icons: each drawn `light` in the files named by `pictures`
    // (a file name's start, or empty for every file) is drawn `dark` in the dark appearance.
    std::string_view pictures = {};
    bool inPictures = false;
};

// Text needs 4.5:1, large text (at least 24 px, or bold 19 px, at the reading size) and icons 3:1.
enum class Use { Text, LargeText, Icon };

struct Pair {
    std::string_view foreground;
    std::string_view background;
    Use use;
};

const std::vector<Colour>& colours();
// Every text or icon colour on every face it is drawn on.
const std::vector<Pair>& contrastPairs();
// The colour's value in the appearance; empty for an unknown name.
std::string_view value(std::string_view name, bool dark);

} // namespace palette
