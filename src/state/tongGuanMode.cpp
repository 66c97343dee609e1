/*
 * Turns the text of the tier file into the sizes of three consecutive ranges of set numbers, and
 * gives the lists, pass marks and names of the tiers. create builds an instance and runs GetCode
 * on the file; the constructor is private, so a caller gets the instance only once the sizes are
 * read. showQuest then derives the ranges from them.
 */
#include "state/tongGuanMode.h"

#include "platform/Paths.h"
#include "state/DataFiles.h"
#include "state/GerneralModule.h"

#include <optional>

namespace state {

namespace {

platform::Error tierError(const QString& why)
{
    return platform::Error{tongGuanMode::TierFileUnreadable, QStringLiteral("The tier file cannot be read: ") + why};
}

// Accepts plain digits up to 32767; a sign, a space or empty text gives nullopt. The limit is
// tested after each digit, so v cannot overflow however long the text is.
std::optional<qint16> digitsValue(const QByteArray& digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    int v = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > 32767)
            return std::nullopt;
    }
    return qint16(v);
}

// Counts up from the given start: 11 and 20 give "11" to "30". A count of 0 gives an empty list.
QStringList numbers(int from, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::number(from + i);
    return out;
}

}  // namespace

platform::Result<tongGuanMode> tongGuanMode::create(const GerneralModule& module)
{
    return create(module.paths(), module.GetTestPope());
}

platform::Result<tongGuanMode> tongGuanMode::create(const platform::AppPaths& paths, qint16 startTier)
{
    tongGuanMode mode(startTier);
    if (platform::Status s = mode.GetCode(paths.ReadAppFile(tierFileName(), platform::filecap::kDataFile));
        !s)
        return s.error();
    return mode;
}

// After the head come three one-digit widths, then the sizes. With "22110205" the widths are 2, 2
// and 1 and the rest is "10205", so the sizes are 10, 20 and 5 and the tiers cover 1 to 10, 11 to
// 30 and 31 to 35.
platform::Status tongGuanMode::GetCode(const QByteArray& tierFileText)
{
    const qsizetype sep = tierFileText.indexOf(datafiles::kCountSeparator);
    if (tierFileText.isEmpty())
        return tierError(QStringLiteral("missing or empty"));
    if (sep < 0)
        return tierError(QStringLiteral("no separator"));
    // The head is skipped by its length alone; its content is not compared.
    const QByteArray field = tierFileText.left(sep).mid(qsizetype(sizeof datafiles::kCountHead) - 1);
    if (field.size() < 3)
        return tierError(QStringLiteral("no digit counts"));
    const auto w1 = digitsValue(field.mid(0, 1));
    const auto w2 = digitsValue(field.mid(1, 1));
    const auto w3 = digitsValue(field.mid(2, 1));
    if (!w1 || !w2 || !w3)
        return tierError(QStringLiteral("digit counts are not digits"));
    const QByteArray rest = field.mid(3);
    // Needed because mid would quietly return shorter pieces instead of failing.
    if (rest.size() < *w1 + *w2)
        return tierError(QStringLiteral("too short"));
    const auto b = digitsValue(rest.mid(0, *w1));
    const auto s = digitsValue(rest.mid(*w1, *w2));
    // Runs to the end of the field; if nothing is left, digitsValue gives nullopt and the text is
    // refused.
    const auto e = digitsValue(rest.mid(*w1 + *w2));
    if (!b || !s || !e)
        return tierError(QStringLiteral("tier sizes are not numbers"));
    // Added as int, since the sum may exceed qint16 though each size fits: 20000, 10000 and 5000
    // are refused.
    const int total = int(*b) + int(*s) + int(*e);
    if (total > 32767)
        return tierError(QStringLiteral("too many sets"));
    // Stored only after every check has passed, so a failed call leaves the former sizes
    // unchanged.
    m_jichuCode = *b;
    m_dabiaoCode = *s;
    m_youxiuCode = *e;
    m_zongCode = qint16(total);
    return {};
}

tongGuanMode::TierLists tongGuanMode::showQuest() const
{
    return TierLists{numbers(1, m_jichuCode), numbers(m_jichuCode + 1, m_dabiaoCode),
                     numbers(m_jichuCode + m_dabiaoCode + 1, m_youxiuCode)};
}

int tongGuanMode::passMark(int tier)
{
    switch (tier) {
    case 0: return 30;
    case 1: return 60;
    case 2: return 80;
    default: return 0;
    }
}

QString tongGuanMode::tierName(int tier)
{
    switch (tier) {
    case 0: return QStringLiteral("基础篇");
    case 1: return QStringLiteral("达标篇");
    case 2: return QStringLiteral("优秀篇");
    default: return QString();
    }
}

}  // namespace state
