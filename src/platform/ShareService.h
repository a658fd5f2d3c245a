// ShareService: hands a file and a text on to whatever the user shares them with. On a phone that is
// the system's share sheet; on the desktop the file is written into an export folder.
//
// shareFile() either hands the file on and returns nullopt, or hands nothing on and returns a message
// for the user that says what went wrong. Not thread-safe: called from the UI thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

class ShareService {
public:
    virtual ~ShareService() = default;

    // name: a file name without folders; bytes: the whole file.
    virtual std::optional<std::string> shareFile(const std::string& name, const std::string& bytes,
                                                 const std::string& mime) = 0;
    virtual void shareText(const std::string& text) = 0;
};

// The desktop's service: writes each file into a folder. Under a script every file and text handed
// on is also reported (the path and mime type, or the text); without one, texts go to the clipboard.
class DesktopShareService final : public ShareService {
public:
    using FileReport = std::function<void(const std::string& path, const std::string& mime)>;
    using TextReport = std::function<void(const std::string& text)>;

    explicit DesktopShareService(std::string exportDir, FileReport reportFile = {}, TextReport reportText = {});

    std::optional<std::string> shareFile(const std::string& name, const std::string& bytes,
                                         const std::string& mime) override;
    void shareText(const std::string& text) override;

    // The documents folder of the user.
    static std::string defaultExportDir();

private:
    std::string exportDir_;
    FileReport reportFile_;
    TextReport reportText_;
};
