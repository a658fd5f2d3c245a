// Shared helpers of the unit tests above the store: fixture catalogues, besides the store's helpers.
#pragma once

#include "Content/Catalogue.h"
#include "support/StoreTestSupport.h"

#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path fixture(const std::string& name)
{
    return std::filesystem::path(WIEGENWACHT_TEST_FIXTURES) / name;
}

// The built-in groups and heads of "de" with the fixture rows; heads and rows can be replaced.
inline CatalogueSource germanSource(std::string rowsJson = readFile(fixture("rows.json")))
{
    CatalogueSource source = builtInCatalogueSources().front();
    source.rowsJson = std::move(rowsJson);
    return source;
}

inline Catalogue fixtureCatalogue()
{
    return Catalogue({germanSource()});
}

} // namespace testsupport
