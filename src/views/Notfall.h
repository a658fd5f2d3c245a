// Notfall: the emergency screen's rules, apart from drawing: the view data that opens it, what a tap
// on each call button dials, and the caption of the chosen region's call button.
#pragma once

#include "Content/NotfallDaten.h"
#include "store/Record.h"

#include <string>

class Notfall {
public:
    // The frame's own record for the screen; it names no catalogue view, so no view can meet it.
    static Record viewData() { return Record{{"Bildschirm", "Notfall"}}; }
    // Exactly that record: anything else in the field is not this screen.
    static bool opens(const Record& viewData);

    // The address a call goes out as ("tel:112", "tel:+498919240"); "" for a number that is not
    // dialable, so a damaged data file never dials a wrong number.
    static std::string telAddress(const std::string& tel);

    // "Giftnotruf München anrufen"
    static std::string anrufenBeschriftung(const Giftnotruf& zentrale);
    // "Bayern, Baden-Württemberg": the names of the regions a centre serves, in the data's order of
    // regions.
    static std::string regionenText(const Giftnotruf& zentrale, const NotfallDaten& data);
};
