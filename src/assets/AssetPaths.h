// Resource paths of the icons, skin symbols and fonts that the screens and skins use by name.
// The pictures that content rows name are found through the image registry (MetadatenHandler).
#pragma once

#include <string>
#include <string_view>

namespace assetpaths {

inline std::string icon(std::string_view name)
{
    return ":/assets/icons/" + std::string(name) + ".svg";
}

inline std::string skinSymbol(std::string_view name)
{
    return ":/skins/Backgrounds/" + std::string(name) + ".svg";
}

inline std::string font(std::string_view fileName)
{
    return ":/assets/fonts/" + std::string(fileName);
}

} // namespace assetpaths

namespace assetpaths {
// Call once before the first resource lookup in a binary that links the assets statically.
void ensureLinked();
} // namespace assetpaths
