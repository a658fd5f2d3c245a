// Which addresses the app hands to the system, and in what form.
#include "platform/AddressOpener.h"

#include <QtTest>

class AddressOpenerTest : public QObject {
    Q_OBJECT

private slots:
    void openableForm_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("opened"); // empty: not opened

        QTest::newRow("store page") << "https://play.google.com/store/apps/details?id=de.morvanta.wiegenwacht"
                                    << "https://play.google.com/store/apps/details?id=de.morvanta.wiegenwacht";
        QTest::newRow("Apple store") << "itms-apps://apps.apple.com/app/id1583920417"
                                     << "itms-apps://apps.apple.com/app/id1583920417";
        QTest::newRow("Amazon store") << "amzn://apps/android?s=morvanta." << "amzn://apps/android?s=morvanta.";
        QTest::newRow("mail link, spaces encoded")
            << "mailto:feedback@example.com?subject=Feedback 'Wiegenwacht' &body=Schreib uns!"
            << "mailto:feedback@example.com?subject=Feedback%20'Wiegenwacht'%20&body=Schreib%20uns!";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("script") << "javascript:alert(1)" << "";
        QTest::newRow("no scheme") << "apps.apple.com/app/id1" << "";
        QTest::newRow("web without host") << "https://" << "";
        QTest::newRow("mail without address") << "mailto:" << "";
        QTest::newRow("empty, as from an unknown link code") << "" << "";
    }
    void openableForm()
    {
        QFETCH(QString, url);
        QFETCH(QString, opened);
        const auto form = addresses::openableForm(url.toStdString());
        QCOMPARE(form ? QString::fromStdString(*form) : QString(), opened);
    }
};

QTEST_GUILESS_MAIN(AddressOpenerTest)
#include "AddressOpenerTest.moc"
