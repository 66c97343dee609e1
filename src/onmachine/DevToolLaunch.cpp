/*
 * Finds the development tool and starts it on one file of the candidate folder. activate() loads
 * the tool path from the program folder; launch() then loops until the path passes the check or
 * the candidate gives up, and a manual pick is written back by savePath(). These steps share
 * m_toolPath, where an empty string means that no tool is known yet.
 */
#include "onmachine/DevToolLaunch.h"

#include "platform/Cp936.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"
#include "platform/Paths.h"

#include <QDir>

namespace onmachine {

namespace {

const QString kToolPathFile = QStringLiteral("ToolPath.ini");
const QString kCaption = QStringLiteral("安装提示");

}  // namespace

DevToolLaunch::DevToolLaunch(platform::Dialogs& dialogs, platform::Launcher& launcher,
                             Settings settings)
    : m_dialogs(dialogs), m_launcher(launcher), m_settings(std::move(settings))
{
}

void DevToolLaunch::activate()
{
    // Only the file spelled exactly ToolPath.ini counts, as the listing compares with case.
    const QDir dir(m_settings.programDir);
    if (!dir.entryList(QDir::Files | QDir::Hidden | QDir::System).contains(kToolPathFile))
        return;
    // One that cannot be read as a file of settings counts as missing too.
    if (const auto bytes =
            platform::readRegularFile(dir.filePath(kToolPathFile), platform::filecap::kSettings))
        m_toolPath = platform::cp936::decode(*bytes);
}

// With MSDEV.EXE as the name, D:\VC\MSDEV.EXE passes and D:\VC\msdev.exe does not; a path shorter
// than the name fails at once.
bool DevToolLaunch::pathNamesTool(const QString& path, const QString& toolFileName)
{
    return path.size() >= toolFileName.size() && path.endsWith(toolFileName, Qt::CaseSensitive);
}

// For subject codes other than C, T and D, launch() accepts a path as soon as it is not empty.
bool DevToolLaunch::subjectChecksName() const
{
    const QString& c = m_settings.subjectCode;
    return c == QLatin1String("C") || c == QLatin1String("T") || c == QLatin1String("D");
}

QString DevToolLaunch::questionFileName(const QString& candidateFolder, QuestionFile file)
{
    switch (file) {
    case QuestionFile::Blank:
        return QStringLiteral("blank1.c");
    case QuestionFile::Modi:
        return QStringLiteral("modi1.c");
    case QuestionFile::Prog:
        break;
    }
    // prog1.c must be listed with exactly this spelling; proj1.c is returned without a look at
    // whether it exists.
    const QStringList files = QDir(candidateFolder).entryList(QDir::Files);
    return files.contains(QStringLiteral("prog1.c")) ? QStringLiteral("prog1.c")
                                                     : QStringLiteral("proj1.c");
}

bool DevToolLaunch::launch(const QString& candidateFolder, QuestionFile file)
{
    // Each pass either leaves with a usable path, returns on a refusal, or changes m_toolPath and
    // tries again.
    for (;;) {
        if (!m_toolPath.isEmpty()) {
            if (!subjectChecksName() || pathNamesTool(m_toolPath, m_settings.toolFileName))
                break;
            m_dialogs.message(QStringLiteral("您没有正确选择") + m_settings.ideName
                                  + QStringLiteral("程序在您的系统中的位置或未安装该程序。\r\n"
                                                   "请正确选择或安装，否则不能正常做题。"),
                              kCaption, platform::MsgIcon::Information, platform::MsgButtons::Ok);
            // Emptying the path sends the next pass to the question about a manual search instead
            // of the same complaint.
            m_toolPath.clear();
            continue;
        }
        const auto answer = m_dialogs.message(QStringLiteral("未找到你系统中的") + m_settings.ideName
                                                  + QStringLiteral("程序，您是否手动查找。"),
                                              kCaption, platform::MsgIcon::Information,
                                              platform::MsgButtons::YesNo);
        if (answer != platform::MsgAnswer::Yes)
            return false;
        // A cancelled file dialog yields an empty path, so the next pass asks again.
        m_toolPath = m_dialogs.openFile(platform::OpenFileRequest{}).value_or(QString());
        savePath();
    }
    // One argument, no shell: a folder with blanks reaches the tool whole.
    const QString argument =
        QDir(candidateFolder).filePath(questionFileName(candidateFolder, file));
    m_launcher.startProgram(m_toolPath, {QDir::toNativeSeparators(argument)});
    return true;
}

void DevToolLaunch::savePath()
{
    // A failed write keeps the old file; the pick still serves this window.
    const platform::Status saved = platform::saveWholeFile(
        QDir(m_settings.programDir).filePath(kToolPathFile), platform::cp936::encode(m_toolPath));
    if (!saved)
        m_dialogs.message(QStringLiteral("工具路径保存失败：") + saved.error().message,
                          QStringLiteral("Kavrin模拟软件"), platform::MsgIcon::Critical);
}

}  // namespace onmachine
