// A QML window with one Qt Quick Controls button and a label, as the floor for start to first frame.
// It takes the app's --device WIDTHxHEIGHT@DPI (window pixels; sizes scaled by DPI / 320), draws with
// the software renderer on the offscreen platform just as the app does, prints one line once its
// first frame was swapped and exits.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <QTimer>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (QGuiApplication::platformName() == "offscreen" && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    double width = 1080, height = 1920, dpi = 480;
    const QStringList arguments = QGuiApplication::arguments();
    const qsizetype at = arguments.indexOf("--device");
    if (at >= 0 && at + 1 < arguments.size()) {
        static const QRegularExpression pattern("^(\\d+)x(\\d+)@(\\d+(?:\\.\\d+)?)$");
        const auto match = pattern.match(arguments[at + 1]);
        if (!match.hasMatch()) {
            QTextStream(stderr) << "--device wants WIDTHxHEIGHT@DPI, e.g. 1080x1920@480\n";
            return 2;
        }
        width = match.captured(1).toDouble();
        height = match.captured(2).toDouble();
        dpi = match.captured(3).toDouble();
    }

    QQmlApplicationEngine engine;
    engine.setInitialProperties({{"width", width}, {"height", height}, {"unitScale", dpi / 320}});
    engine.load(QUrl("qrc:/MinimalWindowBench/MinimalWindow.qml"));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return 1;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &application,
        [] {
            QTextStream(stdout) << "first frame\n";
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        },
        Qt::SingleShotConnection);
    return application.exec();
}
