/*
 * Checks the path rules for movies: the name built from a subject and two numbers, the search for
 * a playable file beside a .swf name, and the question field that goes with a movie. The search is
 * tried on empty files, since the name alone decides.
 */
#include "media/MoviePath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace media;

TEST(MoviePath, NameAddsZeroBelowTen)
{
    EXPECT_EQ(solutionMovieName(QStringLiteral("T"), 5, 2), QStringLiteral("Video\\T05_02.swf"));
    EXPECT_EQ(solutionMovieName(QStringLiteral("T"), 9, 1), QStringLiteral("Video\\T09_01.swf"));
    EXPECT_EQ(solutionMovieName(QStringLiteral("T"), 10, 1), QStringLiteral("Video\\T10_01.swf"));
    EXPECT_EQ(solutionMovieName(QStringLiteral("T"), 12, 3), QStringLiteral("Video\\T12_03.swf"));
}

// The steps build on each other in one folder. The .swf alone does not count as playable; the
// .WEBM is found despite its upper case and returned as spelled on disk; once the .mp4 is there
// too, it wins.
TEST(MoviePath, FindsAPlayableFileBesideTheFlashName)
{
    QTemporaryDir root;
    const QDir dir(root.path());
    const QString swf = dir.filePath(QStringLiteral("T05_02.swf"));
    EXPECT_TRUE(playableMovieFor(swf).isEmpty());
    QFile(dir.filePath(QStringLiteral("T05_02.swf"))).open(QIODevice::WriteOnly);
    EXPECT_TRUE(playableMovieFor(swf).isEmpty());
    QFile(dir.filePath(QStringLiteral("T05_02.WEBM"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(playableMovieFor(swf), dir.filePath(QStringLiteral("T05_02.WEBM")));
    QFile(dir.filePath(QStringLiteral("T05_02.mp4"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(playableMovieFor(swf), dir.filePath(QStringLiteral("T05_02.mp4")));
    EXPECT_TRUE(playableMovieFor(dir.filePath(QStringLiteral("T05_03.swf"))).isEmpty());
    EXPECT_TRUE(playableMovieFor(dir.filePath(QStringLiteral("nodir/T05_02.swf"))).isEmpty());
}

// T has a field at 3 but an empty result at 4; N at 1 and D at 0 both give TM2.
TEST(MoviePath, QuestionFieldBesideTheMovie)
{
    EXPECT_EQ(movieQuestionField(QStringLiteral("T"), 3), QStringLiteral("TM3"));
    EXPECT_EQ(movieQuestionField(QStringLiteral("T"), 4), QString());
    EXPECT_EQ(movieQuestionField(QStringLiteral("N"), 1), QStringLiteral("TM2"));
    EXPECT_EQ(movieQuestionField(QStringLiteral("D"), 0), QStringLiteral("TM2"));
}
