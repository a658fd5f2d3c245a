// Stored group lists and favourites.
#include "Content/MetadatenHandler.h"
#include "Content/ViewHandler.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::ScriptedBackend;

namespace {

std::vector<std::string> fieldOf(const RecordList& list, const char* field)
{
    std::vector<std::string> values;
    for (const Record& record : list)
        values.push_back(record.textOr(field, "<absent>"));
    return values;
}

class GroupListTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedBackend::Shared> backend = std::make_shared<ScriptedBackend::Shared>();
    PersistentStore store = testsupport::scriptedStore(backend);
    Catalogue catalogue = testsupport::fixtureCatalogue();

    RecordList stored(const std::string& key) const
    {
        const auto value = store.read(key);
        return value && std::holds_alternative<RecordList>(*value) ? std::get<RecordList>(*value) : RecordList{};
    }
    Record head(const char* id) const { return ViewHandler::gibKopf(id, store, catalogue); }
};

} // namespace

TEST_F(GroupListTest, FirstReadStoresTheHeadsInTableOrderAndReturnsThemByTitle)
{
    const RecordList drinnen = ViewHandler::gibViewKoepfeAusGruppe("Drinnen", store, catalogue);

    EXPECT_EQ(fieldOf(drinnen, "ViewTitel"),
              (std::vector<std::string>{"Bad", "Diele/Hausflur", "Kinderzimmer", "Küche", "Sicherer Schlafplatz",
                                        "Spielzeugcheck", "Wohnzimmer"}));
    EXPECT_EQ(fieldOf(stored("Drinnende"), "ViewID"),
              (std::vector<std::string>{"Bad", "Küche", "Sicherer_Schlafplatz", "Spielzeugcheck", "Flur",
                                        "Kinderzimmer", "Wohnzimmer"}));
    EXPECT_EQ(backend->writes, 1) << "the first read saves the new list";
    EXPECT_EQ(stored("Drinnende")[0], head("Bad")) << "entries are complete copies, absent fields included";
}

TEST_F(GroupListTest, EveryGroupListsItsViewsByTitle)
{
    EXPECT_EQ(fieldOf(ViewHandler::gibViewKoepfeAusGruppe("Draussen", store, catalogue), "ViewTitel"),
              (std::vector<std::string>{"Balkon und Garten", "Garage und Keller", "Spielplatz"}));
    EXPECT_EQ(fieldOf(ViewHandler::gibViewKoepfeAusGruppe("Tipps", store, catalogue), "ViewTitel"),
              (std::vector<std::string>{"Allgemeine Tipps", "Tipps gegen Ersticken", "Tipps gegen Ertrinken",
                                        "Tipps gegen Verbrennung", "Tipps gegen Vergiftung",
                                        "Tipps gegen Verletzung"}));
    EXPECT_TRUE(ViewHandler::gibViewKoepfeAusGruppe("Favoriten", store, catalogue).empty());
    EXPECT_TRUE(store.read("Favoritende").has_value()) << "an empty list is stored too";
    EXPECT_TRUE(ViewHandler::gibViewKoepfeAusGruppe("KeineGruppe", store, catalogue).empty());
    EXPECT_TRUE(store.read("KeineGruppede").has_value());
}

TEST_F(GroupListTest, AddingAViewAlreadyThereWritesNothing)
{
    ViewHandler::gibViewKoepfeAusGruppe("Drinnen", store, catalogue);
    const int writes = backend->writes;
    ViewHandler::speicherViewZurGruppe(head("Bad"), "Drinnen", store, catalogue);
    EXPECT_EQ(backend->writes, writes);
    EXPECT_EQ(stored("Drinnende").size(), 7u);
}

