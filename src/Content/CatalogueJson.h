// CatalogueJson: reads one table of the catalogue from its JSON text (a JSON array of records, each
// an object of its fields, all texts). The app never does this at start: the build reads the data
// files with this same reader and writes the records as constant tables (CatalogueTables.h); the
// catalogue tool, the tests and fixtures read JSON through it.
#pragma once

#include "store/Record.h"

#include <string>
#include <string_view>
#include <vector>

// Problems (bad JSON, a member that is no text) are appended to `problems`, each starting with
// `where`; a table that is not a JSON array of records gives no records.
RecordList readCatalogueTable(std::string_view json, const std::string& where, std::vector<std::string>& problems);
