#include "Content/MetadatenHandler.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>

TEST(Sprache, ResolutionPrefersTheUsersChoiceThenAnOfferedDeviceLanguage)
{
    struct Case {
        const char* system;  // nullptr: nothing stored
        const char* manual;  // nullptr: nothing stored
        const char* resolved;
    };
    const Case cases[] = {
        {nullptr, nullptr, "de"},
        {"de", nullptr, "de"},
        {"en", nullptr, "de"}, // not offered
        {"", nullptr, "de"},
        {"en", "fr", "fr"},    // a choice wins even when the list does not offer it
        {nullptr, "en", "en"},
    };
    for (const Case& test : cases) {
        PersistentStore store = PersistentStore::inMemory();
        if (test.system)
            MetadatenHandler::setzeSystemSprache(store, test.system);
        if (test.manual)
            MetadatenHandler::setzeManuelleSprache(store, test.manual);
        EXPECT_EQ(MetadatenHandler::gibEingestellteSprachID(store), test.resolved)
            << (test.system ? test.system : "-") << "/" << (test.manual ? test.manual : "-");
    }
}

TEST(Sprache, LanguageRecordsOfAnotherFormAreIgnored)
{
    PersistentStore store = PersistentStore::inMemory();
    store.write("manuelleSprache", std::string("en"));
    store.write("systemSprache", Record{{"Titel", "Deutsch"}});
    EXPECT_EQ(MetadatenHandler::gibEingestellteSprachID(store), "de");
}

TEST(Sprache, AppSpracheSpeichernStoresTheChosenEntryOnly)
{
    PersistentStore store = PersistentStore::inMemory();
    const RecordList languages = MetadatenHandler::gibListe("AppSprachen").value();
    ASSERT_EQ(languages.size(), 1u);
    EXPECT_EQ(languages[0], (Record{{"SprachID", "de"}, {"Titel", "Deutsch"}}));

    MetadatenHandler::fuhreFunktionAus("AndereFunktion", languages[0], store);
    EXPECT_FALSE(store.contains("manuelleSprache"));
    // A row's own text carries no language.
    MetadatenHandler::fuhreFunktionAus("AppSpracheSpeichern", Record{{"Inhalt", "Sprache"}}, store);
    EXPECT_FALSE(store.contains("manuelleSprache"));

    MetadatenHandler::fuhreFunktionAus("AppSpracheSpeichern", languages[0], store);
    EXPECT_EQ(std::get<Record>(*store.read("manuelleSprache")), (Record{{"SprachID", "de"}}));
    EXPECT_FALSE(MetadatenHandler::gibListe("Andere").has_value());
}

TEST(TextObjekt, NotesTextFollowsTheResolvedLanguage)
{
    PersistentStore store = PersistentStore::inMemory();
    EXPECT_TRUE(MetadatenHandler::gibTextObjekt("notizenText", store)->is("Ueberschrift", "Notizen"));
    MetadatenHandler::setzeManuelleSprache(store, "en");
    EXPECT_TRUE(MetadatenHandler::gibTextObjekt("notizenText", store)->is("PromptText", "Notes are saved automatically."));
    MetadatenHandler::setzeManuelleSprache(store, "fr");
    EXPECT_FALSE(MetadatenHandler::gibTextObjekt("notizenText", store).has_value());
    EXPECT_FALSE(MetadatenHandler::gibTextObjekt("andereTabelle", store).has_value());
}

TEST(Bewertung, FlagIsSetOnceAndSurvivesARestart)
{
    testsupport::TempDir dir;
    const auto file = dir.path() / "s.sqlite";
    {
        PersistentStore store = PersistentStore::openFile(file);
        EXPECT_FALSE(MetadatenHandler::istAppBewertet(store));
        MetadatenHandler::merkeAppAlsBewertet(store);
        EXPECT_TRUE(MetadatenHandler::istAppBewertet(store));
        ASSERT_TRUE(store.save());
    }
    PersistentStore reopened = PersistentStore::openFile(file);
    EXPECT_TRUE(MetadatenHandler::istAppBewertet(reopened));

    // Any stored value counts, whatever its form.
    PersistentStore other = PersistentStore::inMemory();
    other.write("bewertungsStatus", std::string("nein"));
    EXPECT_TRUE(MetadatenHandler::istAppBewertet(other));
}

TEST(Bewertung, OnlyThePlaygroundIsTiedToRating)
{
    EXPECT_TRUE(MetadatenHandler::pruefeIstViewIDBewertungsrelevant("Spielplatz"));
    EXPECT_FALSE(MetadatenHandler::pruefeIstViewIDBewertungsrelevant("Spielplatz_Lage"));
    EXPECT_FALSE(MetadatenHandler::pruefeIstViewIDBewertungsrelevant("spielplatz"));
    EXPECT_FALSE(MetadatenHandler::pruefeIstViewIDBewertungsrelevant(""));
}

TEST(AppKuerzel, IsTheProductCodeFollowedByTheEdition)
{
    EXPECT_EQ(MetadatenHandler::gibAppKuerzel(), "QRWA" + BuildConfig::fixed().appVersion);
    BuildConfig full = BuildConfig::fixed();
    full.appVersion = "FULL";
    EXPECT_EQ(MetadatenHandler::gibAppKuerzel(full), "QRWAFULL");
}

TEST(BildRegister, HoldsFiftyThreeDistinctNamesWithResourcePaths)
{
    const auto& names = MetadatenHandler::bildNamen();
    EXPECT_EQ(names.size(), 53u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(MetadatenHandler::gibBild("Eibe"), ":/assets/images/Eibe.svg");
    EXPECT_FALSE(MetadatenHandler::gibBild("Kaiserkrone").has_value());
    EXPECT_FALSE(MetadatenHandler::gibBild("eibe").has_value()) << "names are case-sensitive";
    EXPECT_FALSE(MetadatenHandler::gibBild("").has_value());
}
