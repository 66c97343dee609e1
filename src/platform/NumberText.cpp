#include "platform/NumberText.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

bool ignored(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Collects sign, integer and fraction digits by the number rule.
template <typename Get>
DecimalText scan(qsizetype size, Get at)
{
    // Blanks, tabs and line feeds are skipped even between digits, and the first character that
    // doesn't fit ends the number: "- 1 2.50x" reads as -12.5, "1.2.3" as 1.2 and "3-1" as 3.
    DecimalText d;
    bool signSeen = false;
    bool digitSeen = false;
    bool pointSeen = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = at(i);
        if (ignored(c))
            continue;
        if ((c == u'+' || c == u'-') && !signSeen && !digitSeen && !pointSeen) {
            signSeen = true;
            d.negative = (c == u'-');
            continue;
        }
        if (c == u'.' && !pointSeen) {
            pointSeen = true;
            continue;
        }
        if (c >= u'0' && c <= u'9') {
            digitSeen = true;
            (pointSeen ? d.fractionDigits : d.integerDigits).append(char(c));
            continue;
        }
        break;
    }
    // Outer zeros go so that equal values have equal digits: "007.50" keeps "7" and "5". Zero is
    // left with no digits at all, which users of the fields must allow for.
    while (!d.integerDigits.isEmpty() && d.integerDigits.front() == '0')
        d.integerDigits.remove(0, 1);
    while (!d.fractionDigits.isEmpty() && d.fractionDigits.back() == '0')
        d.fractionDigits.chop(1);
    // A zero carries no minus, so "-0" and "0" come out alike.
    if (d.isZero())
        d.negative = false;
    return d;
}

double toDouble(const DecimalText& d)
{
    QByteArray text = d.integerDigits.isEmpty() ? QByteArray("0") : d.integerDigits;
    if (!d.fractionDigits.isEmpty())
        text += '.' + d.fractionDigits;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        return 0.0;
    return d.negative ? -v : v;
}

template <typename Int>
Int roundedTo(double v, Int fallback)
{
    // The range is tested after rounding, because converting a double outside Int's range is
    // undefined. For qint16, 32767.4 gives 32767, but 32767.5 rounds to 32768 and gives the
    // fallback.
    const double r = roundHalfEven(v);
    if (!std::isfinite(r) || r < double(std::numeric_limits<Int>::min())
        || r > double(std::numeric_limits<Int>::max()))
        return fallback;
    return Int(r);
}

}  // namespace

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double down = std::floor(value);
    const double diff = value - down;
    if (diff < 0.5)
        return down;
    if (diff > 0.5)
        return down + 1;
    // Exactly halfway, the even neighbour wins: 2.5 gives 2, 3.5 gives 4, and -2.5, whose floor is
    // -3, gives -2.
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

DecimalText readDecimal(const QByteArray& bytes)
{
    // Going through uchar keeps bytes above 127 from being sign-extended where char is signed.
    return scan(bytes.size(), [&](qsizetype i) { return char16_t(uchar(bytes.at(i))); });
}

double readNumber(QStringView text)
{
    return toDouble(scan(text.size(), [&](qsizetype i) { return char16_t(text.at(i).unicode()); }));
}

double readNumber(const QByteArray& bytes)
{
    return toDouble(readDecimal(bytes));
}

qint32 readRoundedInt32(QStringView text, qint32 fallback)
{
    // The fallback stands for values out of range only; text without digits gives 0.
    return roundedTo<qint32>(readNumber(text), fallback);
}

qint16 readRoundedInt16(QStringView text, qint16 fallback)
{
    return roundedTo<qint16>(readNumber(text), fallback);
}

}  // namespace platform
