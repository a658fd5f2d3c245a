#include "views/StandardViewInnerClass0.h"

#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"

#include <algorithm>
#include <charconv>

namespace {

double designValue(const Record& design, std::string_view field)
{
    return design.number(field).value_or(0);
}

// "3" → 3; a text that is no whole number counts as 0.
int wholeNumber(const std::string& text)
{
    int value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return (ec == std::errc() && ptr == end) ? value : 0;
}

bool isOneOf(const Record& row, std::string_view field, std::initializer_list<std::string_view> values)
{
    return std::any_of(values.begin(), values.end(), [&](std::string_view v) { return row.is(field, v); });
}

// The key an entry of a selection list is chosen by.
constexpr std::string_view kEntryKey = "SprachID";

void buildSelection(const Record& row, const Record& design, PersistentStore& store, LinePlan& line)
{
    const std::string listName = row.textOr("Auswahl_Daten");
    const RecordList entries = MetadatenHandler::gibListe(listName).value_or(RecordList{});
    for (const Record& entry : entries)
        line.selectionTitles.push_back(entry.textOr("Titel"));

    auto selectLast = [&](const std::string& key) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].is(kEntryKey, key))
                line.selectionIndex = static_cast<int>(i);
    };
    const std::string stored = ToolKit::gibGespeichertenText(listName, store);
    selectLast(stored.empty() ? row.textOr("Zusatz_Inhalt") : stored);
    if (listName == "AppSprachen")
        selectLast(MetadatenHandler::gibEingestellteSprachID(store));

    line.selectionHeight = 150 * designValue(design, "NavigationButtonScale") + (entries.size() > 10 ? 70 : 0);
    line.leftPadding = 12;
    line.rightPadding = 12;
    line.controls.push_back(Control::Selection);
    if (!entries.empty())
        ToolKit::speicherText(listName, entries[line.selectionIndex].textOr(kEntryKey), store);
}

} // namespace

bool LinePlan::has(Control c) const
{
    return std::find(controls.begin(), controls.end(), c) != controls.end();
}

std::string StandardViewInnerClass0::rowKey(const Record& row)
{
    const std::string auswahl = row.textOr("Auswahl_Daten");
    return auswahl.empty() ? row.textOr("ViewID") + row.textOr("Zeile") : auswahl;
}

bool StandardViewInnerClass0::isCheckboxRow(const Record& row)
{
    return isOneOf(row, "Typ_CB", {"x", "0", "1"});
}

bool StandardViewInnerClass0::isLinkRow(const Record& row)
{
    return row.is("Typ_Ext_Link", "x") || isOneOf(row, "Typ_Int_Link", {"x", "g"}) || row.is("Typ_App_Link", "x");
}

LinePlan StandardViewInnerClass0::build(const Record& row, const Record& design, PersistentStore& store)
{
    LinePlan line;
    line.restoresPosition = row.is("Zeile", "02");
    const double zeilenHoehe = designValue(design, "ZeilenHoehe");
    const bool checkboxRow = isCheckboxRow(row);
    const bool linkRow = isLinkRow(row);
    const std::string inhalt = row.textOr("Inhalt");

    if (checkboxRow) {
        const std::string key = rowKey(row);
        const std::string stored = ToolKit::gibGespeichertenText(key, store);
        if (stored == "1" || stored == "0") {
            line.checked = stored == "1";
        } else if (row.is("Typ_CB", "1") || row.is("Typ_CB", "0")) {
            line.checked = row.is("Typ_CB", "1");
            ToolKit::speicherText(key, line.checked ? "1" : "0", store);
        }
        line.checkboxScale = designValue(design, "checkboxScale");
        line.checkboxTapOnly = linkRow;
        line.lineTap = linkRow ? LineTap::None : LineTap::Toggle;
        line.leftPadding = 15;
        line.topPadding = 10;
        line.controls.push_back(Control::Checkbox);
    }

    if (row.is("Typ_Text", "x")) {
        line.text = inhalt;
        if (checkboxRow)
            line.textLeftPadding = 0;
        if (linkRow) {
            line.textIsLink = true;
            line.textLeftPadding = 0;
            if (checkboxRow) {
                line.textUnderlined = true;
                line.textTapRunsLink = true;
            } else {
                line.textLeftPadding = 5;
                line.lineTap = LineTap::Link;
                line.checkboxScale = designValue(design, "checkboxScale");
                line.controls.push_back(Control::LinkIcon);
                line.leftPadding = 15;
            }
        }
        line.controls.push_back(Control::TextLabel);
    }

    if (isOneOf(row, "Typ_Eingabe", {"x", "1", "2", "3"})) {
        line.inputId = row.textOr("ViewID") + row.textOr("Zeile");
        line.inputPrompt = inhalt;
        line.inputMultiline = isOneOf(row, "Typ_Eingabe", {"2", "3"});
        line.inputHeight = (row.is("Typ_Eingabe", "2") ? 4 : row.is("Typ_Eingabe", "3") ? 6 : 2) * zeilenHoehe;
        line.inputHalfWidth = !line.inputMultiline && design.is("geraeteKlasse", "tablet");
        const std::string auswahl = row.textOr("Auswahl_Daten");
        const std::string underAuswahl = auswahl.empty() ? std::string() : ToolKit::gibGespeichertenText(auswahl, store);
        line.inputText = !underAuswahl.empty() ? underAuswahl : ToolKit::gibGespeichertenText(line.inputId, store);
        line.leftPadding = 15;
        line.rightPadding = 15;
        line.controls.push_back(Control::Input);
    }

    const bool headingRow = isOneOf(row, "Typ_Label", {"x", "1", "2"});
    if (headingRow) {
        line.heading = inhalt;
        line.headingStyle = row.is("Typ_Label", "2") ? "Inhalt_Label_2" : "Inhalt_Label";
        if (row.is("Zeile", "01"))
            line.headingTopPadding = 15;
        line.controls.push_back(Control::Heading);
    }

    if (row.is("Typ_Bild", "x")) {
        line.pictureName = inhalt;
        line.pictureSource = MetadatenHandler::gibBild(inhalt);
        line.controls.push_back(Control::Picture);
    }

    if (row.is("Typ_Button", "x")) {
        line.buttonCaption = inhalt;
        line.leftPadding = 15;
        line.rightPadding = 15;
        line.controls.push_back(Control::Button);
    }

    if (row.is("Typ_Auswahl", "x"))
        buildSelection(row, design, store, line);

    if (row.is("Typ_Einruecken", "1"))
        line.leftPadding += designValue(design, "checkboxPaddingLeftOne");
    else if (row.is("Typ_Einruecken", "1+"))
        line.leftPadding += designValue(design, "checkboxPaddingLeftOne") + 20;
    else if (row.is("Typ_Einruecken", "2"))
        line.leftPadding += designValue(design, "checkboxPaddingLeftTwo");
    else if (row.is("Typ_Einruecken", "2+"))
        line.leftPadding += designValue(design, "checkboxPaddingLeftTwo") + 20;

    const std::string freilassen = row.textOr("Typ_Freilassen");
    if (!freilassen.empty())
        line.topPadding += wholeNumber(freilassen) * zeilenHoehe;
    if (freilassen == "0") {
        line.topPadding = 0;
        if (headingRow)
            line.headingTopPadding = 0;
    }
    return line;
}

