#include "Content/ViewHandler.h"

#include "Content/MetadatenHandler.h"

#include <algorithm>

namespace {

const Catalogue::Tables* tablesFor(const PersistentStore& store, const Catalogue& catalogue)
{
    return catalogue.tables(MetadatenHandler::gibEingestellteSprachID(store));
}

std::string groupListKey(std::string_view viewGruppeID, const PersistentStore& store)
{
    return std::string(viewGruppeID) + MetadatenHandler::gibEingestellteSprachID(store);
}

} // namespace

RecordList ViewHandler::gibAlleViewGruppen(const PersistentStore& store, const Catalogue& catalogue)
{
    const RecordList* table = catalogue.groupTable(MetadatenHandler::gibEingestellteSprachID(store));
    RecordList groups = table ? *table : RecordList{};
    // No group has a Titel, so this keeps table order; callers only look groups up by key.
    return std::move(sortiereListe(groups, "Titel"));
}

Record ViewHandler::gibViewGruppenDetails(std::string_view viewGruppeID, const PersistentStore& store,
                                          const Catalogue& catalogue)
{
    const Record* group = catalogue.group(MetadatenHandler::gibEingestellteSprachID(store), viewGruppeID);
    return group ? *group : Record{};
}

RecordList ViewHandler::gibAlleInitalenViewKoepfe(const PersistentStore& store, const Catalogue& catalogue)
{
    // Not tables(): the head table alone, without making every row of the catalogue.
    const RecordList* table = catalogue.headTable(MetadatenHandler::gibEingestellteSprachID(store));
    return table ? *table : RecordList{};
}

Record ViewHandler::gibKopf(std::string_view viewID, const PersistentStore& store, const Catalogue& catalogue)
{
    const Record* head = catalogue.head(MetadatenHandler::gibEingestellteSprachID(store), viewID);
    return head ? *head : Record{};
}

RecordList ViewHandler::gibAlleViewInhalte(const PersistentStore& store, const Catalogue& catalogue)
{
    const auto* tables = tablesFor(store, catalogue);
    return tables ? tables->rows : RecordList{};
}

RecordList ViewHandler::gibInhalteVonView(const Record& head, const PersistentStore& store, const Catalogue& catalogue)
{
    RecordList rows;
    const std::string* viewID = head.text("ViewID");
    if (!viewID)
        return rows; // a head without ViewID matches no row
    const std::string language = MetadatenHandler::gibEingestellteSprachID(store);
    const auto& shown = catalogue.shownRows(language, *viewID);
    rows.reserve(shown.size() + 3);
    for (const Record* row : shown)
        rows.push_back(*row);

    if (head.is("Notizen", "x")) {
        const Record notes = MetadatenHandler::gibTextObjekt("notizenText", store).value_or(Record{});
        rows.push_back(Record{{"ViewID", *viewID}, {"Zeile", "900"}, {"Inhalt", notes.textOr("Ueberschrift")},
                              {"Typ_Label", "1"}});
        rows.push_back(Record{{"ViewID", *viewID}, {"Zeile", "910"}, {"Inhalt", notes.textOr("PromptText")},
                              {"Typ_Eingabe", "3"}});
    }
    sortiereListe(rows, "Zeile");
    if (rows.empty())
        return rows; // nothing to copy: a view without shown rows stays empty

    Record front = rows.front();
    Record end = rows.front();
    end.setText("Zeile", "990");
    rows.push_back(std::move(front));
    rows.push_back(std::move(end));
    return std::move(sortiereListe(rows, "Zeile"));
}

RecordList& ViewHandler::sortiereListe(RecordList& list, std::string_view field)
{
    // Byte order of UTF-8 is code point order: "Kinderzimmer" before "Küche", "010" before "020".
    std::stable_sort(list.begin(), list.end(), [field](const Record& a, const Record& b) {
        static const std::string none;
        const std::string* left = a.text(field);
        const std::string* right = b.text(field);
        return (left ? *left : none) < (right ? *right : none);
    });
    return list;
}

RecordList ViewHandler::storedGroupList(std::string_view viewGruppeID, PersistentStore& store,
                                        const Catalogue& catalogue)
{
    if (const auto stored = store.read(groupListKey(viewGruppeID, store))) {
        if (const auto* list = std::get_if<RecordList>(&*stored))
            return *list;
    }
    // Missing, or overwritten by a value of another form: the head table decides again.
    RecordList members;
    for (const Record& head : gibAlleInitalenViewKoepfe(store, catalogue))
        if (head.is("ViewGruppeID", viewGruppeID))
            members.push_back(head);
    speicherViewGruppenInhaltImSystem(members, viewGruppeID, store);
    return members;
}

RecordList ViewHandler::gibViewKoepfeAusGruppe(std::string_view viewGruppeID, PersistentStore& store,
                                               const Catalogue& catalogue)
{
    RecordList list = storedGroupList(viewGruppeID, store, catalogue);
    return std::move(sortiereListe(list, "ViewTitel"));
}

void ViewHandler::speicherViewZurGruppe(const Record& head, std::string_view viewGruppeID, PersistentStore& store,
                                        const Catalogue& catalogue)
{
    RecordList list = storedGroupList(viewGruppeID, store, catalogue);
    if (pruefeKopfInListe(list, head))
        return;
    list.push_back(head);
    speicherViewGruppenInhaltImSystem(list, viewGruppeID, store);
}

void ViewHandler::loescheViewAusGruppe(const Record& head, std::string_view viewGruppeID, PersistentStore& store,
                                       const Catalogue& catalogue)
{
    RecordList list = storedGroupList(viewGruppeID, store, catalogue);
    if (const std::string* viewID = head.text("ViewID"))
        std::erase_if(list, [viewID](const Record& entry) { return entry.is("ViewID", *viewID); });
    speicherViewGruppenInhaltImSystem(list, viewGruppeID, store);
}

void ViewHandler::speicherViewGruppenInhaltImSystem(const RecordList& list, std::string_view viewGruppeID,
                                                    PersistentStore& store)
{
    store.write(groupListKey(viewGruppeID, store), list);
    store.save();
}

bool ViewHandler::pruefeIstViewInGruppe(const Record& head, std::string_view viewGruppeID, PersistentStore& store,
                                        const Catalogue& catalogue)
{
    return pruefeKopfInListe(storedGroupList(viewGruppeID, store, catalogue), head);
}

bool ViewHandler::pruefeKopfInListe(const RecordList& list, const Record& head)
{
    const std::string* viewID = head.text("ViewID");
    return viewID && std::any_of(list.begin(), list.end(),
                                 [viewID](const Record& entry) { return entry.is("ViewID", *viewID); });
}
