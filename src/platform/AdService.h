// AdService: the advertising banner service the frame talks to. A mobile ad SDK plugs in behind it;
// on the desktop a simulated service shows a placeholder, and under a script the banner arrives only
// when the script says so.
#pragma once

#include <functional>
#include <string>

class AdService {
public:
    enum class BannerSize { Smart };
    enum class BannerPosition { BottomCenter };
    using BannerReceived = std::function<void(double bannerHeight)>;

    virtual ~AdService() = default;

    virtual void initialise() = 0;
    // May throw: a failed request is the caller's to ignore.
    virtual void showBanner(const std::string& adUnitId, BannerSize size, BannerPosition position, double offset) = 0;
    virtual void onBannerReceived(BannerReceived handler) = 0;
    // The screen height in the service's own units, to convert a banner's height.
    virtual double screenHeight() const = 0;
};