bool StandardViewInnerClass0::toggle(const Record& row, PersistentStore& store)
{
    const std::string key = rowKey(row);
    const bool nowTicked = ToolKit::gibGespeichertenText(key, store) != "1";
    ToolKit::speicherText(key, nowTicked ? "1" : "0", store);
    return nowTicked;
}

std::vector<LinkEffect> StandardViewInnerClass0::linkAction(const Record& row, const std::string& manufacturer,
                                                            PersistentStore& store)
{
    std::vector<LinkEffect> effects;
    const std::string target = row.textOr("Zusatz_Inhalt");
    if (row.is("Typ_Ext_Link", "x"))
        effects.push_back({LinkEffect::Kind::OpenUrl, target, {}});
    if (row.is("Typ_Int_Link", "x") || row.is("Typ_Int_Link", "g")) {
        Record viewData{{"ZurueckButton", "x"}};
        if (row.is("Typ_Int_Link", "x")) {
            viewData.setText("ViewID", target);
            effects.push_back({target == "Giftpflanzen" ? LinkEffect::Kind::PushPlants : LinkEffect::Kind::PushView,
                               {}, viewData});
        } else {
            viewData.setText("ViewGruppeID", target);
            effects.push_back({LinkEffect::Kind::PushGroup, {}, viewData});
        }
    }
    if (row.is("Typ_App_Link", "x")) {
        const Record address = ToolKit::gibAppURL(target, manufacturer);
        if (target == "DieseApp")
            MetadatenHandler::merkeAppAlsBewertet(store);
        effects.push_back({LinkEffect::Kind::OpenUrl, address.textOr("appURL"), {}});
    }
    const std::string function = row.textOr("Typ_Funktion");
    if (!function.empty())
        MetadatenHandler::fuhreFunktionAus(function, Record{{"Inhalt", row.textOr("Inhalt")}}, store);
    return effects;
}

void StandardViewInnerClass0::inputChanged(const Record& row, const std::string& text, PersistentStore& store)
{
    const std::string auswahl = row.textOr("Auswahl_Daten");
    const std::string ownKey = row.textOr("ViewID") + row.textOr("Zeile");
    const bool write = !text.empty()
                       || (!auswahl.empty() && !ToolKit::gibGespeichertenText(auswahl, store).empty())
                       || !ToolKit::gibGespeichertenText(ownKey, store).empty();
    if (write)
        ToolKit::speicherText(auswahl.empty() ? ownKey : auswahl, text, store);
}

void StandardViewInnerClass0::selectionChanged(const Record& row, int index, PersistentStore& store)
{
    const std::string listName = row.textOr("Auswahl_Daten");
    const RecordList entries = MetadatenHandler::gibListe(listName).value_or(RecordList{});
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size())
        return;
    const Record& entry = entries[static_cast<std::size_t>(index)];
    ToolKit::speicherText(listName, entry.textOr(kEntryKey), store);
    const std::string function = row.textOr("Typ_Funktion");
    if (!function.empty())
        MetadatenHandler::fuhreFunktionAus(function, entry, store);
}
