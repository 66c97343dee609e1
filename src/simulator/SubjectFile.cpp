#include "simulator/SubjectFile.h"

#include "platform/Cp936.h"
#include "platform/LinearCheck.h"
#include "platform/NumberText.h"
#include "simulator/SubjectProfile.h"

#include <cmath>

namespace simulator::subjectfile {

namespace {

// The file read whole as the program reads text: characters, not bytes.
QString textOf(const QByteArray& bytes)
{
    return platform::cp936::decode(bytes);
}

// The decimal number at the start of a text by the number rule; a character
// outside Latin-1 ends the number like any other letter.
platform::DecimalText numberOf(const QString& text)
{
    return platform::readDecimal(text.toLatin1());
}

}  // namespace

std::optional<QString> subjectCodeOf(const QByteArray& bytes)
{
    const QString text = textOf(bytes);
    if (!text.startsWith(QLatin1String(kHeadMarker)) || !text.endsWith(QLatin1String(kTailMarker)))
        return std::nullopt;
    const qsizetype tag = text.indexOf(QLatin1String(kTag));
    if (tag < 0)
        return std::nullopt;
    const QString code = text.mid(tag + 2, 2);
    if (findSubjectProfile(code) == nullptr)
        return std::nullopt;
    return code;
}

std::optional<qint16> paperCountOf(const QByteArray& bytes)
{
    QString text = textOf(bytes);
    if (!text.startsWith(QLatin1String(kHeadMarker)))
        return std::nullopt;
    text.remove(0, qsizetype(sizeof kHeadMarker) - 1);
    if (!text.endsWith(QLatin1String(kTailMarker)))
        return std::nullopt;
    text.chop(qsizetype(sizeof kTailMarker) - 1);
    const qsizetype tag = text.indexOf(QLatin1String(kTag));
    if (tag < 1)
        return std::nullopt;
    const platform::DecimalText count = numberOf(text.left(tag));
    const platform::DecimalText check = numberOf(text.mid(tag + 4));
    if (!platform::linearCheckMatches(count, check, kCheckFactor, kCheckAddend))
        return std::nullopt;
    // A count beyond 16 bits stopped the original reader with an overflow; here
    // the file simply fails the check.
    const double value = std::nearbyint(platform::readNumber(platform::decimalDigitsText(count)));
    if (value > 32767)
        return std::nullopt;
    return qint16(value);
}

QByteArray makeSubjectFile(const QByteArray& countField, const QByteArray& subjectCode)
{
    const QByteArray check = platform::decimalDigitsText(
        platform::exactLinear(platform::readDecimal(countField), kCheckFactor, kCheckAddend));
    return QByteArray(kHeadMarker) + countField + kTag + subjectCode + check + kTailMarker;
}

}  // namespace simulator::subjectfile
