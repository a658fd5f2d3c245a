// DesignHandler: the device class and the Design record of layout values for it.
//
// The class is stored under "geraeteKlasse" at every start; every screen, renderer and skin that
// lays something out holds its own DesignHandler and asks it for the Design record of that class.
#pragma once

#include "store/Record.h"
#include "store/PersistentStore.h"

#include <string>
#include <string_view>

class DesignHandler {
public:
    // Stores "tablet" for "tablet" and "telefon" for anything else, then saves the store.
    void speicherGeraeteklasse(PersistentStore& store, std::string_view geraeteKlasse);
    // The Design record of the stored device class: "tablet" gives the tablet record, any other
    // stored value the phone record. With nothing stored, the record this instance returned last
    // (an empty record if none yet).
    Record gibDesign(const PersistentStore& store);

    // "tablet" when the screen diagonal is more than 9 inches, else "telefon".
    static std::string geraeteKlasseFuer(double widthPx, double heightPx, double dotsPerInch);

    static const Record& tabletDesign();
    static const Record& telefonDesign();

private:
    Record last_;
};
