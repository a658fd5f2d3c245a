// The ad services of the desktop: no ad SDK exists here.
//
// SimulatedAdService reports a placeholder banner a moment after the request, as a real service
// would after loading one. ScriptedAdService reports one only when a script tells it to.
#pragma once

#include "platform/AdService.h"

#include <QObject>

class SimulatedAdService : public AdService {
public:
    static constexpr double kScreenHeight = 640; // the service's units: density-independent points
    static constexpr double kBannerHeight = 50;  // a smart banner on a phone

    void initialise() override {}
    void showBanner(const std::string& adUnitId, BannerSize, BannerPosition, double) override;
    void onBannerReceived(BannerReceived handler) override { handler_ = std::move(handler); }
    double screenHeight() const override { return kScreenHeight; }

private:
    BannerReceived handler_;
    bool requested_ = false;
};

class ScriptedAdService : public AdService {
public:
    void initialise() override {}
    void showBanner(const std::string&, BannerSize, BannerPosition, double) override {}
    void onBannerReceived(BannerReceived handler) override { handler_ = std::move(handler); }
    double screenHeight() const override { return screenHeight_; }

    void setScreenHeight(double height) { screenHeight_ = height; }
    // What the service would report on receiving a banner of this height.
    void receive(double bannerHeight)
    {
        if (handler_)
            handler_(bannerHeight);
    }

private:
    BannerReceived handler_;
    double screenHeight_ = SimulatedAdService::kScreenHeight;
};
