// The app as a screen reader meets it: the tree of accessible objects that the automation's `access`
// prints, the actions a screen reader runs (`act`), the keyboard (`key`) and what the app announces
// (`listen`), all through the real binary.
#include "AppSession.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <QtTest>

namespace {

QJsonObject access(Session& app)
{
    for (const QJsonObject& line : app.send("access"))
        if (line.contains("access"))
            return line;
    return {};
}

// The shown accessible objects in reading order.
void flattenAccess(const QJsonArray& nodes, QList<QJsonObject>& out)
{
    for (const QJsonValue& value : nodes) {
        out << value.toObject();
        flattenAccess(value.toObject().value("children").toArray(), out);
    }
}

QList<QJsonObject> objects(Session& app)
{
    QList<QJsonObject> out;
    flattenAccess(access(app).value("access").toArray(), out);
    return out;
}

bool has(const QJsonObject& node, const char* list, const QString& value)
{
    return node.value(list).toArray().contains(value);
}

QList<QJsonObject> withRole(const QList<QJsonObject>& nodes, const QString& role)
{
    QList<QJsonObject> out;
    for (const QJsonObject& node : nodes)
        if (node.value("role") == role)
            out << node;
    return out;
}

QList<QJsonObject> accessibleEvents(const QList<QJsonObject>& lines, const QString& type)
{
    QList<QJsonObject> out;
    for (const QJsonObject& line : lines)
        if (line.value("event") == "accessible" && line.value("type") == type)
            out << line;
    return out;
}

QString title(Session& app)
{
    return app.dump().value("title").toString();
}

// Start page → Drinnen → Küche → Vergiftung, by screen reader actions alone.
void openPoisoningChecklist(Session& app)
{
    for (const char* step : {"act @Drinnen press", "act @Küche press", "act @Vergiftung press"})
        QVERIFY2(done(app.send(step)), step);
    QCOMPARE(title(app), QString("Vergiftung"));
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(dir_.isValid()); }

    // Qt Quick's buttons do nothing on a screen reader's press unless the app handles it: every
    // control a finger can tap offers the action, on each kind of screen.
    void everyTappableControlHasItsAction()
    {
        Session app(dir_.filePath("actions.sqlite"));
        const QStringList steps{"", "act @Drinnen press", "act @Küche press", "act @Vergiftung press",
                                "act tab1 press", "act iconImpressum press", "act iconNotfall press"};
        for (const QString& step : steps) {
            if (!step.isEmpty())
                QVERIFY2(done(app.send(step)), qPrintable(step));
            for (const QJsonObject& node : objects(app)) {
                const QString role = node.value("role").toString();
                const QString what = step + ": " + role + " " + node.value("name").toString();
                if (role == "Button" || role == "Link" || role == "PageTab")
                    QVERIFY2(has(node, "actions", "Press"), qPrintable(what));
                if (role == "CheckBox")
                    QVERIFY2(has(node, "actions", "Toggle"), qPrintable(what));
            }
        }
        QCOMPARE(app.quit(), 0);
    }

    // The press runs what the tap runs, once: each step's screen is the one the tap leads to.
    void pressDoesWhatATapDoes()
    {
        struct Step {
            const char* command;
            const char* title;
            int depth;
        };
        const Step steps[] = {
            {"act tab2 press", "Drinnen", 1},                // a tab
            {"act @Küche press", "Küche", 2},                // a group-list entry
            {"act @Vergiftung press", "Vergiftung", 3},      // a link
            {"act iconZurueck press", "Küche", 2},           // back
            {"act tab2 press", "Drinnen", 1},                // the shown tab again: its first screen
            {"act tab1 press", "Startseite", 1},
            {"act iconImpressum press", "Impressum", 2},     // the imprint
            {"act @Bildverzeichnis press", "Bildverzeichnis", 3}, // a content button
            {"act iconNotfall press", "Notfall", 4},         // the emergency screen
        };
        Session app(dir_.filePath("press.sqlite"));
        for (const Step& step : steps) {
            QVERIFY2(done(app.send(step.command)), step.command);
            const QJsonObject dump = app.dump();
            QCOMPARE(dump.value("title").toString(), QString(step.title));
            QCOMPARE(dump.value("depth").toInt(), step.depth);
        }
        // The emergency calls and the region choice, pressed as a screen reader does.
        QCOMPARE(app.openedUrls(app.send("act notruf112 press")), QStringList{"tel:112"});
        QVERIFY(done(app.send("act giftnotrufRegion press")));
        QVERIFY(done(app.send("act @Bayern press")));
        QCOMPARE(app.openedUrls(app.send("act giftnotrufAnrufen press")), QStringList{"tel:+498919240"});
        QCOMPARE(app.openedUrls(app.send("act giftnotruf press")), QStringList{"tel:+493019240"});
        QVERIFY(done(app.send("act iconZurueck press")));
        // The no-ads button opens the store, as its tap does.
        QCOMPARE(app.openedUrls(app.send("act B_NoAds press")).size(), 1);
        QCOMPARE(app.quit(), 0);
    }

