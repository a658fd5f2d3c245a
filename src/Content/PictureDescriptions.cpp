#include "Content/PictureDescriptions.h"

#include "Content/DataFiles.h"

#include <nlohmann/json.hpp>

#include <map>

namespace {

using Descriptions = std::vector<std::pair<std::string, std::string>>;

Descriptions parse(std::string_view json)
{
    Descriptions parsed;
    const auto document = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!document.is_object())
        return parsed;
    for (const auto& [name, text] : document.items())
        if (text.is_string())
            parsed.emplace_back(name, text.get<std::string>());
    return parsed;
}

} // namespace

const Descriptions& PictureDescriptions::all(std::string_view language)
{
    static const std::map<std::string, Descriptions, std::less<>> byLanguage = [] {
        std::map<std::string, Descriptions, std::less<>> read;
        for (const DataFile& file : builtInDataFiles())
            if (file.name == "bildbeschreibungen")
                read[std::string(file.language)] = parse(file.json);
        return read;
    }();
    static const Descriptions none;
    const auto it = byLanguage.find(language);
    return it == byLanguage.end() ? none : it->second;
}

std::string PictureDescriptions::of(std::string_view pictureName, std::string_view language)
{
    for (const auto& [name, text] : all(language))
        if (name == pictureName)
            return text;
    return {};
}
