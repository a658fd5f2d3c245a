#include "Content/MakerConfig.h"

namespace {

Record app(const char* description, const char* id, const char* skuFull, const char* appleFull,
           const char* skuLite, const char* appleLite, const char* skuAd, const char* appleAd)
{
    return Record{{"AppBeschreibung", description}, {"AppID", id},           {"SkuFull", skuFull},
                  {"AppleIDFull", appleFull},       {"SkuLite", skuLite},    {"AppleIDLite", appleLite},
                  {"SkuAD", skuAd},                 {"AppleIDAD", appleAd}};
}

} // namespace

const MakerConfig& MakerConfig::fixed()
{
    static const MakerConfig config{
        "apps.apple.com",
        "play.google.com",
        "de.",
        "morvanta-apps",
        "1479203651",
        "Morvanta Apps",
        "morvanta.",
        {
            // Each app has its full edition and either a lite or an ad-supported edition, never both.
            app("Wiegenwacht Checklisten", "QRWA", "morvanta.wiegenwacht", "1583920417", "", "",
                "morvanta.wiegenwacht.ad", "1583920593"),
            app("Erste Hilfe am Kind", "QREH", "morvanta.erstehilfekind", "1498305721",
                "morvanta.erstehilfekind.lite", "1498305876", "", ""),
            app("Hausapotheke Familie", "QRHA", "morvanta.hausapotheke", "1520448309", "", "",
                "morvanta.hausapotheke.ad", "1520448462"),
            app("Vorsorge-Planer", "QRVP", "morvanta.vorsorgeplaner", "1539017742",
                "morvanta.vorsorgeplaner.lite", "1539017915", "", ""),
            app("Beikost-Planer", "QRBP", "morvanta.beikostplaner", "1551876230", "", "",
                "morvanta.beikostplaner.ad", "1551876384"),
            app("Familien-Packliste", "QRFP", "morvanta.familienpackliste", "1562394018",
                "morvanta.familienpackliste.lite", "1562394177", "", ""),
            app("Kindersitz-Ratgeber", "QRKR", "morvanta.kindersitzratgeber", "1570813596", "", "",
                "morvanta.kindersitzratgeber.ad", "1570813748"),
            app("Schwangerschaft Woche für Woche", "QRSW", "morvanta.schwangerschaft", "1476120953",
                "morvanta.schwangerschaft.lite", "1476121104", "", ""),
            app("", "", "", "", "", "", "", ""),
        },
        {"ErsteHilfeKind", "Hausapotheke", "VorsorgePlaner", "BeikostPlaner", "FamilienPackliste",
         "KindersitzRatgeber"},
    };
    return config;
}
