// wiegenwacht-catalogue: prints the built-in catalogue as JSON, or checks it.
//
//   wiegenwacht-catalogue groups|heads|rows   the raw tables of the resolved language, in table order
//   wiegenwacht-catalogue view ID             the rows the content screen shows for the view ID
//   wiegenwacht-catalogue check               {"ok":…,"findings":[…]}; exit 1 when there are findings
//
// Each table is a JSON array with one record per line, a record being an object of its present fields
// in field order: the same form as the data files, so a table can be printed, edited and put back.
#include "Content/CatalogueCheck.h"
#include "Content/MetadatenHandler.h"
#include "Content/ViewHandler.h"
#include "store/PersistentStore.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void printRecords(const RecordList& records)
{
    std::cout << "[\n";
    for (std::size_t index = 0; index < records.size(); ++index)
        std::cout << storevalue::encode(records[index]) << (index + 1 < records.size() ? ",\n" : "\n");
    std::cout << "]\n";
}

int usage()
{
    std::cerr << "usage: wiegenwacht-catalogue groups | heads | rows | view ID | check\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const std::string command = argv[1];
    // A fresh store: the language resolves as on a new device.
    PersistentStore store = PersistentStore::inMemory();

    if (command == "groups" && argc == 2) {
        // The raw table, not gibAlleViewGruppen, whose order carries no meaning.
        const auto* tables = Catalogue::builtIn().tables(MetadatenHandler::gibEingestellteSprachID(store));
        printRecords(tables ? tables->groups : RecordList{});
    } else if (command == "heads" && argc == 2) {
        printRecords(ViewHandler::gibAlleInitalenViewKoepfe(store));
    } else if (command == "rows" && argc == 2) {
        printRecords(ViewHandler::gibAlleViewInhalte(store));
    } else if (command == "view" && argc == 3) {
        printRecords(ViewHandler::gibInhalteVonView(ViewHandler::gibKopf(argv[2], store), store));
    } else if (command == "check" && argc == 2) {
        const auto findings = cataloguecheck::findings(Catalogue::builtIn());
        nlohmann::ordered_json report{{"ok", findings.empty()}, {"findings", findings}};
        std::cout << report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        return findings.empty() ? 0 : 1;
    } else {
        return usage();
    }
    return 0;
}
