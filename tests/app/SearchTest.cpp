// The two searches through the real binary: the plant screen's field and the search screen opened
// from the start page, their results, opening one, and the search text after a restart.
#include "AppSession.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

QList<QJsonObject> shown(const QJsonObject& dump, const QString& name)
{
    QList<QJsonObject> items;
    for (const QJsonObject& item : named(dump, name))
        if (item.value("visible").toBool())
            items << item;
    return items;
}

// The names of the plants the plant screen shows.
QStringList shownPlants(const QJsonObject& dump)
{
    QStringList names;
    for (const QJsonObject& line : shown(dump, "hGruppe"))
        names << firstNamed(line, "Ueberschrift").value("text").toString();
    return names;
}

QStringList resultPlaces(const QJsonObject& dump)
{
    QStringList places;
    for (const QJsonObject& result : shown(dump, "treffer"))
        places << firstNamed(result, "Titel").value("text").toString();
    return places;
}

// Whether the item lies wholly inside what the scroller shows.
bool onScreen(const QJsonObject& dump, const QJsonObject& item)
{
    const QJsonObject scroller = named(dump, "scroller").value(0);
    const double top = scroller.value("y").toDouble();
    const double bottom = top + scroller.value("height").toDouble();
    const double y = item.value("y").toDouble();
    return y >= top - 0.5 && y + item.value("height").toDouble() <= bottom + 0.5;
}

} // namespace

class SearchTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(dir_.isValid()); }

    // Typing filters the plants by any of their names; an unknown name says what to do; the search
    // text comes back after a restart.
    void plantScreenFiltersAndKeepsItsSearch()
    {
        const QString store = dir_.filePath("plants.sqlite");
        {
            Session app(store);
            QVERIFY(done(app.send("tab 5")));
            const QJsonObject before = app.dump();
            const QJsonObject field = named(before, "suchText").value(0);
            QCOMPARE(field.value("placeholder").toString(), QString("Giftpflanzen durchsuchen"));
            QCOMPARE(shownPlants(before).size(), 31);

            const struct {
                const char* typed;
                const char* plant;
            } cases[] = {
                {"thuja", "Abendländischer Lebensbaum"},
                {"Glyzinie", "Blauregen"},
                {"maigloeckchen", "Maiglöckchen"},
                {"Robinie", "Scheinakazie (Robinie)"},
            };
            for (const auto& c : cases) {
                QVERIFY(done(app.send(QString("type suchText %1").arg(c.typed))));
                QCOMPARE(shownPlants(app.dump()), QStringList{c.plant});
                QVERIFY(done(app.send("clear suchText")));
            }
            // The sort stays: a prefix keeps its plants in the screen's order.
            QVERIFY(done(app.send("type suchText stech")));
            QCOMPARE(shownPlants(app.dump()), (QStringList{"Europäische Stechpalme", "Stechapfel"}));
            QVERIFY(done(app.send("clear suchText")));
            QCOMPARE(shownPlants(app.dump()).size(), 31);

            QVERIFY(done(app.send("type suchText Zauberkraut")));
            const QJsonObject none = app.dump();
            QVERIFY(shownPlants(none).isEmpty());
            QVERIFY(shown(none, "leereListe").size() == 1);
            QVERIFY(firstNamed(shown(none, "leereListe").value(0), "giftnotrufHinweis")
                        .value("text").toString().contains("Giftnotruf"));

            QVERIFY(done(app.send("clear suchText")));
            QVERIFY(done(app.send("type suchText thuja")));
            QCOMPARE(app.quit(), 0);
        }
        {
            Session app(store);
            QVERIFY(done(app.send("tab 5")));
            const QJsonObject back = app.dump();
            QCOMPARE(named(back, "suchText").value(0).value("text").toString(), QString("thuja"));
            QCOMPARE(shownPlants(back), QStringList{"Abendländischer Lebensbaum"});
            QCOMPARE(app.quit(), 0);
            const QStringList warnings = app.qmlWarnings();
            QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join("; ")));
        }
    }

    // From the start page: a search finds rows with their place, a result opens its view with its
    // line on screen, back returns to the results, and the search screen survives a restart.
    void searchScreenOpensTheLineAndComesBack()
    {
        const QString store = dir_.filePath("search.sqlite");
        {
            Session app(store);
            QVERIFY(done(app.send("tap iconSuche")));
            const QJsonObject empty = app.dump();
            QCOMPARE(empty.value("screen").toString(), QString("Suche"));
            QCOMPARE(empty.value("depth").toInt(), 2);
            QVERIFY(shown(empty, "treffer").isEmpty());

            QVERIFY(done(app.send("type suchText knopfzelle")));
            const QJsonObject results = app.dump();
            const QStringList places = resultPlaces(results);
            QVERIFY2(places.contains("Küche › Ersticken"), qPrintable(places.join(", ")));
            QVERIFY(places.contains("Wohnzimmer"));
            const QString text = firstNamed(shown(results, "treffer").value(0), "Text").value("text").toString();
            QVERIFY2(text.contains("<b>"), qPrintable(text)); // the match is marked

            const qsizetype kitchen = places.indexOf("Küche › Ersticken");
            QVERIFY(done(app.send(QString("tap treffer#%1").arg(kitchen))));
            QVERIFY(done(app.send("wait 100")));
            const QJsonObject opened = app.dump();
            QCOMPARE(opened.value("screen").toString(), QString("StandardView"));
            QCOMPARE(opened.value("viewData").toObject().value("ViewID").toString(), QString("Kueche_Ersticken"));
            QVERIFY(visible(opened, "iconZurueck"));
            const int line = lineWhere(opened, [](const QJsonObject& l) {
                return firstNamed(l, "textLabel").value("text").toString().contains("Küchenwaage");
            });
            QVERIFY(line >= 0);
            QVERIFY(onScreen(opened, named(opened, "hGruppe")[line]));

            QVERIFY(done(app.send("back")));
            const QJsonObject again = app.dump();
            QCOMPARE(again.value("screen").toString(), QString("Suche"));
            QCOMPARE(named(again, "suchText").value(0).value("text").toString(), QString("knopfzelle"));
            // The list creates its entries as they come into view, so only the first few are compared.
            QCOMPARE(resultPlaces(again).mid(0, 3), places.mid(0, 3));
            QCOMPARE(app.quit(), 0);
        }
        {
            Session app(store);
            const QJsonObject back = app.dump();
            QCOMPARE(back.value("screen").toString(), QString("Suche"));
            QCOMPARE(named(back, "suchText").value(0).value("text").toString(), QString("knopfzelle"));
            QVERIFY(resultPlaces(back).contains("Küche › Ersticken"));
            // Back leads to the start page, which is where the search was opened.
            QVERIFY(done(app.send("back")));
            QCOMPARE(app.dump().value("title").toString(), QString("Startseite"));
            QCOMPARE(app.quit(), 0);
            const QStringList warnings = app.qmlWarnings();
            QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join("; ")));
        }
    }

    // A plant found by another name opens the plant screen at that plant, in the whole list even
    // when the plant screen keeps a search of its own.
    void plantResultOpensThePlantScreenAtThePlant()
    {
        const QString store = dir_.filePath("plant-result.sqlite");
        Session app(store);
        QVERIFY(done(app.send("tab 5")));
        QVERIFY(done(app.send("type suchText thuja")));
        QVERIFY(done(app.send("tab 1")));
        QVERIFY(done(app.send("tap iconSuche")));
        QVERIFY(done(app.send("type suchText Wunderbaum")));
        const QStringList places = resultPlaces(app.dump());
        QCOMPARE(places.value(0), QString("Giftpflanzen › Rizinus"));
        QVERIFY(done(app.send("tap treffer#0")));
        QVERIFY(done(app.send("wait 100")));
        const QJsonObject plants = app.dump();
        QCOMPARE(plants.value("screen").toString(), QString("StandardView_Giftpflanzen"));
        // The plant screen of the plant tab has no back button; opened from a result it has one.
        QVERIFY(visible(plants, "iconZurueck"));
        QCOMPARE(named(plants, "suchText").value(0).value("text").toString(), QString());
        QCOMPARE(shownPlants(plants).size(), 31);
        const int rizinus = lineWithText(plants, "Ueberschrift", "Rizinus");
        QVERIFY(rizinus >= 0);
        QVERIFY(onScreen(plants, firstNamed(named(plants, "hGruppe")[rizinus], "Ueberschrift")));
        QCOMPARE(app.quit(), 0);
    }

    // What a user types is text to search for: quotes, operators and brackets never stop the app.
    void typedSyntaxIsSearchedAsText()
    {
        Session app(dir_.filePath("syntax.sqlite"));
        QVERIFY(done(app.send("tap iconSuche")));
        for (const char* typed : {"\"", "NEAR(Eibe Efeu, 2)", "(((", "Eibe AND OR NOT *", "{body} : x", "^\"*\"'"}) {
            QVERIFY(done(app.send(QString("type suchText %1").arg(typed))));
            QVERIFY(done(app.send("clear suchText")));
        }
        QVERIFY(done(app.send("type suchText \"Eibe\"")));
        QCOMPARE(resultPlaces(app.dump()).value(0), QString("Giftpflanzen › Eibe"));
        QVERIFY(done(app.send("tab 5")));
        QVERIFY(done(app.send("type suchText (Eibe*")));
        QCOMPARE(shownPlants(app.dump()), QStringList{"Eibe"});
        QCOMPARE(app.quit(), 0);
    }

private:
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(SearchTest)
#include "SearchTest.moc"