TEST_F(GroupListTest, FavouritesAddAndRemoveLeaveAnEmptyListThatStaysEmpty)
{
    ViewHandler::speicherViewZurGruppe(head("Garage"), "Favoriten", store, catalogue);
    EXPECT_EQ(fieldOf(stored("Favoritende"), "ViewID"), (std::vector<std::string>{"Garage"}));
    EXPECT_TRUE(ViewHandler::pruefeIstViewInGruppe(head("Garage"), "Favoriten", store, catalogue));
    EXPECT_EQ(backend->durable.size(), 1u) << "the change is saved at once";

    ViewHandler::loescheViewAusGruppe(head("Garage"), "Favoriten", store, catalogue);
    EXPECT_TRUE(store.read("Favoritende").has_value());
    EXPECT_TRUE(stored("Favoritende").empty());
    EXPECT_FALSE(ViewHandler::pruefeIstViewInGruppe(head("Garage"), "Favoriten", store, catalogue));

    // An emptied group is not refilled from the head table.
    for (const Record& entry : ViewHandler::gibViewKoepfeAusGruppe("Drinnen", store, catalogue))
        ViewHandler::loescheViewAusGruppe(entry, "Drinnen", store, catalogue);
    EXPECT_TRUE(ViewHandler::gibViewKoepfeAusGruppe("Drinnen", store, catalogue).empty());
}

TEST_F(GroupListTest, RemovingWritesEvenWhenNothingWasRemoved)
{
    ViewHandler::gibViewKoepfeAusGruppe("Drinnen", store, catalogue);
    const int writes = backend->writes;
    ViewHandler::loescheViewAusGruppe(head("Garage"), "Drinnen", store, catalogue);
    EXPECT_EQ(backend->writes, writes + 1);
}

TEST_F(GroupListTest, AddedViewIsStoredLastButListedByTitle)
{
    ViewHandler::speicherViewZurGruppe(head("Garage"), "Drinnen", store, catalogue);
    EXPECT_EQ(stored("Drinnende").back().textOr("ViewID"), "Garage");
    const auto titles = fieldOf(ViewHandler::gibViewKoepfeAusGruppe("Drinnen", store, catalogue), "ViewTitel");
    EXPECT_EQ(titles[2], "Garage und Keller");
}

TEST_F(GroupListTest, StoredListsAreSnapshotsOfTheHeadTable)
{
    ViewHandler::gibViewKoepfeAusGruppe("Draussen", store, catalogue);

    CatalogueSource changed = testsupport::germanSource();
    const std::string from = "\"ViewTitel\":\"Spielplatz\"";
    changed.headsJson.replace(changed.headsJson.find(from), from.size(), "\"ViewTitel\":\"Neuer Titel\"");
    const std::string gone = "\"ViewGruppeID\":\"Draussen\"";
    changed.headsJson.replace(changed.headsJson.find(gone), gone.size(), "\"ViewGruppeID\":\"Entfernt\"");
    const Catalogue edited({changed});

    EXPECT_EQ(fieldOf(ViewHandler::gibViewKoepfeAusGruppe("Draussen", store, edited), "ViewTitel"),
              (std::vector<std::string>{"Balkon und Garten", "Garage und Keller", "Spielplatz"}));
}

TEST_F(GroupListTest, ListsArePerLanguage)
{
    ViewHandler::gibViewKoepfeAusGruppe("Drinnen", store, catalogue);
    MetadatenHandler::setzeManuelleSprache(store, "en");
    EXPECT_TRUE(ViewHandler::gibViewKoepfeAusGruppe("Drinnen", store, catalogue).empty());
    EXPECT_TRUE(store.read("Drinnenen").has_value());
    EXPECT_EQ(stored("Drinnende").size(), 7u) << "the German list stays untouched";
}

TEST_F(GroupListTest, AValueOfAnotherFormUnderTheKeyIsRebuilt)
{
    store.write("Drinnende", Record{{"verticalScrollPosition", "3"}});
    EXPECT_EQ(ViewHandler::gibViewKoepfeAusGruppe("Drinnen", store, catalogue).size(), 7u);
    store.write("Drinnende", std::string("kaputt"));
    EXPECT_EQ(ViewHandler::gibViewKoepfeAusGruppe("Drinnen", store, catalogue).size(), 7u);
}

TEST(PruefeKopfInListe, ComparesViewIDExactly)
{
    const RecordList list{Record{{"ViewID", "Bad"}}, Record{{"ViewTitel", "ohne ID"}}};
    EXPECT_TRUE(ViewHandler::pruefeKopfInListe(list, Record{{"ViewID", "Bad"}}));
    EXPECT_FALSE(ViewHandler::pruefeKopfInListe(list, Record{{"ViewID", "bad"}}));
    EXPECT_FALSE(ViewHandler::pruefeKopfInListe(list, Record{}));
    EXPECT_FALSE(ViewHandler::pruefeKopfInListe({}, Record{{"ViewID", "Bad"}}));
}
