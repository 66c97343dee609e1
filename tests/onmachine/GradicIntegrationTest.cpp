// Grades a set of the sample bank through the real Gradic, as the result
// window's load does: the keys from the set row, the candidate's files in the
// candidate folder, the library bound from the program's DLL folder.
#include "GradingFixture.h"

#include "fakes/QtPrinters.h"
#include "onmachine/GradingRun.h"
#include "onmachine/ScoreTotal.h"

using namespace gradingtest;
using onmachine::ScoreCells;

namespace {

const QString setFolder = QStringLiteral(KAVRIN_CONTENT_DIR "/onmachine/basic/01");

QString readUtf8(const QString& path)
{
    return QString::fromUtf8(readBytes(path));
}

QString withCrLf(QString text)
{
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

class GradicIntegrationTest : public ::testing::Test, public GradingFixture {
protected:
    SetRow row;

    void SetUp() override
    {
        QDir().mkpath(programDir + QStringLiteral("/DLL"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(GRADIC_LIBRARY_PATH), programDir + QStringLiteral("/DLL/Gradic.dll")));
        const QStringList marks = readUtf8(setFolder + QStringLiteral("/marks.txt")).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(marks.size(), 3);
        for (int i = 0; i < 3; ++i) {
            row.FZ[i] = marks[i].section(u'=', 1).trimmed();
            row.DABZ[i] = withCrLf(readUtf8(setFolder + QStringLiteral("/%1-key.txt").arg(i + 1)));
        }
        addSet(QStringLiteral("TWO_C_SJT"), 1, row);
        state.TopicID = 1;
    }

    // The candidate folder holding the set's files from `kind` ("answer" or
    // "question") as the archives carry them: code page 936, CR LF.
    void fillCandidateFolder(const QString& kind)
    {
        QDir().mkpath(candidateFolder());
        for (const char* name : {"blank1.c", "modi1.c", "prog1.c"}) {
            const QString text = readUtf8(setFolder + u'/' + kind + u'/' + QString::fromLatin1(name));
            writeBytes(candidateFolder() + u'/' + QString::fromLatin1(name), platform::cp936::encode(withCrLf(text)));
        }
    }

    ScoreCells grade()
    {
        onmachine::LibraryEntryPoints libraries(paths);
        ScoreCells cells;
        onmachine::GradingRun({state, paths, testModule, compress, libraries}).run(cells);
        return cells;
    }
};

}  // namespace

TEST_F(GradicIntegrationTest, ReferenceAnswersScoreFullMarks)
{
    fillCandidateFolder(QStringLiteral("answer"));
    const ScoreCells cells = grade();
    EXPECT_EQ(cells, (ScoreCells{row.FZ[0], row.FZ[1], row.FZ[2]}));
    EXPECT_EQ(onmachine::TotalText(cells), QStringLiteral("100分"));
    EXPECT_EQ(state.OperErrorText1 + state.OperErrorText2 + state.OperErrorText3, QString());
    EXPECT_FALSE(QFileInfo::exists(tempFolder()));
}

TEST_F(GradicIntegrationTest, UnchangedQuestionFilesDoNotScoreFullMarks)
{
    fillCandidateFolder(QStringLiteral("question"));
    const ScoreCells cells = grade();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_FALSE(cells[size_t(i)].isEmpty());
        EXPECT_LT(cells[size_t(i)].toInt(), row.FZ[i].toInt());
    }
    EXPECT_NE(onmachine::TotalText(cells), QStringLiteral("100分"));
    // Every lost item explains itself.
    EXPECT_TRUE(state.OperErrorText1.startsWith(QStringLiteral("\r\n")));
    EXPECT_TRUE(state.OperErrorText2.contains(QStringLiteral("错误信息为：")));
    EXPECT_FALSE(state.OperErrorText3.isEmpty());
}
