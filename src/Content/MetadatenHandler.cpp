#include "Content/MetadatenHandler.h"

#include "Content/MakerConfig.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr std::string_view kSystemSprache = "systemSprache";
constexpr std::string_view kManuelleSprache = "manuelleSprache";
constexpr std::string_view kBewertungsStatus = "bewertungsStatus";

const RecordList& appSprachen()
{
    static const RecordList list{Record{{"SprachID", "de"}, {"Titel", "Deutsch"}}};
    return list;
}

const RecordList& notizenText()
{
    static const RecordList table{
        Record{{"SprachID", "de"}, {"Ueberschrift", "Notizen"}, {"PromptText", "Notizen werden automatisch gespeichert."}},
        Record{{"SprachID", "en"}, {"Ueberschrift", "Notes"}, {"PromptText", "Notes are saved automatically."}},
    };
    return table;
}

const RecordList& appBewertungViewID()
{
    static const RecordList list{Record{{"ViewID", "Spielplatz"}}};
    return list;
}

// The SprachID of a stored language record, or nullopt when the entry is missing or no record.
std::optional<std::string> storedLanguage(const PersistentStore& store, std::string_view key)
{
    const auto value = store.read(key);
    if (!value)
        return std::nullopt;
    const Record* record = std::get_if<Record>(&*value);
    if (!record || !record->has("SprachID"))
        return std::nullopt;
    return *record->text("SprachID");
}

struct ImageRegistry {
    std::vector<std::string> names;
    std::unordered_map<std::string, std::string> paths;
};

const ImageRegistry& imageRegistry()
{
    static const ImageRegistry registry = [] {
        ImageRegistry built;
        built.names = {"LogoMorvanta800"};
        const auto& icons = MakerConfig::fixed().appIconNames;
        built.names.insert(built.names.end(), icons.begin(), icons.end());
        for (const char* name :
             {"Kueche_Verbrennung", "Kueche_Vergiftung", "Schlafplatz", "Spielzeug", "Bad_Ersticken", "Bad_Vergiftung",
              "Diele", "Kinderzimmer_Ersticken", "Kinderzimmer_Verletzung", "Wohnzimmer_1", "Wohnzimmer_2",
              "Garten_Ertrinken", "Garten_Verbrennung", "Spielplatz", "Tipps", "Zigarette",
              // the plants; "Kaiserkrone" has no picture
              "Bilsenkraut", "Blauregen", "Eibe", "Eisenhut", "Engelstrompete", "Fingerhut", "Gartenbohne",
              "Goldregen", "Heckenkirsche", "Kartoffel", "Lupine", "Oleander", "Maigloeckchen", "Rizinus",
              "Stechpalme", "Zaunruebe", "Schweigrohr", "Alpenveilchen", "Buchsbaum", "Christrose", "Efeu",
              "Feuerbohne", "Hahnenfuss", "Hundspetersilie", "Kirschlorbeer", "Korallenkirsche", "Rhododendron",
              "Scheinakazie", "Stechapfel", "Lebensbaum"})
            built.names.emplace_back(name);
        for (const std::string& name : built.names)
            built.paths.emplace(name, ":/assets/images/" + name + ".svg");
        return built;
    }();
    return registry;
}

} // namespace

std::string MetadatenHandler::gibEingestellteSprachID(const PersistentStore& store, const BuildConfig& config)
{
    if (auto manual = storedLanguage(store, kManuelleSprache))
        return *manual;
    std::string result = config.appStandardSprachID;
    if (auto system = storedLanguage(store, kSystemSprache)) {
        const auto& offered = appSprachen();
        if (std::any_of(offered.begin(), offered.end(),
                        [&](const Record& entry) { return entry.is("SprachID", *system); }))
            result = *system;
    }
    return result;
}

void MetadatenHandler::setzeSystemSprache(PersistentStore& store, std::string_view code)
{
    store.write(kSystemSprache, Record{{"SprachID", code}});
}

void MetadatenHandler::setzeManuelleSprache(PersistentStore& store, std::string_view code)
{
    store.write(kManuelleSprache, Record{{"SprachID", code}});
}

void MetadatenHandler::fuhreFunktionAus(std::string_view name, const Record& value, PersistentStore& store)
{
    // A row's own text carries no SprachID; storing something made up would pin a language nobody chose.
    if (name == "AppSpracheSpeichern" && value.has("SprachID"))
        setzeManuelleSprache(store, *value.text("SprachID"));
}

std::optional<RecordList> MetadatenHandler::gibListe(std::string_view name)
{
    if (name == "AppSprachen")
        return appSprachen();
    return std::nullopt;
}

std::optional<Record> MetadatenHandler::gibTextObjekt(std::string_view table, const PersistentStore& store)
{
    if (table != "notizenText")
        return std::nullopt;
    const std::string language = gibEingestellteSprachID(store);
    std::optional<Record> result;
    for (const Record& record : notizenText())
        if (record.is("SprachID", language))
            result = record;
    return result;
}

bool MetadatenHandler::istAppBewertet(const PersistentStore& store)
{
    return store.contains(kBewertungsStatus);
}

void MetadatenHandler::merkeAppAlsBewertet(PersistentStore& store)
{
    store.write(kBewertungsStatus, true);
}

bool MetadatenHandler::pruefeIstViewIDBewertungsrelevant(std::string_view viewID)
{
    const auto& list = appBewertungViewID();
    return std::any_of(list.begin(), list.end(), [&](const Record& entry) { return entry.is("ViewID", viewID); });
}

std::string MetadatenHandler::gibAppKuerzel(const BuildConfig& config)
{
    return config.appBasisKuerzel + config.appVersion;
}

std::optional<std::string> MetadatenHandler::gibBild(std::string_view name)
{
    const auto& paths = imageRegistry().paths;
    const auto it = paths.find(std::string(name));
    if (it == paths.end())
        return std::nullopt;
    return it->second;
}

const std::vector<std::string>& MetadatenHandler::bildNamen()
{
    return imageRegistry().names;
}
