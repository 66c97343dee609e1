#pragma once

#include "platform/NumberText.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Tarvo's shipped data files: the level file and the two paper-count files.
// Their markers and the check relation live here only; the readers and the
// sample installation both use them.
namespace state::datafiles {

// Where the files lie, relative to the program folder.
inline QString levelFilePath() { return QStringLiteral("data\\GenerLevel.dat"); }
inline QString penCountFilePath() { return QStringLiteral("data\\GenerCodePen.dat"); }
inline QString operCountFilePath() { return QStringLiteral("data\\GenerCodeOper.dat"); }

// What every reader shows for a bad data file, with the critical icon.
inline QString dataFileMessage() { return QStringLiteral("加密文件数据出错，请重新安装！"); }
inline QString dataFileCaption() { return QStringLiteral("拒绝"); }

// Level file: 30 bytes.
//   1-3 head marker, 4 subject letter, 5-7 second marker, 8-13 first ticket
//   part, 14-15 not examined, 16-18 third marker, 19-28 second ticket part,
//   29-30 tail marker.
inline constexpr int kLevelFileLength = 30;
inline constexpr char kLevelHead[] = "KLV";
inline constexpr char kLevelSecond[] = "ZRD";
inline constexpr char kLevelThird[] = "MQX";
inline constexpr char kLevelTail[] = "VE";

// Paper-count files: head marker, count field, "AA", check field, tail
// marker. The check is kCheckFactor * count + kCheckOffset. The head marker
// holds no "AA", so the separator search cannot hit it.
inline constexpr char kCountHead[] = "KVRNP";
inline constexpr char kCountSeparator[] = "AA";
inline constexpr char kCountTail[] = "QZ";
inline constexpr int kCheckFactor = 7;
inline constexpr int kCheckOffset = 3019;

struct LevelInfo {
    QString subjectCode;   // one letter, known to SubjectProfile
    QString ticketNumber;  // first part as a number without leading zeros, then the second part
};

// The level file checked as the start-up reads it; nothing when it is bad
// (length, a marker, or a subject letter outside SubjectProfile).
std::optional<LevelInfo> parseLevelFile(const QByteArray& bytes);

// The paper-count check every reader applies: the count field when the file
// is valid, nothing otherwise (markers, empty count field, wrong check, any
// trailing byte such as a line end).
std::optional<QByteArray> checkPaperCountFile(const QByteArray& bytes);

// The check relation, exact for counts of any length; negative numbers
// never match.
bool checkMatches(const platform::DecimalText& count, const platform::DecimalText& check);

// Writers for the installation.
QByteArray makeLevelFile(char subjectLetter, const QByteArray& firstTicketPart6,
                         const QByteArray& secondTicketPart10, const QByteArray& filler2 = "00");
QByteArray makePaperCountFile(const QByteArray& countField);
// The count field of the tier file: the three digit counts, then the sizes.
QByteArray makeTierCountField(int basic, int standard, int excellent);

}  // namespace state::datafiles
