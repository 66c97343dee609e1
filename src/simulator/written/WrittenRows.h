#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace platform {
class Database;
}

namespace simulator::written {

// Points as the paper tables keep them: a fixed-point amount in whole
// ten-thousandths, so sums and comparisons stay exact.
class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromUnits(qint64 units) { return Currency(units); }
    static constexpr Currency whole(qint64 n) { return Currency(n * 10000); }

    // The decimal text of a field: optional blanks, sign, digits, point and
    // digits; further decimals are rounded half to even. Anything else, or
    // nothing, is 0.
    static Currency parse(QStringView text);
    // A field as stored: whole numbers and text exactly, a floating value by
    // its shortest decimal text.
    static Currency fromField(const QVariant& field);

    constexpr qint64 units() const { return m_units; }
    // Decimal text without trailing zeros: "2", "1.5", "0.0001", "-3.25".
    QString text() const;
    // The nearest whole number, an exact half to the even neighbour.
    Currency roundedWhole() const;

    friend constexpr Currency operator+(Currency a, Currency b) { return Currency(a.m_units + b.m_units); }
    friend constexpr Currency operator*(qint64 n, Currency a) { return Currency(n * a.m_units); }
    friend constexpr bool operator==(Currency a, Currency b) { return a.m_units == b.m_units; }

private:
    constexpr explicit Currency(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

// One choice question of a paper.
struct WrittenChoiceRow {
    qint32 GroupID = 0;
    qint32 TiID = 0;
    QString Question_Name;  // RTF
    QString Answers;        // "A" .. "D"
    Currency Mark_Value;
    QString Analysis;  // RTF
};

// One fill-in question of a paper, of one to four blanks.
struct WrittenBlankRow {
    qint32 GroupID = 0;
    qint32 TiID = 0;
    QString Question_Name;  // RTF
    QString Answers;        // "~" between blanks, "`" between alternatives
    Currency Mark_Value;    // per blank
    qint32 Empty_Number = 0;
    qint32 Space_ID = 0;
    QString Analysis;  // RTF
};

enum class Section { Choice, Blank };

// The subject's table of a section, chosen among the seven codes; empty for
// any other code.
QString writtenTable(const QString& subjectCode, Section section);

// The three query texts, paper and question number bound as values.
QString countQuery(const QString& table);  // one value: GroupID
QString textQuery(const QString& table);   // one value: GroupID
QString rowQuery(const QString& table);    // two values: GroupID, TiID

// The accepted answers of every blank: the first `blanks` parts of the text
// split at "~", each split at the backquote with an empty last piece dropped.
// A part the text lacks accepts nothing, like an empty one.
std::vector<QStringList> acceptedAnswers(const QString& answers, int blanks);
QStringList acceptedAnswersOfPart(const QString& part);

// The paper rows of one subject on the question database. A failed query or a
// subject without tables gives an error; a missing row gives nothing.
class WrittenPaperStore {
public:
    enum ErrorCode { UnknownSubject = 1, QueryFailed };

    WrittenPaperStore(platform::Database& db, QString subjectCode);

    platform::Result<int> count(Section section, qint32 paper) const;
    // Question_Name of every row of the section, in TiID order.
    platform::Result<QStringList> questionTexts(Section section, qint32 paper) const;
    platform::Result<std::optional<WrittenChoiceRow>> choiceRow(qint32 paper, qint32 tiId) const;
    platform::Result<std::optional<WrittenBlankRow>> blankRow(qint32 paper, qint32 tiId) const;

private:
    platform::Result<QString> table(Section section) const;
    template <typename Row, typename More>
    platform::Result<std::optional<Row>> readRow(Section section, qint32 paper, qint32 tiId, More more) const;

    platform::Database& m_db;
    QString m_subjectCode;
};

}  // namespace simulator::written
