#include "platform/DisplayPreferences.h"

#include <charconv>
#include <cmath>

void DesktopDisplayPreferences::setTextScale(double scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    changed();
}

void DesktopDisplayPreferences::setDarkAppearance(bool dark)
{
    if (dark == dark_)
        return;
    dark_ = dark;
    changed();
}

std::optional<double> DesktopDisplayPreferences::parseTextScale(const std::string& text)
{
    double scale = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, scale, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || rest != end || !std::isfinite(scale))
        return std::nullopt;
    if (scale < kLeastTextScale || scale > kMostTextScale)
        return std::nullopt;
    return scale;
}

std::optional<bool> DesktopDisplayPreferences::parseAppearance(const std::string& text)
{
    if (text == "light")
        return false;
    if (text == "dark")
        return true;
    return std::nullopt;
}
