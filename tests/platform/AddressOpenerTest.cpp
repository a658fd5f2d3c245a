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

        QTest::newRow("call 112") << "tel:112" << "tel:112";
        QTest::newRow("call Swiss poison centre") << "tel:145" << "tel:145";
        QTest::newRow("call international") << "tel:+498919240" << "tel:+498919240";
        QTest::newRow("call Vienna") << "tel:+4314064343" << "tel:+4314064343";
        QTest::newRow("call, scheme in capitals") << "TEL:+498919240" << "tel:+498919240";
        QTest::newRow("call national form") << "tel:08919240" << "";
        QTest::newRow("call with spaces") << "tel:+49 89 19240" << "";
        QTest::newRow("call with dashes") << "tel:+49-89-19240" << "";
        QTest::newRow("call with a parameter") << "tel:+498919240;ext=1" << "";
        QTest::newRow("call with a pause") << "tel:+498919240,1" << "";
        QTest::newRow("call USSD code") << "tel:*%2306%23" << "";
        QTest::newRow("call other short number") << "tel:110" << "";
        QTest::newRow("call plus zero") << "tel:+0498919240" << "";
        QTest::newRow("call too long") << "tel:+1234567890123456" << "";
        QTest::newRow("call nothing") << "tel:" << "";
        QTest::newRow("call plus alone") << "tel:+" << "";
        QTest::newRow("call slashes") << "tel://+498919240" << "";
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
