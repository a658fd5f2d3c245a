// DisplayPreferences: what the user chose in the device's settings for reading: a text scale (Android's
// font scale, iOS's Dynamic Type) and a light or dark appearance. Either may change while the app
// runs; the frame listens and redraws at once. Not thread-safe: used from the UI thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class DisplayPreferences {
public:
    // The scales the app lays out for: below, text gets too small to tap; above, a line no longer
    // holds a word.
    static constexpr double kLeastTextScale = 0.85;
    static constexpr double kMostTextScale = 2.0;

    virtual ~DisplayPreferences() = default;

    // 1 is the platform's default size, clamped to the scales above.
    virtual double textScale() const = 0;
    virtual bool darkAppearance() const = 0;
    // Called after either has changed.
    void onChanged(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

protected:
    void changed()
    {
        for (const auto& listener : listeners_)
            listener();
    }

private:
    std::vector<std::function<void()>> listeners_;
};

// The desktop's simulation: the values come from the command line and from the automation.
class DesktopDisplayPreferences final : public DisplayPreferences {
public:
    DesktopDisplayPreferences(double textScale = 1, bool dark = false) : scale_(textScale), dark_(dark) {}

    double textScale() const override { return scale_; }
    bool darkAppearance() const override { return dark_; }
    void setTextScale(double scale);
    void setDarkAppearance(bool dark);

    // "1.3" → 1.3 within the scales above; nothing for anything else.
    static std::optional<double> parseTextScale(const std::string& text);
    // "light" or "dark".
    static std::optional<bool> parseAppearance(const std::string& text);

private:
    double scale_;
    bool dark_;
};
