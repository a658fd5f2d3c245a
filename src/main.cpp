// The desktop entry point: a simulated device from the command line, the store file, and the two
// unattended modes (screenshots and scripts) that tests and tools use.
#include "App_Template.h"
#include "assets/AssetPaths.h"
#include "platform/AddressOpener.h"
#include "automation/Automation.h"
#include "platform/DesktopAdServices.h"
#include "store/PersistentStore.h"
#include "skins/SkinItems.h"
#include "skins/TintedIcons.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

// The frame's QML module and the app's own Controls style, linked in.
Q_IMPORT_QML_PLUGIN(WiegenwachtPlugin)
Q_IMPORT_QML_PLUGIN(WiegenwachtSkinsPlugin)

namespace {

int signalPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

// SIGTERM closes the app as a user would, so the navigation state is saved.
void closeOnTerminate(QQuickWindow& window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] { window.close(); });
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

void loadFonts()
{
    for (std::string_view file : assetpaths::kFontFiles)
        QFontDatabase::addApplicationFont(QString::fromStdString(assetpaths::font(file)));
    // The embedded faces name their family "Roboto"; the style classes ask for them by face.
    QFont::insertSubstitution("RobotoRegular", "Roboto");
    QFont::insertSubstitution("RobotoBold", "Roboto");
    QGuiApplication::setFont(QFont("RobotoRegular"));
    // The generic sans-serif face of the simulated phone is Roboto, as on Android.
    skins::installButtonLabelFamily("Roboto");
}

bool parseDevice(const QString& text, DeviceInfo& device)
{
    static const QRegularExpression pattern("^(\\d+)x(\\d+)@(\\d+(?:\\.\\d+)?)$");
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    device.widthPx = match.captured(1).toDouble();
    device.heightPx = match.captured(2).toDouble();
    device.dpi = match.captured(3).toDouble();
    return device.widthPx >= 1 && device.heightPx >= 1 && device.dpi >= 1 && device.widthPx <= 10000
           && device.heightPx <= 10000;
}

QString defaultStorePath()
{
    // The store creates the missing folders itself, owner-only.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return dir + "/wiegenwacht.sqlite";
}

