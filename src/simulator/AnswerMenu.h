#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace platform {
class RegistryStandIn;
}

namespace simulator {

struct SubjectProfileEntry;

// Every item of the answer menu "答题(&S)" starts with this caption.
inline QString newProjectCaption()
{
    return QStringLiteral("新建工程（未做题）");
}

// A file directly in the candidate folder and its done mark.
struct MarkedFile {
    QString name;
    QString mark;  // "（已做题）" or "（未做题）"
};

// The captions of the answer menu's three items once the files of the
// candidate folder, in name order, have been looked at; an item no file sets
// keeps its caption.
std::array<QString, 3> answerMenuCaptions(const QString& subjectCode, const std::vector<MarkedFile>& files,
                                          std::array<QString, 3> captions);

// The registry value that names the Visual Studio 6 folders.
QString visualStudioValuePath();
// The Visual Studio 6 root from the value "VsCommonDir": the text up to its
// first NUL less its last six characters (the folder "Common"), cut back to
// just after its last "\" or "/" when it does not end in one; empty when the
// value is six characters or fewer or no separator is left.
QString visualStudioRootOf(const QString& vsCommonDir);
// The root with a trailing separator, or empty when the value is missing.
QString GetVisualStudioDir(const platform::RegistryStandIn& registry);

// How an answer-menu item starts the development tool.
struct ToolStart {
    bool installed = false;  // false: the install box instead
    QString program;         // the tool program as a real path
    QStringList arguments;   // none, or the question file as one argument
    QString workingDir;      // the candidate folder with "/" when the tool opens no file
};
ToolStart planToolStart(const QString& visualStudioRoot, const SubjectProfileEntry& profile,
                        const QString& firstItemCaption, const QString& clickedCaption,
                        const QString& candidateFolder);

// "您未正确安装" + the tool's name + "程序!", a line break, and "请安装，否则不能正常做题。".
QString installMessage(const QString& ideName);

}  // namespace simulator
