#include "platform/AddressOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace addresses {

std::optional<std::string> openableForm(const std::string& url)
{
    const QUrl parsed(QString::fromStdString(url), QUrl::TolerantMode);
    if (!parsed.isValid())
        return std::nullopt;
    const QString scheme = parsed.scheme().toLower();
    // The stores of Apple and Amazon are reached through their own schemes on the device.
    const bool known = scheme == "mailto" ? !parsed.path().isEmpty()
                                          : (scheme == "https" || scheme == "http" || scheme == "itms-apps"
                                             || scheme == "amzn")
                                                && !parsed.host().isEmpty();
    if (!known)
        return std::nullopt;
    return parsed.toEncoded().toStdString();
}

Opener desktopOpener()
{
    return [](const std::string& url) {
        if (const auto encoded = openableForm(url))
            QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(*encoded)));
    };
}

Opener reportingOpener(Opener report)
{
    return [report = std::move(report)](const std::string& url) {
        if (const auto encoded = openableForm(url))
            report(*encoded);
    };
}

} // namespace addresses
