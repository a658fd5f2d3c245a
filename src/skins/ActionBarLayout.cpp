#include "skins/ActionBarLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace skins {

ActionBarSkin ActionBarSkin::ActionBarIOS7()
{
    return ActionBarSkin{};
}

ActionBarSkin ActionBarSkin::ActionBarIOS7_Tablet()
{
    ActionBarSkin skin;
    skin.contentHeight = 129;
    return skin;
}

ActionBarSkin ActionBarSkin::named(std::string_view name)
{
    return name == "ActionBarIOS7_Tablet" ? ActionBarIOS7_Tablet() : ActionBarIOS7();
}

Presence Presence::fromState(std::string_view state)
{
    return {state.find("Navigation") != std::string_view::npos, state.find("Action") != std::string_view::npos,
            state.find("titleContent") != std::string_view::npos};
}

TitleAlign titleAlignFromName(std::string_view name)
{
    return name == "left" ? TitleAlign::Left : name == "right" ? TitleAlign::Right : TitleAlign::Center;
}

Size measureActionBar(const ActionBarSkin& skin, const ActionBarInput& in)
{
    const Size title = in.presence.titleContent
                           ? in.titleContent
                           : Size{in.titleLeftInset + in.titleRightInset + in.titleText.width, in.titleText.height};
    const double row = std::max({skin.contentHeight, in.navigation.height, in.action.height, title.height});
    return {in.bar.left + in.navigation.width + title.width + in.action.width + in.bar.right,
            in.bar.top + row + in.bar.bottom};
}

ActionBarLayout layoutActionBar(const ActionBarSkin& skin, const ActionBarInput& in, double width, double height)
{
    const Insets& bar = in.bar;
    const double pl = in.titleLeftInset;
    const double pr = in.titleRightInset;
    const double rowHeight = std::max(0.0, height - bar.top - bar.bottom);

    ActionBarLayout out;
    out.background = {0, 0, width, height + skin.shadowHeight};
    out.face = {0, skin.borderSize, width, std::max(0.0, height - 2 * skin.borderSize)};

    double navigationWidth = 0;
    if (in.presence.navigation) {
        navigationWidth = in.navigation.width;
        out.navigation = {bar.left, bar.top, navigationWidth, rowHeight};
        out.navigationShown = true;
    }
    double actionWidth = 0;
    double actionLeft = width;
    if (in.presence.action) {
        actionWidth = in.action.width;
        actionLeft = width - actionWidth - bar.right;
        out.action = {actionLeft, bar.top, actionWidth, rowHeight};
        out.actionShown = true;
    }

    const double free = width - navigationWidth - actionWidth - bar.left - bar.right;
    const double titleStart = bar.left + navigationWidth;
    if (free <= 0)
        return out;
    if (in.presence.titleContent) {
        out.titleArea = {titleStart, bar.top, free, rowHeight};
        out.titleAreaShown = true;
        return out;
    }

    double x = 0;
    double w = 0;
    if (free - pl - pr > 0) {
        if (in.align == TitleAlign::Center) {
            // Centred on the whole bar, not on the free width, so titles line up from screen to
            // screen whatever buttons each has; pushed aside only where it would run under one.
            // The limits count the bar's own insets, so the title never runs under a button.
            const double leftLimit = titleStart + pl;
            const double rightLimit = actionLeft - pr;
            w = in.titleText.width;
            x = std::floor((width - w) / 2 + 0.5);
            const double overlapLeft = leftLimit - x;
            const double overlapRight = x + w - rightLimit;
            if (overlapLeft > 0 && overlapRight > 0) {
                x = leftLimit;
                w = free - pl - pr;
            } else if (overlapLeft > 0 || overlapRight > 0) {
                x = overlapLeft > 0 ? x + overlapLeft : std::max(leftLimit, x - overlapRight);
                w -= std::max(0.0, x + w - rightLimit);
            }
        } else {
            x = titleStart + pl;
            w = free - pl - pr;
        }
    }
    out.titleBox = {x, bar.top, std::max(0.0, w), rowHeight};
    out.titleShown = true;
    return out;
}

TitleTextLayout layoutTitleText(double boxWidth, double boxHeight, double textHeight)
{
    const double y = (boxHeight - textHeight) / 2;
    return {{0, y, boxWidth, textHeight}, {0, y + 1, boxWidth, textHeight}};
}

namespace {

// Byte offsets where a character starts, and the text's end.
std::vector<std::size_t> characterBoundaries(const std::string& text)
{
    std::vector<std::size_t> bounds;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            bounds.push_back(i);
    bounds.push_back(text.size());
    return bounds;
}

std::string withEllipsis(const std::string& text, std::size_t bytes)
{
    std::string start = text.substr(0, bytes);
    while (!start.empty() && start.back() == ' ')
        start.pop_back();
    return start + "\u2026";
}

} // namespace

std::string cutToFit(const std::string& text, double width, const TextWidth& measure)
{
    if (measure(text) <= width)
        return text;
    const std::vector<std::size_t> bounds = characterBoundaries(text);
    // The longest start that fits with its ellipsis; widths grow with the start, so search.
    long low = 0, high = static_cast<long>(bounds.size()) - 1, fits = -1;
    while (low <= high) {
        const long mid = low + (high - low) / 2;
        if (measure(withEllipsis(text, bounds[static_cast<std::size_t>(mid)])) <= width) {
            fits = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return fits < 0 ? std::string() : withEllipsis(text, bounds[static_cast<std::size_t>(fits)]);
}

} // namespace skins