    void favouritesPressTogglesOnce()
    {
        Session app(dir_.filePath("favourites.sqlite"));
        app.send("act @Drinnen press");
        app.send("act @Küche press");
        QCOMPARE(named(app.dump(), "iconFavoriten").value(0).value("accessibleName").toString(),
                 QString("Zu den Favoriten hinzufügen"));
        app.send("act iconFavoriten press");
        QCOMPARE(named(app.dump(), "iconFavoriten").value(0).value("accessibleName").toString(),
                 QString("Aus den Favoriten entfernen"));
        QCOMPARE(app.quit(), 0);
    }

    // The box's state change is announced with the state it changed to; unticking was told as ticking.
    void tickAndUntickAreAnnouncedWithTheNewState()
    {
        Session app(dir_.filePath("untick.sqlite"));
        openPoisoningChecklist(app);
        app.send("listen");
        const char* commands[] = {"act checkbox toggle", "act checkbox toggle", "act checkbox press", "act checkbox press"};
        bool expected = true;
        for (const char* command : commands) {
            const QList<QJsonObject> changes = accessibleEvents(app.send(command), "StateChanged");
            QCOMPARE(changes.size(), 1);
            QVERIFY(has(changes.first(), "changed", "checked"));
            QCOMPARE(has(changes.first(), "states", "checked"), expected);
            QCOMPARE(named(app.dump(), "checkbox").value(0).value("checked").toBool(), expected);
            expected = !expected;
        }
        QCOMPARE(app.quit(), 0);
    }

    // A question is read once: the tick box carries it, the text beside it is not a second object;
    // and the screen's title is one heading, not again the first heading of the content.
    void everyTextIsReadOnce()
    {
        Session app(dir_.filePath("once.sqlite"));
        openPoisoningChecklist(app);
        const QList<QJsonObject> nodes = objects(app);
        QVERIFY(!withRole(nodes, "CheckBox").isEmpty());
        for (qsizetype i = 0; i + 1 < nodes.size(); ++i)
            if (nodes[i].value("role") == "CheckBox")
                QVERIFY2(nodes[i + 1].value("name") != nodes[i].value("name"), qPrintable(nodes[i].value("name").toString()));
        int titles = 0;
        for (const QJsonObject& heading : withRole(nodes, "Heading"))
            titles += heading.value("name") == "Vergiftung";
        QCOMPARE(titles, 1);
        QCOMPARE(app.quit(), 0);
    }

    // After every screen change the focus is on the new screen's title, which a screen reader reads.
    void focusGoesToTheNewScreen()
    {
        Session app(dir_.filePath("focus.sqlite"));
        app.send("listen");
        // The first screen too, once the app has started.
        QCOMPARE(access(app).value("focus").toObject().value("name").toString(), QString("Startseite"));
        const std::pair<const char*, const char*> steps[] = {
            {"act @Drinnen press", "Drinnen"},  // a tab switch
            {"act @Küche press", "Küche"},      // a push
            {"act iconZurueck press", "Drinnen"}, // back
            {"act tab5 press", "Giftpflanzen"},
        };
        for (const auto& [command, screen] : steps) {
            const QList<QJsonObject> focus = accessibleEvents(app.send(command), "Focus");
            QVERIFY2(!focus.isEmpty(), command);
            QCOMPARE(focus.last().value("name").toString(), QString(screen));
            const QJsonObject now = access(app).value("focus").toObject();
            QCOMPARE(now.value("object").toString(), QString("titleDisplay"));
            QCOMPARE(now.value("name").toString(), QString(screen));
        }
        QCOMPARE(app.quit(), 0);
    }

