#include "platform/DesktopAdServices.h"

#include <QTimer>

void SimulatedAdService::showBanner(const std::string&, BannerSize, BannerPosition, double)
{
    if (requested_)
        return;
    requested_ = true;
    // The handler is subscribed right after the request; the banner "arrives" later, as over a network.
    QTimer::singleShot(800, [this] {
        if (handler_)
            handler_(kBannerHeight);
    });
}
