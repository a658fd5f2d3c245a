// Opens an address outside the app: store pages, the mail link, web pages, calls. Only the schemes that
// the catalogue, the store links and the emergency screen use are opened; anything else is dropped.
// A call (tel:) is opened only as "+" and digits, or as 112 or 145.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace addresses {

using Opener = std::function<void(const std::string&)>;

// The address as it is handed to the system, percent-encoded (the catalogue's mail link holds plain
// spaces); nullopt for an address of another scheme or without a target.
std::optional<std::string> openableForm(const std::string& url);

// The desktop opener: QDesktopServices. The scripted one only reports the address.
Opener desktopOpener();
Opener reportingOpener(Opener report);

} // namespace addresses
