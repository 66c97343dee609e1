#pragma once

#include <QString>

namespace platform {
class Dialogs;
class Launcher;
}  // namespace platform

namespace onmachine {

// The three question files a question window opens in the development tool.
enum class QuestionFile { Blank, Modi, Prog };

// Opens a question file of the candidate folder in the development tool.
// Holds the window's copy of the tool path: read from ToolPath.ini at every
// activation, emptied by a refused check, replaced by a manual pick.
class DevToolLaunch {
public:
    struct Settings {
        QString programDir;    // the program folder, a real path
        QString toolFileName;  // the name the path must end in, "MSDEV.EXE" as shipped
        QString ideName;       // the tool's display name for the boxes
        QString subjectCode;
    };

    DevToolLaunch(platform::Dialogs& dialogs, platform::Launcher& launcher, Settings settings);

    // Reads ToolPath.ini into the tool path; without the file it keeps its value.
    void activate();

    // The launch loop for one file; true when the tool was started, false when
    // the candidate declined to locate it.
    bool launch(const QString& candidateFolder, QuestionFile file);

    const QString& toolPath() const { return m_toolPath; }

    // The file the item opens; the third item falls back to proj1.c when the
    // folder holds no ordinary file prog1.c.
    static QString questionFileName(const QString& candidateFolder, QuestionFile file);
    // Case-sensitive test of the path's last characters against the name.
    static bool pathNamesTool(const QString& path, const QString& toolFileName);

private:
    bool subjectChecksName() const;
    void savePath();

    platform::Dialogs& m_dialogs;
    platform::Launcher& m_launcher;
    Settings m_settings;
    QString m_toolPath;
};

}  // namespace onmachine
