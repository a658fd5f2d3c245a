// DataFiles: the data files that live beside the catalogue's tables (src/Content/data/<language>/),
// compiled into the binary at build time. Each is handed out as its JSON text; its reader parses it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

struct DataFile {
    std::string_view language;
    std::string_view name; // the file name without ".json"
    std::string_view json;
};

// Every data file of every language (generated at build time), sorted by language, then name.
const std::vector<DataFile>& builtInDataFiles();

// The JSON text of one data file, or nullopt when the language has no such file.
inline std::optional<std::string_view> builtInDataFile(std::string_view language, std::string_view name)
{
    for (const DataFile& file : builtInDataFiles())
        if (file.language == language && file.name == name)
            return file.json;
    return std::nullopt;
}
