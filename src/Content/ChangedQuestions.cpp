#include "Content/ChangedQuestions.h"

#include "Content/DataFiles.h"
#include "Content/ToolKit.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <string>

namespace {

int storedStand(const PersistentStore& store)
{
    const std::string text = ToolKit::gibGespeichertenText(ChangedQuestions::kStandKey, store);
    int stand = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stand);
    return error == std::errc() && end == text.data() + text.size() && stand >= 0 ? stand : 0;
}

} // namespace

void ChangedQuestions::takeBackOutdatedTicks(PersistentStore& store, std::string_view language)
{
    const auto json = builtInDataFile(language, "geaenderteFragen");
    if (!json)
        return;
    const auto document = nlohmann::json::parse(*json, nullptr, false);
    if (!document.is_object() || !document.contains("staende") || !document["staende"].is_array())
        return;
    const int before = storedStand(store);
    int reached = before;
    bool changed = false;
    for (const auto& revision : document["staende"]) {
        const int stand = revision.is_object() ? revision.value("stand", 0) : 0;
        if (stand <= before)
            continue;
        reached = std::max(reached, stand);
        for (const auto& key : revision.value("schluessel", nlohmann::json::array())) {
            if (!key.is_string())
                continue;
            const std::string k = key.get<std::string>();
            if (ToolKit::gibGespeichertenText(k, store) == "1") {
                store.write(k, std::string("0"));
                changed = true;
            }
        }
    }
    if (reached == before)
        return;
    store.write(kStandKey, std::to_string(reached));
    if (changed)
        store.save();
}
