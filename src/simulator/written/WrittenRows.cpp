/*
 * Reads the questions of a written paper from the database and interprets the two small formats in
 * their fields, marks and accepted answers. Marks become Currency amounts in whole
 * ten-thousandths, and answer texts are split into blanks and alternatives. WrittenPaperStore
 * finds the table from subject code and section, binds the paper and question numbers to the query
 * and turns the rows into structs. Its query methods return a Result, so an unknown subject or a
 * failed query comes back as an error before any row is read.
 */
#include "simulator/written/WrittenRows.h"

#include "platform/Database.h"
#include "platform/NumberText.h"

namespace simulator::written {

namespace {

// Divides by a power of ten, rounding an exact half to the even neighbour.
qint64 divideHalfEven(qint64 value, qint64 divisor)
{
    qint64 q = value / divisor;
    qint64 r = value % divisor;
    const qint64 twice = 2 * (r < 0 ? -r : r);
    // Division cuts toward zero, so rounding moves q away from zero. With a divisor of 10000,
    // 25000 gives 2, 35000 gives 4 and -35000 gives -4. The direction comes from value because q
    // may be 0: -6000 gives -1.
    if (twice > divisor || (twice == divisor && (q % 2) != 0))
        q += value < 0 ? -1 : 1;
    return q;
}

}  // namespace

Currency Currency::parse(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 whole = 0;
    bool any = false;
    // isDigit also accepts the digits of other scripts; the limit of 128 leaves only 0 to 9.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        // Tested before the multiplication, so whole never exceeds 1000000000009 and its product
        // with 10000 still fits a qint64.
        if (whole > 100000000000LL)  // beyond any amount the tables hold
            return Currency();
        whole = whole * 10 + (text[i].unicode() - u'0');
        any = true;
    }
    // Up to five decimals are kept: four for the amount, one deciding its rounding
    // together with whether anything non-zero follows.
    qint64 fraction = 0;
    int digits = 0;
    bool stickyTail = false;
    if (i < text.size() && text[i] == u'.') {
        for (++i; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
            any = true;
            const int d = text[i].unicode() - u'0';
            if (digits < 5) {
                fraction = fraction * 10 + d;
                ++digits;
            } else if (d != 0) {
                stickyTail = true;
            }
        }
    }
    while (i < text.size() && text[i] == u' ')
        ++i;
    // One digit on either side of the point is enough, so ".5" is valid while "." gives 0.
    // Leftover text, as in "2x", also gives 0.
    if (!any || i != text.size())
        return Currency();
    // Fills up to five decimals, so that "1.5" turns its fraction from 5 into 50000, which is 5000
    // units.
    for (; digits < 5; ++digits)
        fraction *= 10;
    qint64 units = fraction / 10;
    const qint64 last = fraction % 10;
    // "0.00005" stays 0 because 0 is even, "0.00015" goes from 1 unit to 2, and "0.000051" becomes
    // 1 unit because the tail puts it above the half.
    if (last > 5 || (last == 5 && (stickyTail || units % 2 != 0)))
        ++units;
    // A fraction rounded up to 10000 units carries over by itself: "0.99996" becomes exactly 1.
    // The sign is applied last, so negative amounts round like positive ones.
    units += whole * 10000;
    return Currency(negative ? -units : units);
}

Currency Currency::fromField(const QVariant& field)
{
    switch (field.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return whole(field.toLongLong());
    case QMetaType::Double:
        // The 'f' format never writes an exponent, which parse would reject and turn into 0. A
        // stored 0.1 arrives as "0.100000" and gives 1000 units.
        return parse(QString::number(field.toDouble(), 'f', 6));
    default:
        return parse(field.toString());
    }
}

QString Currency::text() const
{
    // The sign is kept apart because -5000 / 10000 is 0 and would lose it; the text has to be
    // "-0.5".
    const qint64 magnitude = m_units < 0 ? -m_units : m_units;
    QString out = QString::number(magnitude / 10000);
    qint64 fraction = magnitude % 10000;
    if (fraction != 0) {
        // Padding to four digits keeps the place value: 5 units read ".0005", and 15000 units give
        // "5000", which is cut to "5" for "1.5".
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        out += u'.' + digits;
    }
    return m_units < 0 ? u'-' + out : out;
}

Currency Currency::roundedWhole() const
{
    return whole(divideHalfEven(m_units, 10000));
}

QString writtenTable(const QString& subjectCode, Section section)
{
    // A placeholder can stand only for a value, so the table name becomes part of the SQL text. It
    // is built from this list, and the comparison is case-sensitive. An unmatched code gives an
    // empty name, which table() reports as an error.
    static const char* const codes[] = {"CC", "WL", "VB", "VF", "CA", "SJ", "XX"};
    for (const char* code : codes) {
        if (subjectCode == QLatin1String(code))
            return QLatin1String(code)
                   + (section == Section::Choice ? QStringLiteral("_Choose") : QStringLiteral("_blanks"));
    }
    return QString();
}

