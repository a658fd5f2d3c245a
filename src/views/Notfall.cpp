#include "views/Notfall.h"

#include <algorithm>

bool Notfall::opens(const Record& viewData)
{
    return viewData.fields().size() == 1 && viewData.is("Bildschirm", "Notfall");
}

std::string Notfall::telAddress(const std::string& tel)
{
    return NotfallDaten::isDialable(tel) ? "tel:" + tel : std::string();
}

std::string Notfall::anrufenBeschriftung(const Giftnotruf& zentrale)
{
    return "Giftnotruf " + zentrale.name + " anrufen";
}

std::string Notfall::regionenText(const Giftnotruf& zentrale, const NotfallDaten& data)
{
    std::string out;
    for (const NotfallRegion& region : data.regionen)
        if (std::find(zentrale.regionen.begin(), zentrale.regionen.end(), region.id) != zentrale.regionen.end())
            out += (out.empty() ? "" : ", ") + region.name;
    return out;
}
