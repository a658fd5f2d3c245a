// The real binary's store at a quiet moment: going to the background folds the journal into the file.
#include "AppSession.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

class StoreIdle : public QObject {
    Q_OBJECT

private slots:
    void backgroundLeavesTheJournalEmptyAndEverySaveKept()
    {
        QTemporaryDir dir;
        const QString store = dir.filePath("wiegenwacht.sqlite");
        {
            Session app(store, {"--device", "1080x1920@480"});
            app.send("wait 0");
            // The start saves the device class, so the journal holds something now.
            QVERIFY(QFileInfo(store + "-wal").size() > 0);
            app.send("background");
            QCOMPARE(QFileInfo(store + "-wal").size(), 0);
            app.send("tab 2");
            app.send("background");
            QCOMPARE(QFileInfo(store + "-wal").size(), 0);
            // Killed in the background: what was saved is in the file itself.
            app.end(SIGKILL);
        }
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open_v2(store.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM frame_state WHERE key = 'selectedTab'", -1, &statement, nullptr);
        QCOMPARE(sqlite3_step(statement), SQLITE_ROW);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))), QByteArray("\"2\""));
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
};

QTEST_GUILESS_MAIN(StoreIdle)
#include "StoreIdleTest.moc"
