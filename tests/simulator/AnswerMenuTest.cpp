/*
 * Checks how the answer menu finds and starts the programming tool: a registry value is cut down
 * to the Visual Studio root, the value is read from an ini file that stands in for the registry,
 * and a start is planned from root, subject profile and clicked item. The root expected by the
 * first two tests is the kind of value the plan puts in front of the tool's own path. An empty
 * root runs through all three as the sign that there is no usable installation. Nothing is
 * launched here; only the planned values are compared.
 */
#include "simulator/AnswerMenu.h"

#include "fakes/QtPrinters.h"
#include "platform/Paths.h"
#include "platform/ProfileIni.h"
#include "simulator/SubjectProfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const simulator::SubjectProfileEntry& profile(const char* code)
{
    // The lookup result is dereferenced at once, so the code passed in must be one that has a
    // profile.
    return *simulator::findSubjectProfile(QString::fromLatin1(code));
}

}  // namespace

TEST(VisualStudioDir, TheValueLessItsLastFolder)
{
    // "/opt/VS98/Common/" loses "ommon/", which leaves "/opt/VS98/C", and the cut back to the
    // separator gives "/opt/VS98/". "abcdefgCommon" leaves "abcdefg", which has no separator, so
    // the root is empty.
    const struct {
        QString value;
        QString root;
    } cases[] = {
        {QStringLiteral("C:\\Program Files\\Microsoft Visual Studio\\Common"),
         QStringLiteral("C:\\Program Files\\Microsoft Visual Studio\\")},
        {QStringLiteral("/opt/exam tools/VS98/Common"), QStringLiteral("/opt/exam tools/VS98/")},
        // The last six characters go whatever they are; the cut goes back to a separator.
        {QStringLiteral("/opt/VS98/Common/"), QStringLiteral("/opt/VS98/")},
        {QStringLiteral("/opt/VS98/Shared"), QStringLiteral("/opt/VS98/")},
        {QStringLiteral("/opt/VS98/Common") + QChar(0) + QStringLiteral("junk"),
         QStringLiteral("/opt/VS98/")},
        {QStringLiteral("Common"), QString()},
        {QStringLiteral("/x"), QString()},
        {QStringLiteral("abcdefgCommon"), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(simulator::visualStudioRootOf(c.value), c.root);
    }
}

TEST(VisualStudioDir, ReadFromTheRegistryStandIn)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("Registry.ini"));
    const platform::RegistryStandIn registry(file);
    EXPECT_EQ(simulator::GetVisualStudioDir(registry), QString());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Key names compare without regard to case, as the registry's do.
    f.write("[Registry]\r\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\VisualStudio\\6.0\\Setup\\VsCommonDir="
            "/opt/exam tools/VS98/Common\r\n");
    // Closing flushes the buffered bytes; without it the lookup below could find an empty file.
    f.close();
    EXPECT_EQ(simulator::GetVisualStudioDir(registry), QStringLiteral("/opt/exam tools/VS98/"));
}

TEST(ToolStart, ArgumentsByItem)
{
    const QString folder = QStringLiteral("/home/exam room/HOLVA/24582573");
    const QString root = QStringLiteral("/opt/exam tools/VS98/");
    const QString fresh = simulator::newProjectCaption();
    const struct {
        const char* what;
        const char* code;
        QString root;
        // The caption of the menu's first item, passed along with the clicked one to the plan.
        QString first;
        QString clicked;
        bool installed;
        QString program;
        QStringList arguments;
        // Ends in a slash when the tool starts without a file; stays empty when a file is passed,
        // whose argument is already a full path.
        QString workingDir;
    } cases[] = {
        {"a question file: one argument, blanks and all",
         "CC",
         root,
         QStringLiteral("blank.c（未做题）"),
         QStringLiteral("modi.c（已做题）"),
         true,
         QStringLiteral("/opt/exam tools/VS98/Common/MSDev98/Bin/MSDEV.EXE"),
         {folder + QStringLiteral("/modi.c")},
         QString()},
        {"新建工程: no argument, the candidate folder to work in",
         "CC",
         root,
         QStringLiteral("blank.c（未做题）"),
         fresh,
         true,
         QStringLiteral("/opt/exam tools/VS98/Common/MSDev98/Bin/MSDEV.EXE"),
         {},
         folder + u'/'},
        {"VB starts its tool for every item",
         "VB",
         root,
         QStringLiteral("启动 Visual Basic 6.0"),
         fresh,
         true,
         QStringLiteral("/opt/exam tools/VS98/VB98/VB6.EXE"),
         {},
         folder + u'/'},
        {"VF",
         "VF",
         QStringLiteral("C:\\VS\\"),
         QStringLiteral("启动 Visual FoxPro 6.0"),
         QStringLiteral("启动 Visual FoxPro 6.0"),
         true,
         QStringLiteral("C:/VS/vfp98/VFP6.EXE"),
         {},
         folder + u'/'},
        {"no registry value: the install box",
         "CC",
         QString(),
         QStringLiteral("blank.c（未做题）"),
         QStringLiteral("blank.c（未做题）"),
         false,
         QString(),
         {},
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const simulator::ToolStart start =
            simulator::planToolStart(c.root, profile(c.code), c.first, c.clicked, folder);
        EXPECT_EQ(start.installed, c.installed);
        // Without an installation the other fields of the plan are left unchecked, so their empty
        // values in the table are only fillers.
        if (!c.installed)
            continue;
        // The doubled separator of root and tail is harmless; the program is the real path.
        EXPECT_EQ(start.program, c.program.startsWith(u'C') ? platform::resolvePath(c.program) : c.program);
        EXPECT_EQ(start.arguments, c.arguments);
        EXPECT_EQ(start.workingDir, c.workingDir);
    }
    EXPECT_EQ(simulator::installMessage(QStringLiteral("Visual C++ 6.0")),
              QStringLiteral("您未正确安装Visual C++ 6.0程序!\r\n请安装，否则不能正常做题。"));
}
