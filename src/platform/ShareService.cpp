#include "platform/ShareService.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStandardPaths>

DesktopShareService::DesktopShareService(std::string exportDir, FileReport reportFile, TextReport reportText)
    : exportDir_(std::move(exportDir)), reportFile_(std::move(reportFile)), reportText_(std::move(reportText))
{
}

ShareOutcome DesktopShareService::shareFile(const std::string& name, const std::string& bytes, const std::string& mime)
{
    const QString dir = QString::fromStdString(exportDir_);
    const QFileInfo folder(dir);
    if (!folder.isDir())
        return {false, "Der Ordner „" + exportDir_ + "“ existiert nicht. Die Datei wurde nicht gespeichert."};
    const QString path = QDir(dir).filePath(QString::fromStdString(name));
    // Written aside and renamed at the end, so a full disk never leaves half a file.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly)
                         && file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size())
                         && file.commit();
    if (!written)
        return {false, "In den Ordner „" + exportDir_ +
                           "“ kann nicht geschrieben werden. Die Datei wurde nicht gespeichert."};
    if (reportFile_)
        reportFile_(path.toStdString(), mime);
    return {true, "Gespeichert in „" + exportDir_ + "“: " + name};
}

void DesktopShareService::shareText(const std::string& text)
{
    if (reportText_) {
        reportText_(text);
        return;
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromStdString(text));
}

std::string DesktopShareService::defaultExportDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}
