#include "Content/PictureDescriptions.h"

#include "Content/CatalogueTables.h"

#include <map>

namespace {

using Descriptions = std::vector<std::pair<std::string, std::string>>;

} // namespace

const Descriptions& PictureDescriptions::all(std::string_view language)
{
    // The data file, read at build time into constant tables: the first screen already shows a picture.
    static const std::map<std::string, Descriptions, std::less<>> byLanguage = [] {
        std::map<std::string, Descriptions, std::less<>> read;
        for (const BuiltInLanguage& tables : builtInCatalogueTables()) {
            Descriptions& descriptions = read[std::string(tables.language)];
            for (const BuiltInDescription& description : tables.pictureDescriptions)
                descriptions.emplace_back(description.picture, description.text);
        }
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