// Selects the rows themselves; count() takes the size of the result. The other two queries append
// to this text, so the WHERE clause must stay at its end.
QString countQuery(const QString& table)
{
    return QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE GroupID = ?");
}

QString textQuery(const QString& table)
{
    return countQuery(table) + QStringLiteral(" order by GroupID,TiID");
}

QString rowQuery(const QString& table)
{
    return countQuery(table) + QStringLiteral(" AND TiID = ?");
}

QStringList acceptedAnswersOfPart(const QString& part)
{
    QStringList pieces = part.split(QLatin1Char('`'));
    // split returns at least one piece even for an empty text, so last() is valid here. "a`b`"
    // gives a and b, while "a``b" keeps its empty middle piece.
    if (pieces.last().isEmpty())
        pieces.removeLast();
    return pieces;
}

std::vector<QStringList> acceptedAnswers(const QString& answers, int blanks)
{
    const QStringList parts = answers.split(QLatin1Char('~'));
    std::vector<QStringList> out;
    // The result has one entry per blank: "x~y" with three blanks gives x, y and an empty list,
    // and with one blank the y is ignored.
    for (int k = 0; k < blanks; ++k)
        out.push_back(k < parts.size() ? acceptedAnswersOfPart(parts[k]) : QStringList());
    return out;
}

// The database is held by reference and must outlive the store.
WrittenPaperStore::WrittenPaperStore(platform::Database& db, QString subjectCode)
    : m_db(db), m_subjectCode(std::move(subjectCode))
{
}

platform::Result<QString> WrittenPaperStore::table(Section section) const
{
    const QString name = writtenTable(m_subjectCode, section);
    if (name.isEmpty())
        return platform::Error{UnknownSubject, QStringLiteral("没有科目 %1 的笔试试题").arg(m_subjectCode)};
    return name;
}

platform::Result<int> WrittenPaperStore::count(Section section, qint32 paper) const
{
    const auto name = table(section);
    if (!name)
        return name.error();
    auto rows = m_db.query(countQuery(name.value()), {paper});
    // The database's message is kept, but the code becomes one of this store's own.
    if (!rows)
        return platform::Error{QueryFailed, rows.error().message};
    return int(rows->size());
}

platform::Result<QStringList> WrittenPaperStore::questionTexts(Section section, qint32 paper) const
{
    const auto name = table(section);
    if (!name)
        return name.error();
    auto rows = m_db.query(textQuery(name.value()), {paper});
    if (!rows)
        return platform::Error{QueryFailed, rows.error().message};
    QStringList texts;
    for (const auto& row : rows.value())
        texts << row.text(QStringLiteral("Question_Name"));
    return texts;
}

// The one row of a question, its fields common to both sections read;
// `more` reads the rest. Nothing when the paper has no such question.
template <typename Row, typename More>
platform::Result<std::optional<Row>> WrittenPaperStore::readRow(Section section, qint32 paper, qint32 tiId,
                                                                More more) const
{
    const auto name = table(section);
    if (!name)
        return name.error();
    auto rows = m_db.query(rowQuery(name.value()), {paper, tiId});
    if (!rows)
        return platform::Error{QueryFailed, rows.error().message};
    // A question that does not exist is a success without a value, so callers test the Result
    // first and the optional second.
    if (rows->empty())
        return std::optional<Row>();
    // Should several rows match, only the first is used.
    const auto& r = rows->front();
    Row row;
    row.GroupID = qint32(r.integer(QStringLiteral("GroupID")));
    row.TiID = qint32(r.integer(QStringLiteral("TiID")));
    row.Question_Name = r.text(QStringLiteral("Question_Name"));
    row.Answers = r.text(QStringLiteral("Answers"));
    row.Mark_Value = Currency::fromField(r.value(QStringLiteral("Mark_Value")));
    row.Analysis = r.text(QStringLiteral("Analysis"));
    more(r, row);
    return std::optional<Row>(row);
}

platform::Result<std::optional<WrittenChoiceRow>> WrittenPaperStore::choiceRow(qint32 paper,
                                                                               qint32 tiId) const
{
    // A choice question has no fields beyond the common ones, so nothing is left for the lambda to
    // read.
    return readRow<WrittenChoiceRow>(Section::Choice, paper, tiId, [](const auto&, WrittenChoiceRow&) {});
}

platform::Result<std::optional<WrittenBlankRow>> WrittenPaperStore::blankRow(qint32 paper, qint32 tiId) const
{
    // Runs on the same record once the common fields are filled, and adds the two that only a
    // fill-in question has.
    return readRow<WrittenBlankRow>(Section::Blank, paper, tiId, [](const auto& r, WrittenBlankRow& row) {
        row.Empty_Number = platform::readRoundedInt32(r.text(QStringLiteral("Empty_Number")));
        row.Space_ID = platform::readRoundedInt32(r.text(QStringLiteral("Space_ID")));
    });
}

}  // namespace simulator::written
