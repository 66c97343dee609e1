/*
 * Checks the raw bytes of the level and paper-count files, and builds such bytes from their parts.
 * Parsers and writers share the markers and one linear relation between count and check number, so
 * both sides must change together. A parser answers bad input with nothing, while the level and
 * tier writers throw on parts they cannot lay out.
 */
#include "state/DataFiles.h"

#include "platform/Cp936.h"
#include "platform/LinearCheck.h"
#include "state/SubjectProfile.h"

#include <stdexcept>

namespace state::datafiles {

std::optional<LevelInfo> parseLevelFile(const QByteArray& bytes)
{
    // The exact length is settled here, so the fixed offsets used below all lie inside the data.
    if (!bytes.startsWith(kLevelHead) || !bytes.endsWith(kLevelTail) || bytes.size() != kLevelFileLength
        || bytes.mid(4, 3) != kLevelSecond || bytes.mid(15, 3) != kLevelThird)
        return std::nullopt;
    const QString letter = QString(QChar::fromLatin1(bytes.at(3)));
    if (findSubjectProfile(letter) == nullptr)
        return std::nullopt;
    const platform::DecimalText first = platform::readDecimal(bytes.mid(7, 6));
    // A first part without integer digits still needs a digit in front of the second part, hence
    // "0".
    QString number = first.integerDigits.isEmpty() ? QStringLiteral("0") : QString::fromLatin1(first.integerDigits);
    if (!first.fractionDigits.isEmpty())
        number += u'.' + QString::fromLatin1(first.fractionDigits);
    if (first.negative)
        number.prepend(u'-');
    return LevelInfo{letter, number + platform::cp936::decode(bytes.mid(18, 10))};
}

bool checkMatches(const platform::DecimalText& count, const platform::DecimalText& check)
{
    return platform::linearCheckMatches(count, check, kCheckFactor, kCheckOffset);
}

std::optional<QByteArray> checkPaperCountFile(const QByteArray& bytes)
{
    if (!bytes.startsWith(kCountHead))
        return std::nullopt;
    // sizeof counts the literal's closing zero byte, hence the minus one here and below.
    QByteArray rest = bytes.mid(qsizetype(sizeof kCountHead) - 1);
    if (!rest.endsWith(kCountTail))
        return std::nullopt;
    rest.chop(qsizetype(sizeof kCountTail) - 1);
    const qsizetype sep = rest.indexOf(kCountSeparator);
    // Below 1 covers both a missing separator (-1) and an empty count field (0).
    if (sep < 1)
        return std::nullopt;
    const QByteArray count = rest.left(sep);
    const QByteArray check = rest.mid(sep + qsizetype(sizeof kCountSeparator) - 1);
    if (!checkMatches(platform::readDecimal(count), platform::readDecimal(check)))
        return std::nullopt;
    return count;
}

QByteArray makeLevelFile(char subjectLetter, const QByteArray& firstTicketPart6,
                         const QByteArray& secondTicketPart10, const QByteArray& filler2)
{
    if (firstTicketPart6.size() != 6 || secondTicketPart10.size() != 10 || filler2.size() != 2)
        throw std::invalid_argument("level file parts of the wrong width");
    return QByteArray(kLevelHead) + subjectLetter + kLevelSecond + firstTicketPart6 + filler2 + kLevelThird
           + secondTicketPart10 + kLevelTail;
}

QByteArray makePaperCountFile(const QByteArray& countField)
{
    // Count 12 gives 7 * 12 + 3019 = 3103, so the file reads KVRNP12AA3103QZ.
    const QByteArray checkText = platform::decimalDigitsText(
        platform::exactLinear(platform::readDecimal(countField), kCheckFactor, kCheckOffset));
    return QByteArray(kCountHead) + countField + kCountSeparator + checkText + kCountTail;
}

QByteArray makeTierCountField(int basic, int standard, int excellent)
{
    if (basic < 0 || standard < 0 || excellent < 0)
        throw std::invalid_argument("negative tier size");
    const QByteArray b = QByteArray::number(basic);
    const QByteArray s = QByteArray::number(standard);
    const QByteArray e = QByteArray::number(excellent);
    // Each length must fit one digit, or the three leading digits could not be split again.
    if (b.size() > 9 || s.size() > 9 || e.size() > 9)
        throw std::invalid_argument("tier size too long");
    // Sizes 5, 12 and 100 have lengths 1, 2 and 3, which gives "123" and then "512100".
    return QByteArray::number(b.size()) + QByteArray::number(s.size()) + QByteArray::number(e.size()) + b + s + e;
}

}  // namespace state::datafiles