std::optional<QStringList> readScript(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    return QString::fromUtf8(file.readAll()).split('\n');
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication::setApplicationName("wiegenwacht");
    QGuiApplication::setOrganizationName("Morvanta Apps");
    QGuiApplication application(argc, argv);
    // Without a GPU, as in CI, the software renderer draws exactly the same picture.
    if (QGuiApplication::platformName() == "offscreen" && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    QCommandLineParser parser;
    parser.setApplicationDescription("Wiegenwacht Checklisten");
    parser.addHelpOption();
    const QCommandLineOption storeOption("store", "The store file.", "PATH");
    const QCommandLineOption deviceOption("device", "Simulated screen: pixels and density.", "WIDTHxHEIGHT@DPI",
                                          "1080x1920@480");
    const QCommandLineOption manufacturerOption("manufacturer", "The device's manufacturer text.", "TEXT",
                                                QSysInfo::prettyProductName());
    const QCommandLineOption languageOption("language", "The system language.", "CODE",
                                            QLocale::system().name().section('_', 0, 0));
    const QCommandLineOption screenshotsOption("screenshots", "Render the first screen of each tab, then exit.",
                                               "DIR");
    const QCommandLineOption scriptOption("script", "Run automation commands from FILE (- for stdin).", "FILE");
    parser.addOptions({storeOption, deviceOption, manufacturerOption, languageOption, screenshotsOption, scriptOption});
    parser.process(application);

    DeviceInfo device;
    if (!parseDevice(parser.value(deviceOption), device)) {
        QTextStream(stderr) << "--device wants WIDTHxHEIGHT@DPI, e.g. 1080x1920@480\n";
        return 2;
    }
    device.manufacturer = parser.value(manufacturerOption).toStdString();
    device.language = parser.value(languageOption).toStdString();

    std::optional<QStringList> script;
    const bool scripted = parser.isSet(scriptOption);
    const bool fromStdin = parser.value(scriptOption) == "-";
    if (scripted && !fromStdin) {
        script = readScript(parser.value(scriptOption));
        if (!script) {
            QTextStream(stderr) << "cannot read the script " << parser.value(scriptOption) << "\n";
            return 2;
        }
    }
    const bool screenshots = parser.isSet(screenshotsOption);

    // The ad service comes first, in every edition.
    SimulatedAdService simulatedAds;
    ScriptedAdService scriptedAds;
    AdService& ads = (scripted || screenshots) ? static_cast<AdService&>(scriptedAds) : simulatedAds;
    ads.initialise();

    assetpaths::ensureLinked();
    loadFonts();

    const QString storePath = parser.isSet(storeOption) ? parser.value(storeOption) : defaultStorePath();
    PersistentStore store = PersistentStore::openFile(storePath.toStdString());

    QTextStream out(stdout);
    // Owned here so that it ends with the run: nothing else holds it, and the frame is gone before it.
    std::unique_ptr<Automation> automation;
    addresses::Opener opener = addresses::desktopOpener();
    if (scripted || screenshots) {
        opener = addresses::reportingOpener([&automation, &out](const std::string& url) {
            if (automation)
                automation->printEvent("openUrl", "url", QString::fromStdString(url));
            else
                out << "{\"event\":\"openUrl\",\"url\":\"" << QString::fromStdString(url) << "\"}" << Qt::endl;
        });
    }

    App_Template app(store, device, ads, opener);
    app.initialise();
    if (screenshots)
        for (int tab = 1; tab <= NavigationState::kTabs; ++tab)
            while (app.depth(tab) > 1)
                app.pop(tab);

    QQuickStyle::setStyle("WiegenwachtSkins");
    QQmlApplicationEngine engine;
    engine.addImageProvider(TintedIcons::kProviderId, new TintedIcons);
    engine.load(QUrl("qrc:/Wiegenwacht/Main.qml"));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return 1;
    app.frameComplete();
    if (screenshots)
        scriptedAds.receive(SimulatedAdService::kBannerHeight);

    closeOnTerminate(*window);
    // Closing the window, quitting and SIGTERM all end the event loop here, with the screens still alive.
    if (!screenshots)
        QObject::connect(&application, &QCoreApplication::aboutToQuit, &app, [&app] { app.saveNavigationState(); });

    if (screenshots) {
        const QString dir = parser.value(screenshotsOption);
        QDir().mkpath(dir);
        QStringList commands;
        for (int tab = 1; tab <= NavigationState::kTabs; ++tab)
            commands << QString("tab %1").arg(tab) << "wait 50"
                     << QString("shot %1/tab%2.png").arg(dir).arg(tab);
        commands << "tab 1";
        // The automation's own lines are not this mode's output; only the pictures and where they are.
        QString log;
        QTextStream quiet(&log);
        automation = std::make_unique<Automation>(*window, app, scriptedAds, commands, quiet);
        // The first screens are shown, not saved as the user's place.
        automation->setSavesState(false);
        automation->start();
        const int result = application.exec();
        if (result == 0)
            out << "Wrote " << QDir(dir).absoluteFilePath("tab1.png") << " … tab6.png" << Qt::endl;
        else
            QTextStream(stderr) << log;
        return result;
    }
    if (scripted) {
        automation = fromStdin ? std::make_unique<Automation>(*window, app, scriptedAds, out)
                               : std::make_unique<Automation>(*window, app, scriptedAds, *script, out);
        automation->start();
    }
    const int result = application.exec();
    // The close has saved what it could; what it could not is lost with the process.
    if (result == 0 && store.unsavedCount() > 0) {
        QTextStream(stderr) << "wiegenwacht: " << store.unsavedCount() << " changes could not be saved to "
                            << storePath << " and are lost\n";
        return 3;
    }
    return result;
}
