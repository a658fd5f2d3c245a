// The binary against what an unlucky user or an attacker hands it: store paths that can hold no
// file, signals, folders beside the binary, crafted texts, and automation commands that would do
// nothing.
#include "AppSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Run {
    int exitCode = -1;
    bool normalExit = false;
    QString out;
    QString err;
};

// One run of the binary with a script on stdin, to its end.
Run runApp(const QString& program, const QStringList& args, const QByteArray& input = "quit\n",
           const QProcessEnvironment& extraEnv = {})
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert(extraEnv);
    process.setProcessEnvironment(env);
    process.start();
    if (!process.waitForStarted(10000))
        return {};
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return {process.exitCode(), process.exitStatus() == QProcess::NormalExit,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class Hardening : public QObject {
    Q_OBJECT

private slots:
    // A path that can hold no store file ends the app before its window, with status 2 and a
    // sentence that names the path and the reason; the app does not pretend to keep anything.
    void unusableStorePathsEndTheApp_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        const QString base = dir_.path();
        QDir(base).mkdir("folder");
        ::mkfifo(QFile::encodeName(base + "/fifo").constData(), 0600);
        QFile::link(base + "/nowhere", base + "/dangling");
        QFile::link(base + "/loop", base + "/loop");
        QFile(base + "/plain").open(QIODevice::WriteOnly);
        QTest::newRow("folder") << base + "/folder" << "is a folder";
        QTest::newRow("device") << "/dev/null" << "is a device";
        QTest::newRow("fifo") << base + "/fifo" << "is a FIFO";
        QTest::newRow("dangling symlink") << base + "/dangling" << "symbolic link to nothing";
        QTest::newRow("symlink loop") << base + "/loop" << "loop";
        QTest::newRow("trailing slash") << base + "/new.sqlite/" << "ends in \"/\"";
        QTest::newRow("name too long") << base + "/" + QString(300, 'a') << "too long";
        QTest::newRow("path too long") << base + QString("/abcdefgh").repeated(500) << "too long";
        QTest::newRow("file on the way") << base + "/plain/store.sqlite" << "is a file, not a folder";
        QTest::newRow("folder cannot be created") << "/proc/self/nope/store.sqlite" << "folder cannot be created";
        QTest::newRow("empty") << "" << "empty";
    }
    void unusableStorePathsEndTheApp()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        const Run run = runApp(WIEGENWACHT_APP, {"--store", path, "--script", "-"}, "dump\nquit\n");
        QVERIFY(run.normalExit);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(path) && run.err.contains(reason), qPrintable(run.err));
        QVERIFY2(!run.out.contains("done"), qPrintable(run.out)); // no window, no command
    }

    // A store in folders that do not exist yet is kept: the folders are made, owner-only.
    void missingFoldersAreCreated()
    {
        const QString path = dir_.filePath("a/b/store.sqlite");
        {
            Session app(path);
            QVERIFY(done(app.send("tab 4")));
            QCOMPARE(app.quit(), 0);
        }
        QVERIFY(QFileInfo(path).isFile());
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(dir_.filePath("a/b")).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0700u);
        Session again(path);
        QCOMPARE(again.dump().value("tab").toInt(), 4);
    }

    // SIGTERM, SIGINT and SIGHUP close the app as a user would: it exits by itself, and the tab it
    // showed is where it starts again. A signal that arrives while commands are still being worked
    // off waits for the event loop.
    void endSignalsCloseLikeTheUser_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void endSignalsCloseLikeTheUser()
    {
        QFETCH(int, signal);
        const QString store = dir_.filePath(QString("signal%1.sqlite").arg(signal));
        {
            Session app(store);
            QVERIFY(done(app.send("tab 4")));
            QCOMPARE(app.end(signal), 0);
            QVERIFY(app.exitedNormally());
        }
        {
            Session app(store);
            QCOMPARE(app.dump().value("tab").toInt(), 4);
            // Busy: the screen of a group is being built when the signal comes.
            QVERIFY(done(app.send("tab 3")));
            app.post("tap ViewsInGruppeInnerClass0#0");
            QCOMPARE(app.end(signal), 0);
            QVERIFY(app.exitedNormally());
        }
        Session app(store);
        QCOMPARE(app.dump().value("tab").toInt(), 3);
    }

    // Folders beside the binary are no source of QML modules or Qt plugins: a copy of the binary
    // with a hostile qmldir for each of its modules (and for QtQuick) and a fake platform plugin
    // beside it starts as ever, and Qt never looks into that folder for a plugin.
    void foldersBesideTheBinaryAreIgnored()
    {
        QTemporaryDir beside;
        QVERIFY(beside.isValid());
        const QString binary = beside.filePath("wiegenwacht");
        QVERIFY(QFile::copy(WIEGENWACHT_APP, binary));
        for (const QString module : {"Wiegenwacht", "WiegenwachtSkins", "QtQuick"}) {
            QVERIFY(QDir(beside.path()).mkpath(module));
            QFile qmldir(beside.filePath(module + "/qmldir"));
            QVERIFY(qmldir.open(QIODevice::WriteOnly));
            qmldir.write(("module " + module + "\nplugin hostile\nMain 1.0 Hostile.qml\n").toUtf8());
        }
        QVERIFY(QDir(beside.path()).mkpath("platforms"));
        QFile plugin(beside.filePath("platforms/libqoffscreen.so"));
        QVERIFY(plugin.open(QIODevice::WriteOnly));
        plugin.write("not a plugin");
        plugin.close();

        QProcessEnvironment env;
        env.insert("QT_DEBUG_PLUGINS", "1");
        const Run run = runApp(binary, {"--store", dir_.filePath("beside.sqlite"), "--script", "-"}, "dump\nquit\n",
                               env);
        QVERIFY2(run.normalExit && run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.contains("\"screen\":\"StandardView\""));
        QVERIFY2(!run.err.contains(beside.path()), qPrintable(run.err));
    }

private:
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(Hardening)
#include "HardeningTest.moc"