    // Tab visits every tick box and link in reading order, and leaves the notes without typing into them.
    void tabReachesEveryTickBoxAndLinkInOrder()
    {
        Session app(dir_.filePath("tab.sqlite"));
        openPoisoningChecklist(app);
        QStringList expected;
        for (const QJsonObject& node : objects(app))
            if (node.value("role") == "CheckBox" || node.value("role") == "Link")
                expected << node.value("name").toString();
        QVERIFY(expected.size() > 5);
        app.send("listen");
        QStringList reached;
        for (qsizetype i = 0; i < expected.size() + 10 && !reached.endsWith("Notizen"); ++i)
            for (const QJsonObject& focus : accessibleEvents(app.send("key Tab"), "Focus"))
                reached << focus.value("name").toString();
        qsizetype at = 0;
        for (const QString& name : reached)
            if (at < expected.size() && name == expected[at])
                ++at;
        QVERIFY2(at == expected.size(), qPrintable("missed " + expected.value(at)));
        QCOMPARE(reached.last(), QString("Notizen"));

        // The keyboard ticks the box it is on, as a tap does.
        app.send("act checkbox focus");
        app.send("key Space");
        QVERIFY(named(app.dump(), "checkbox").value(0).value("checked").toBool());

        app.send("type eingabe Abflussreiniger");
        const QList<QJsonObject> left = accessibleEvents(app.send("key Tab"), "Focus");
        QVERIFY(!left.isEmpty());
        QVERIFY(left.last().value("name") != "Notizen");
        QCOMPARE(named(app.dump(), "eingabe").value(0).value("text").toString(), QString("Abflussreiniger"));
        QCOMPARE(app.quit(), 0);
    }

    void namesSayWhatTheUserNeeds()
    {
        Session app(dir_.filePath("names.sqlite"));
        openPoisoningChecklist(app);
        const QList<QJsonObject> nodes = objects(app);
        const QList<QJsonObject> bars = withRole(nodes, "PageTabList");
        QCOMPARE(bars.size(), 1);
        QCOMPARE(bars.first().value("name").toString(), QString("Bereiche"));
        QStringList selected;
        for (const QJsonObject& tab : withRole(nodes, "PageTab"))
            if (has(tab, "states", "selected"))
                selected << tab.value("name").toString();
        QCOMPARE(selected, QStringList{"Drinnen"});
        // The scroll indicator has nothing to read.
        QVERIFY(withRole(nodes, "Indicator").isEmpty());
        QVERIFY(withRole(nodes, "ScrollBar").isEmpty());
        const QList<QJsonObject> notes = withRole(nodes, "EditableText");
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.first().value("name").toString(), QString("Notizen"));
        QCOMPARE(notes.first().value("description").toString(),
                 named(app.dump(), "eingabe").value(0).value("placeholder").toString());
        // Texts are read by word or line through the text interface, which holds what is read aloud.
        for (const QString role : {"StaticText", "Heading", "Link"})
            for (const QJsonObject& text : withRole(nodes, role))
                QCOMPARE(text.value("text").toString(), text.value("name").toString());
        // A picture says what it shows: the role says it is one, and a file name says nothing.
        const QList<QJsonObject> pictures = withRole(nodes, "Graphic");
        QVERIFY(!pictures.isEmpty());
        for (const QJsonObject& picture : pictures) {
            const QString name = picture.value("name").toString();
            QVERIFY2(name.size() > 10 && !name.startsWith("Bild") && !name.contains(".svg"), qPrintable(name));
        }
        QCOMPARE(app.quit(), 0);
    }

    // The scene is scaled at its root; what is reported covers what is drawn, on every density.
    void reportedSizesAreDrawnSizes()
    {
        for (const char* device : {"1080x1920@480", "640x1136@320", "1536x2048@264"}) {
            Session app(dir_.filePath(QString("sizes%1.sqlite").arg(device).remove('@')), {"--device", device});
            openPoisoningChecklist(app);
            for (const QJsonObject& node : objects(app)) {
                const QJsonArray rect = node.value("rect").toArray();
                const QJsonArray drawn = node.value("drawn").toArray();
                QCOMPARE(rect.size(), 4);
                for (int i = 0; i < 4; ++i)
                    QVERIFY2(std::abs(rect[i].toInt() - drawn[i].toInt()) <= 1,
                             qPrintable(QString(device) + " " + node.value("name").toString()));
            }
            QCOMPARE(app.quit(), 0);
        }
    }

private:
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
