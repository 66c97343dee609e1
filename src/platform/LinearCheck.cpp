/*
 * Computes factor * x + addend by long multiplication and addition on digit strings, treating the
 * decimal as a whole number scaled by its count of fraction digits. The result goes back through
 * readDecimal, so both sides of the check are compared as digits and no floating point enters.
 */
#include "platform/LinearCheck.h"

namespace platform {

namespace {

// Digit strings, most significant first, no sign.
QByteArray addDigits(const QByteArray& a, const QByteArray& b)
{
    QByteArray out;
    int carry = 0;
    // Runs on while a carry is left: "95" and "7" give 2, then 0, then the last carry 1, so "102".
    for (qsizetype i = a.size() - 1, j = b.size() - 1; i >= 0 || j >= 0 || carry; --i, --j) {
        const int s = (i >= 0 ? a.at(i) - '0' : 0) + (j >= 0 ? b.at(j) - '0' : 0) + carry;
        out.prepend(char('0' + s % 10));
        carry = s / 10;
    }
    return out;
}

QByteArray multiplyDigits(const QByteArray& a, int factor)
{
    QByteArray out;
    long long carry = 0;
    for (qsizetype i = a.size() - 1; i >= 0 || carry; --i) {
        // The whole factor multiplies each digit, so the carry may exceed 9: "25" times 12 gives
        // 60, then 24 + 6 = 30, then the carry 3, so "300".
        const long long p = (i >= 0 ? (a.at(i) - '0') * static_cast<long long>(factor) : 0) + carry;
        out.prepend(char('0' + p % 10));
        carry = p / 10;
    }
    return out.isEmpty() ? QByteArray("0") : out;
}

}  // namespace

DecimalText exactLinear(const DecimalText& x, int factor, int addend)
{
    const qsizetype scale = x.fractionDigits.size();
    const QByteArray scaled = multiplyDigits(x.integerDigits + x.fractionDigits, factor);
    // The addend gets the same scale: for 2.5 * 3 + 1, "25" becomes "75", the offset is "10", and
    // the sum "85" reads as 8.5.
    const QByteArray offset = QByteArray::number(addend) + QByteArray(scale, '0');
    QByteArray sum = addDigits(scaled, offset);
    while (sum.size() <= scale)
        sum.prepend('0');
    // Reading the text back strips outer zeros, so "6.0" becomes plain 6.
    return readDecimal(sum.left(sum.size() - scale) + '.' + sum.right(scale));
}

bool linearCheckMatches(const DecimalText& count, const DecimalText& check, int factor, int addend)
{
    // exactLinear ignores the sign, so without this test a count of -3 would be checked as 3.
    if (count.negative || check.negative)
        return false;
    return exactLinear(count, factor, addend) == check;
}

QByteArray decimalDigitsText(const DecimalText& number)
{
    QByteArray text = number.integerDigits.isEmpty() ? QByteArray("0") : number.integerDigits;
    if (!number.fractionDigits.isEmpty())
        text += '.' + number.fractionDigits;
    return number.negative ? '-' + text : text;
}

}  // namespace platform
