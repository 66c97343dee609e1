#pragma once

#include "platform/NumberText.h"

#include <QByteArray>

namespace platform {

// The check of the programs' data files: a check value that must equal
// factor * count + addend. Computed on the decimal digits, so counts of any
// length neither overflow nor round. factor and addend are not negative.

// factor * x + addend for x >= 0 (the sign of x is not looked at).
DecimalText exactLinear(const DecimalText& x, int factor, int addend);

// Whether check is factor * count + addend exactly; negative numbers never match.
bool linearCheckMatches(const DecimalText& count, const DecimalText& check, int factor, int addend);

// The number as the data files write it: "0", "3019", "2.5".
QByteArray decimalDigitsText(const DecimalText& number);

}  // namespace platform
