/*
 * Works out what the answer menu shows and what a click on it starts. answerMenuCaptions() joins
 * file name and mark, and planToolStart() later cuts the mark off again, so the two must agree on
 * that form. The tool's program path is built on the root that visualStudioRootOf() takes from the
 * registry value; an empty root leaves the start marked as not installed.
 */
#include "simulator/AnswerMenu.h"

#include "platform/Paths.h"
#include "platform/ProfileIni.h"
#include "simulator/SubjectProfile.h"

namespace simulator {

namespace {

bool isCode(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

const QString kStartVb = QStringLiteral("启动 Visual Basic 6.0");
const QString kStartVf = QStringLiteral("启动 Visual FoxPro 6.0");

bool isSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

}  // namespace

std::array<QString, 3> answerMenuCaptions(const QString& code, const std::vector<MarkedFile>& files,
                                          std::array<QString, 3> captions)
{
    if (code == QLatin1String("VB")) {
        captions[0] = kStartVb;
        return captions;
    }
    if (code == QLatin1String("VF")) {
        captions[0] = kStartVf;
        return captions;
    }
    static const QString fixedNames[] = {QStringLiteral("blank.c"), QStringLiteral("modi.c"),
                                         QStringLiteral("prog.c")};
    for (const MarkedFile& f : files) {
        if (code == QLatin1String("CC")) {
            if (!f.name.endsWith(QLatin1String(".C"), Qt::CaseInsensitive))
                continue;
            for (int i = 0; i < 3; ++i) {
                // The match ignores case but the caption takes the fixed spelling: MODI.C sets
                // captions[1] to modi.c plus its mark.
                if (f.name.compare(fixedNames[i], Qt::CaseInsensitive) == 0)
                    captions[size_t(i)] = fixedNames[i] + f.mark;
            }
        } else if (code == QLatin1String("CA")) {
            // Five characters are the least that leave one before .CPP. That character picks the
            // item: prog2.cpp has 9 characters, position 4 holds 2, and captions[1] is set.
            if (!f.name.endsWith(QLatin1String(".CPP"), Qt::CaseInsensitive) || f.name.size() < 5)
                continue;
            const QChar digit = f.name.at(f.name.size() - 5);
            if (digit >= u'1' && digit <= u'3')
                captions[size_t(digit.unicode() - u'1')] = f.name + f.mark;
        } else if (isCode(code, {"SJ", "WL", "XX"})) {
            // Later files overwrite earlier ones, so the last .C file names the item.
            if (f.name.endsWith(QLatin1String(".C"), Qt::CaseInsensitive))
                captions[0] = f.name + f.mark;
        }
    }
    return captions;
}

QString visualStudioValuePath()
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\VisualStudio\\6.0\\Setup\\VsCommonDir");
}

QString visualStudioRootOf(const QString& vsCommonDir)
{
    QString text = vsCommonDir;
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0)
        text.truncate(nul);
    if (text.size() <= 6)
        return {};
    text.chop(6);
    // "C:\VS\Common" has already become "C:\VS\" and passes. "C:\VS\Common\" has become "C:\VS\C",
    // which the loop takes back to "C:\VS\".
    if (!isSeparator(text.back())) {
        qsizetype last = text.size() - 1;
        while (last >= 0 && !isSeparator(text.at(last)))
            --last;
        if (last < 0)
            return {};
        text.truncate(last + 1);
    }
    return text;
}

QString GetVisualStudioDir(const platform::RegistryStandIn& registry)
{
    const auto value = registry.readValue(visualStudioValuePath());
    return value ? visualStudioRootOf(*value) : QString();
}

ToolStart planToolStart(const QString& root, const SubjectProfileEntry& profile,
                        const QString& firstItemCaption, const QString& clickedCaption,
                        const QString& candidateFolder)
{
    ToolStart start;
    if (root.isEmpty())
        return start;
    start.installed = true;
    // The root ends in a separator and the tail begins with one; the doubled one is harmless.
    start.program = platform::resolvePath(root + profile.toolProgram);
    // Both marks are five characters long, so the 9 characters of "新建工程（未做题）" become "新建工程".
    const QString name = clickedCaption.left(clickedCaption.size() - 5);
    // The Visual Basic and Visual FoxPro captions carry no mark, so they are recognised by the
    // whole first caption. With no file to open, the tool gets a working folder instead of an
    // argument.
    if (firstItemCaption == kStartVf || firstItemCaption == kStartVb || name == QStringLiteral("新建工程")) {
        start.workingDir = candidateFolder + u'/';
        return start;
    }
    start.arguments << candidateFolder + u'/' + name;
    return start;
}

QString installMessage(const QString& ideName)
{
    return QStringLiteral("您未正确安装") + ideName + QStringLiteral("程序!\r\n请安装，否则不能正常做题。");
}

}  // namespace simulator
