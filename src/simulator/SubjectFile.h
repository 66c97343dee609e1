#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Quillex's subject files: Resour\QyvCountHand.Qyv (the installation's subject
// and its on-machine paper count) and Resour\QyvCountTrain.Qyv (the written
// paper count). One ASCII text without line end: head marker, paper count,
// "QZ", subject code, check number, tail marker. The markers and the check
// relation live here only; the readers and the sample installation both use them.
namespace simulator::subjectfile {

inline QString handFilePath()
{
    return QStringLiteral("Resour\\QyvCountHand.Qyv");
}
inline QString trainFilePath()
{
    return QStringLiteral("Resour\\QyvCountTrain.Qyv");
}

// What every reader shows for a bad subject file, with the stop icon.
inline QString dataFileMessage()
{
    return QStringLiteral("加密文件数据出错，请重新安装！");
}
inline QString dataFileCaption()
{
    return QStringLiteral("拒绝");
}

// The head marker holds no "QZ", so the tag search of the start-up cannot hit it.
inline constexpr char kHeadMarker[] = "VRNQYV";
inline constexpr char kTag[] = "QZ";
inline constexpr char kTailMarker[] = "KX";
// The check number is kCheckFactor * count + kCheckAddend.
inline constexpr int kCheckFactor = 13;
inline constexpr int kCheckAddend = 2087;

// The start-up's reading: the two characters behind the first "QZ" when the
// markers are right and they are one of the seven codes; nothing otherwise.
// The check number is not examined.
std::optional<QString> subjectCodeOf(const QByteArray& bytes);

// The full check before a paper is drawn or chosen: the paper count, or
// nothing (markers, "QZ" not behind at least one character, wrong check
// number, a count that is no 16-bit whole number).
std::optional<qint16> paperCountOf(const QByteArray& bytes);

// A file for the installation: the count field as given, its check number.
QByteArray makeSubjectFile(const QByteArray& countField, const QByteArray& subjectCode);

}  // namespace simulator::subjectfile
