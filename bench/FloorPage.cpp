// The floor for tap to first frame of a pushed screen. It opens a window on the app's --device, loads
// the pages of --pages FILE (JSON: a page's name to its items, each {"kind", "x", "y", "inList", and
// the properties to set}, see bench/run-floor) and reads commands from stdin: `push NAME` builds that
// page of plain Qt Quick items on top of the one shown, `back` removes the top page, `shot FILE` saves
// the window as a picture, `quit` ends.
// Each command is answered as the app's automation answers it: {"done": command, "ms": from the start
// of the command to the next frame swapped}.
#include "assets/AssetPaths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr int kFrameTimeoutMs = 3000;

struct Floor {
    QQuickWindow* window = nullptr;
    QQuickItem* host = nullptr;
    QJsonObject pages;
    QList<QQuickItem*> stack;
    QTextStream out{stdout};

    QQuickItem* make(const QString& kind, QQuickItem* parent, const QJsonObject& properties)
    {
        auto* component = window->property(kind.toLatin1().constData()).value<QQmlComponent*>();
        if (!component)
            return nullptr;
        QObject* object = component->beginCreate(qmlContext(window));
        for (auto it = properties.begin(); it != properties.end(); ++it)
            QQmlProperty(object, it.key()).write(it.value().toVariant());
        auto* item = qobject_cast<QQuickItem*>(object);
        item->setParentItem(parent);
        component->completeCreate();
        return item;
    }

    bool push(const QString& name)
    {
        if (!pages.contains(name))
            return false;
        const QJsonObject page = pages.value(name).toObject();
        QQuickItem* root = make("page", host, {{"width", host->width()}, {"height", host->height()}});
        const QJsonObject listRect = page.value("list").toObject();
        QQuickItem* list = make("list", root, listRect);
        const double listX = listRect.value("x").toDouble(), listY = listRect.value("y").toDouble();
        for (const QJsonValue& value : page.value("items").toArray()) {
            QJsonObject item = value.toObject();
            const bool inList = item.take("inList").toBool();
            const QString kind = item.take("kind").toString();
            if (inList) {
                item.insert("x", item.value("x").toDouble() - listX);
                item.insert("y", item.value("y").toDouble() - listY);
            }
            make(kind, inList ? list : root, item);
        }
        if (!stack.isEmpty())
            stack.last()->setVisible(false);
        stack.append(root);
        return true;
    }

    void back()
    {
        if (stack.isEmpty())
            return;
        stack.takeLast()->deleteLater();
        if (!stack.isEmpty())
            stack.last()->setVisible(true);
    }

    void next()
    {
        std::string input;
        if (!std::getline(std::cin, input)) {
            QCoreApplication::quit();
            return;
        }
        const QString command = QString::fromStdString(input).trimmed();
        if (command.isEmpty()) {
            QTimer::singleShot(0, qApp, [this] { next(); });
            return;
        }
        if (command == "quit") {
            out << QJsonDocument(QJsonObject{{"done", command}, {"ms", 0}}).toJson(QJsonDocument::Compact) << Qt::endl;
            QCoreApplication::quit();
            return;
        }
        QElapsedTimer timer;
        timer.start();
        if (command.startsWith("push ")) {
            if (!push(command.mid(5))) {
                out << QJsonDocument(QJsonObject{{"error", "no page " + command.mid(5)}}).toJson(QJsonDocument::Compact)
                    << Qt::endl;
                QCoreApplication::exit(1);
                return;
            }
        } else if (command == "back") {
            back();
        } else if (command.startsWith("shot ")) {
            // To look at a page beside the app's screenshot of the same screen.
            window->grabWindow().save(command.mid(5));
        }
        finish(command, timer.nsecsElapsed());
    }

    // As the app's automation: waits for the next frame on screen, then reports the command's time to it.
    void finish(const QString& command, qint64 startedNs)
    {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        auto finished = std::make_shared<bool>(false);
        auto report = [this, command, startedNs, timer, finished] {
            if (std::exchange(*finished, true))
                return;
            const double ms = static_cast<double>(startedNs + timer->nsecsElapsed()) / 1e6;
            out << QJsonDocument(QJsonObject{{"done", command}, {"ms", std::round(ms * 1000) / 1000}})
                       .toJson(QJsonDocument::Compact)
                << Qt::endl;
            QTimer::singleShot(0, qApp, [this] { next(); });
        };
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(window, &QQuickWindow::frameSwapped, qApp, [report, connection] {
            QObject::disconnect(*connection);
            report();
        });
        QTimer::singleShot(kFrameTimeoutMs, qApp, [report, connection] {
            QObject::disconnect(*connection);
            report();
        });
        window->update();
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (QGuiApplication::platformName() == "offscreen" && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    assetpaths::ensureLinked();
    // The app's faces, under the families its screens ask for.
    for (std::string_view file : assetpaths::kFontFiles)
        QFontDatabase::addApplicationFont(QString::fromStdString(assetpaths::font(file)));
    QFont::insertSubstitution("RobotoRegular", "Roboto");
    QFont::insertSubstitution("RobotoBold", "Roboto");
    QGuiApplication::setFont(QFont("RobotoRegular"));

    double width = 1080, height = 1920, dpi = 480;
    QString pagesFile;
    const QStringList arguments = QGuiApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--pages")
            pagesFile = arguments[i + 1];
        if (arguments[i] != "--device")
            continue;
        static const QRegularExpression pattern("^(\\d+)x(\\d+)@(\\d+(?:\\.\\d+)?)$");
        const auto match = pattern.match(arguments[i + 1]);
        if (!match.hasMatch()) {
            QTextStream(stderr) << "--device wants WIDTHxHEIGHT@DPI, e.g. 1080x1920@480\n";
            return 2;
        }
        width = match.captured(1).toDouble();
        height = match.captured(2).toDouble();
        dpi = match.captured(3).toDouble();
    }
    QFile file(pagesFile);
    if (!file.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "FloorPage --device D --pages FILE: cannot read " << pagesFile << "\n";
        return 2;
    }
    Floor floor;
    floor.pages = QJsonDocument::fromJson(file.readAll()).object();

    QQmlApplicationEngine engine;
    engine.setInitialProperties({{"width", width}, {"height", height}, {"unitScale", dpi / 320}});
    engine.load(QUrl("qrc:/FloorPageBench/FloorPage.qml"));
    if (engine.rootObjects().isEmpty())
        return 1;
    floor.window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!floor.window)
        return 1;
    floor.host = floor.window->findChild<QQuickItem*>("host");
    if (!floor.host)
        return 1;
    // Commands start after the first frame, as the app's do.
    QObject::connect(
        floor.window, &QQuickWindow::frameSwapped, &application, [&floor] { floor.next(); },
        Qt::SingleShotConnection);
    return application.exec();
}
