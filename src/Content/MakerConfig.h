// MakerConfig: what the app knows about its maker and the maker's other apps, in one place.
//
// Store hosts, the maker's names and ids, the package prefix, the table of the maker's apps and the
// names of their icons. Values are configuration; ToolKit builds the store links from them.
#pragma once

#include "store/Record.h"

#include <string>
#include <vector>

struct MakerConfig {
    std::string appleStoreHost;         // host of the Apple App Store
    std::string googlePlayHost;         // host of Google Play on the web
    std::string googlePlayPackagePrefix; // prefix of every package name on Google Play; ends in "."
    std::string makerSlug;              // the maker's name as the App Store's lower-case slug
    std::string makerArtistId;          // the maker's numeric App Store artist id
    std::string makerDeveloperName;     // the maker's developer name on Google Play
    std::string makerPackagePrefix;     // the common leading part of all the maker's package ids
    // appLinkID: one record per app of the maker (fields AppBeschreibung, AppID, SkuFull, AppleIDFull,
    // SkuLite, AppleIDLite, SkuAD, AppleIDAD), this app among them, and last a record of empty fields.
    RecordList appLinkID;
    // Image names of the maker's apps shown on the maker's page, each named after its app.
    std::vector<std::string> appIconNames;

    static const MakerConfig& fixed();
};
