#include "views/LineLayout.h"

#include <algorithm>
#include <cmath>

namespace linelayout {

Size pictureSize(double availableWidth, double visibleListHeight, double aspect)
{
    if (!(aspect > 0) || !(availableWidth > 0))
        return {};
    Size size{availableWidth, availableWidth * aspect};
    const double limit = kPictureHeightShare * visibleListHeight;
    if (visibleListHeight > 0 && size.height > limit) {
        size.height = limit;
        size.width = limit / aspect;
    }
    return size;
}

double readingColumnWidth(double screenWidth, double averageCharWidth, double paddings)
{
    if (!(averageCharWidth > 0))
        return screenWidth;
    return std::min(screenWidth, std::ceil(kReadingCharacters * averageCharWidth + paddings));
}

double notesAreaHeight(double leastHeight, double textHeight, double visibleListHeight)
{
    const double most = std::max(leastHeight, kNotesHeightShare * visibleListHeight);
    return std::clamp(textHeight, leastHeight, most);
}

} // namespace linelayout
