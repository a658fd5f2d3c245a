#include "skins/SpinnerListContainerLayout.h"

#include <algorithm>
#include <cmath>

namespace skins {

SpinnerListContainerSkin SpinnerListContainerSkin::forDesign(const Record& design)
{
    SpinnerListContainerSkin skin;
    skin.bandHeight = kBandUnit * design.number("NavigationButtonScale").value_or(1);
    return skin;
}

Size measureSpinnerListContainer(const SpinnerListContainerSkin& skin, Size content)
{
    constexpr double bt = SpinnerListContainerSkin::kBorder;
    return {std::max(content.width + 2 * bt, SpinnerListContainerSkin::kLeastWidth),
            std::max(content.height + 2 * bt, skin.leastHeight())};
}

SpinnerListContainerLayout layoutSpinnerListContainer(const SpinnerListContainerSkin& skin, double width,
                                                      double height)
{
    constexpr double bt = SpinnerListContainerSkin::kBorder;
    const double sh = skin.bandHeight;
    const double hu = std::max(height, skin.leastHeight());
    SpinnerListContainerLayout out;
    out.height = hu;
    out.content = {bt, bt, width - 2 * bt, hu - 2 * bt};
    out.background = {bt, 0, width - 2 * bt, hu};
    out.shadow = {2 * bt, bt, width - 4 * bt, hu - 2 * bt};
    out.band = {0, std::floor((hu - sh) / 2), width, sh};
    return out;
}

} // namespace skins
