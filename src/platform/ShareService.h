// ShareService: hands a file and a text on to whatever the user shares them with. On a phone that is
// the system's share sheet; on the desktop the file is written into an export folder.
//
// shareFile() either hands the file on, or hands nothing on and says what went wrong; either way its
// message, when not empty, is for the user. Not thread-safe: called from the UI thread.
#pragma once

#include <functional>
#include <string>

struct ShareOutcome {
    bool handedOn = false;
    std::string message; // what went wrong, or where the file went when the user sees no sheet
};

class ShareService {
public:
    virtual ~ShareService() = default;

    // name: a file name without folders; bytes: the whole file.
    virtual ShareOutcome shareFile(const std::string& name, const std::string& bytes, const std::string& mime) = 0;
    virtual void shareText(const std::string& text) = 0;
};

// The desktop's service: writes each file into a folder. Under a script every file and text handed
// on is also reported (the path and mime type, or the text); without one, texts go to the clipboard.
class DesktopShareService final : public ShareService {
public:
    using FileReport = std::function<void(const std::string& path, const std::string& mime)>;
    using TextReport = std::function<void(const std::string& text)>;

    explicit DesktopShareService(std::string exportDir, FileReport reportFile = {}, TextReport reportText = {});

    ShareOutcome shareFile(const std::string& name, const std::string& bytes, const std::string& mime) override;
    void shareText(const std::string& text) override;

    // The documents folder of the user.
    static std::string defaultExportDir();

private:
    std::string exportDir_;
    FileReport reportFile_;
    TextReport reportText_;
};
