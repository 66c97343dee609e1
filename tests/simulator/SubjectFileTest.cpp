/*
 * Checks the two readers of the subject file against files built by its writer and by hand. A file
 * is a head marker, a paper count, the tag QZ, a two-letter subject code, a check number and a
 * tail marker. subjectCodeOf() looks only at the markers and the code, while paperCountOf() also
 * needs a count that fits and its check number. Many files therefore appear in both tables with
 * different results.
 */
#include "SimulatorFixture.h"

#include "platform/Cp936.h"

using namespace simulator::subjectfile;

namespace {

QByteArray head()
{
    return kHeadMarker;
}
QByteArray tail()
{
    return kTailMarker;
}
// The check number of a count by the format's relation.
QByteArray checkOf(long long count)
{
    // Computed here from the format's constants, so cases can pair a count with the check of
    // another, such as 12 with the check of 13.
    return QByteArray::number(count * kCheckFactor + kCheckAddend);
}

}  // namespace

TEST(SubjectFile, MarkersHoldNoTagAndTheWriterUsesTheReadersConstants)
{
    EXPECT_EQ(head().size(), 6);
    EXPECT_EQ(tail().size(), 2);
    EXPECT_FALSE(head().contains("QZ"));
    // Builds the same file by hand, which pins the order of the fields in the writer.
    EXPECT_EQ(makeSubjectFile("12", "CC"), head() + "12QZCC" + checkOf(12) + tail());
}

TEST(SubjectFile, TheStartUpReadsOnlyMarkersAndCode)
{
    // Two tags: the first is followed by cc, which is refused. The good code after the second must
    // not rescue the file.
    QByteArray bothTags = head() + "3QZcc";
    bothTags += "QZCC" + checkOf(3) + tail();
    // A lead byte before "Q" makes one character of the two bytes, so the
    // first tag is the one after it.
    const QByteArray trailQ = head() + "3\x81QZXX" + "QZVB" + checkOf(3) + tail();
    const struct {
        const char* name;
        QByteArray file;
        std::optional<QString> code;
    } cases[] = {
        {"CC", makeSubjectFile("12", "CC"), QStringLiteral("CC")},
        {"WL", makeSubjectFile("12", "WL"), QStringLiteral("WL")},
        {"VB", makeSubjectFile("12", "VB"), QStringLiteral("VB")},
        {"VF", makeSubjectFile("12", "VF"), QStringLiteral("VF")},
        {"CA", makeSubjectFile("12", "CA"), QStringLiteral("CA")},
        {"SJ", makeSubjectFile("12", "SJ"), QStringLiteral("SJ")},
        {"XX", makeSubjectFile("12", "XX"), QStringLiteral("XX")},
        {"wrong check number still starts", head() + "12QZCC999" + tail(), QStringLiteral("CC")},
        {"empty count still starts", head() + "QZCC" + checkOf(0) + tail(), QStringLiteral("CC")},
        {"lower-case cc", makeSubjectFile("12", "cc"), std::nullopt},
        {"code outside the table", makeSubjectFile("12", "ZZ"), std::nullopt},
        {"the first tag decides", bothTags, std::nullopt},
        {"a tag's letter as a trail byte is no tag", trailQ, QStringLiteral("VB")},
        {"no tag", head() + "12CC" + checkOf(12) + tail(), std::nullopt},
        {"tag right before the tail", head() + "12QZ" + tail(), std::nullopt},
        {"wrong head marker", "X" + makeSubjectFile("12", "CC").mid(1), std::nullopt},
        {"wrong tail marker", makeSubjectFile("12", "CC").chopped(1) + "Y", std::nullopt},
        {"line end after the tail", makeSubjectFile("12", "CC") + "\r\n", std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    // An empty optional means the file is refused. The trace names the failing case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(subjectCodeOf(c.file), c.code);
    }
}

TEST(SubjectFile, ThePaperCountNeedsTheFullCheck)
{
    // A file with a one-letter code fails because the code field is two characters wide: it
    // swallows the first digit of the check number. The file with count -2 has a matching check,
    // so it is the sign that gets it refused. Code zz passes, since this reader does not judge the
    // code.
    const struct {
        const char* name;
        QByteArray file;
        std::optional<qint16> count;
    } cases[] = {
        {"valid", makeSubjectFile("12", "CC"), 12},
        {"one paper", makeSubjectFile("1", "CC"), 1},
        {"no papers", makeSubjectFile("0", "CC"), 0},
        {"the code is not looked at", makeSubjectFile("7", "zz"), 7},
        {"wrong check number", head() + "12QZCC" + checkOf(13) + tail(), std::nullopt},
        {"tag first: empty count", head() + "QZCC" + checkOf(0) + tail(), std::nullopt},
        {"no tag", head() + "12CC" + checkOf(12) + tail(), std::nullopt},
        {"a blank before the count is read away", head() + " 12QZCC" + checkOf(12) + tail(), 12},
        {"digits end at the first other character", head() + "12abQZCC" + checkOf(12) + "x" + tail(), 12},
        {"a code of one character shifts the check", head() + "12QZC" + checkOf(12) + tail(), std::nullopt},
        {"largest 16-bit count", makeSubjectFile("32767", "CC"), 32767},
        {"count beyond 16 bits", makeSubjectFile("32768", "CC"), std::nullopt},
        {"negative count", head() + "-2QZCC" + QByteArray::number(-2 * kCheckFactor + kCheckAddend) + tail(),
         std::nullopt},
        {"wrong head marker", "X" + makeSubjectFile("12", "CC").mid(1), std::nullopt},
        {"wrong tail marker", makeSubjectFile("12", "CC").chopped(1) + "Y", std::nullopt},
        {"line end after the tail", makeSubjectFile("12", "CC") + "\r\n", std::nullopt},
        {"markers only", head() + tail(), std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paperCountOf(c.file), c.count);
    }
}

TEST(SubjectFile, ACountBeyondEveryIntegerIsRefusedNotWrapped)
{
    // The check holds exactly, but no paper number could reach such a count.
    const QByteArray file = makeSubjectFile("98765432109876543210987654321", "CC");
    EXPECT_FALSE(paperCountOf(file).has_value());
    // The same file still gives its code, because the start-up does not look at the count.
    EXPECT_EQ(subjectCodeOf(file), QStringLiteral("CC"));
    // 65548 - 65536 = 12, so a reader that cut the value to 16 bits would return a believable 12.
    EXPECT_FALSE(paperCountOf(makeSubjectFile("65548", "CC")).has_value());  // 12 after a 16-bit wrap
}
