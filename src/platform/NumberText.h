#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace platform {

// The number rule of the data files and settings: blanks, tabs and line feeds
// are ignored wherever they stand, an optional sign, digits and one decimal
// point are read, reading stops at the first other character, and nothing
// readable gives 0. "T12x" read from its second character gives 12.
double readNumber(QStringView text);
double readNumber(const QByteArray& bytes);

// The nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5
// gives 4, -2.5 gives -2), whatever the floating-point rounding mode is set to.
double roundHalfEven(double value);

// readNumber rounded by roundHalfEven; `fallback` when the result does not
// fit the type.
qint32 readRoundedInt32(QStringView text, qint32 fallback = 0);
qint16 readRoundedInt16(QStringView text, qint16 fallback = 0);

// The same rule, kept exact for check values of any length: the sign, the
// digits before and after the point (no leading or trailing zeros).
struct DecimalText {
    bool negative = false;
    QByteArray integerDigits;   // empty for 0
    QByteArray fractionDigits;  // empty when whole
    bool isZero() const { return integerDigits.isEmpty() && fractionDigits.isEmpty(); }
    bool operator==(const DecimalText&) const = default;
};
DecimalText readDecimal(const QByteArray& bytes);

}  // namespace platform
