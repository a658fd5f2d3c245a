// BuildConfig: the constants fixed when the app is built (edition, Android store, store ids).
//
// The app always uses BuildConfig::fixed(), whose values come from the CMake options in
// cmake/BuildConfig.cmake. Functions that depend on them take the config as a defaulted argument, so
// tests can check every edition and store in one build.
#pragma once

#include <string>

struct BuildConfig {
    std::string appVersion;          // edition: "FULL", "LITE" or "AD"
    std::string androidShop;         // "1": Google Play; anything else: Amazon Appstore
    std::string appName;
    std::string appBasisKuerzel;     // four-letter product code
    std::string dieseAppID;          // package id of the FULL edition (Google Play, Amazon)
    std::string dieseAppAppleID;     // numeric Apple id of the FULL edition
    std::string dieseAppADID;        // package id of the AD edition
    std::string dieseAppADAppleID;   // numeric Apple id of the AD edition
    std::string dieseAppLiteID;      // package id of the LITE edition; empty: there is none
    std::string dieseAppLiteAppleID; // Apple id of the LITE edition; empty: there is none
    std::string appStandardSprachID; // the standard language

    // The configuration this binary was built with.
    static const BuildConfig& fixed();
};
