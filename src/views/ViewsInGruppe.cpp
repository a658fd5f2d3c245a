#include "views/ViewsInGruppe.h"

#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"

#include <QString>

#include <algorithm>
#include <cmath>

ViewsInGruppe::Screen ViewsInGruppe::open(const Record& viewData, PersistentStore& store, const BuildConfig& config,
                                          const Catalogue& catalogue)
{
    Screen s;
    s.groupID = viewData.textOr("ViewGruppeID");
    s.viewGruppenKopf = ViewHandler::gibViewGruppenDetails(s.groupID, store, catalogue);
    s.listenInhalt = ViewHandler::gibViewKoepfeAusGruppe(s.groupID, store, catalogue);
    s.viewTitel = s.viewGruppenKopf.textOr("ViewGruppeTitel");
    const Record& group = s.viewGruppenKopf;
    s.searchField = group.is("Suchfeld", "x");
    if (s.searchField)
        s.prompt = group.textOr("Prompt");
    s.back = viewData.has("ZurueckButton") ? !viewData.is("ZurueckButton", "") : !group.is("ZurueckButton", "");
    s.noAds = !group.is("NoAds", "") && config.appVersion == "AD";
    return s;
}

bool ViewsInGruppe::matches(std::string_view title, std::string_view searchText)
{
    if (searchText.empty())
        return true;
    const auto lower = [](std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower();
    };
    return lower(title).contains(lower(searchText));
}

std::vector<std::size_t> ViewsInGruppe::filter(const RecordList& entries, std::string_view searchText)
{
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (matches(entries[i].textOr("ViewTitel"), searchText))
            shown.push_back(i);
    return shown;
}

bool ViewsInGruppe::opensEntry(const Record& head)
{
    // The helper answers false when the title does contain "Vollversion".
    return ToolKit::stringEnthaelltVollversion(head.textOr("ViewTitel"));
}

void ViewsInGruppe::saveStatus(const Screen& screen, double verticalScrollPosition, std::string_view searchText,
                               int shownEntries, PersistentStore& store)
{
    Record status;
    status.setNumber("verticalScrollPosition", verticalScrollPosition);
    status.setText("suchText", screen.searchField ? std::string(searchText) : std::string());
    status.setNumber("listenLaenge", shownEntries);
    store.write(screen.groupID, status);
}

std::optional<GroupStatus> ViewsInGruppe::storedStatus(const std::string& groupID, const PersistentStore& store)
{
    const auto value = store.read(groupID);
    const Record* record = value ? std::get_if<Record>(&*value) : nullptr;
    if (!record)
        return std::nullopt;
    GroupStatus status;
    status.verticalScrollPosition = record->number("verticalScrollPosition").value_or(0);
    status.suchText = record->textOr("suchText");
    const double length = record->number("listenLaenge").value_or(-1);
    status.listenLaenge = std::isfinite(length) && length >= 0 && length < 1e9 ? static_cast<int>(length) : -1;
    return status;
}

std::string ViewsInGruppe::restoredSearchText(const Screen& screen, const PersistentStore& store)
{
    const auto status = storedStatus(screen.groupID, store);
    return status && screen.searchField ? status->suchText : std::string();
}

std::optional<double> ViewsInGruppe::restoredPosition(const Screen& screen, int shownEntries, double contentHeight,
                                                      double visibleHeight, const PersistentStore& store)
{
    const auto status = storedStatus(screen.groupID, store);
    if (!status || status->listenLaenge != shownEntries || !std::isfinite(status->verticalScrollPosition))
        return std::nullopt;
    // A list shorter than its view cannot scroll: it shows its first entry at the top.
    return std::max(0.0, std::min(status->verticalScrollPosition, contentHeight - visibleHeight));
}
