#pragma once

#include "platform/Database.h"
#include "state/PenItems.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

// The written item table and the answer-key table DA in a fresh database, and
// rows for them; any field can be left Null by passing an invalid QVariant.
namespace pentables {

inline std::unique_ptr<platform::Database> create(const QString& path,
                                                  const QString& itemTable = QStringLiteral("TWO_C_XZT"))
{
    auto db = platform::Database::openOrCreate(path, QStringLiteral("plumbo"));
    EXPECT_TRUE(db.ok());
    for (const QString& table : {itemTable, QStringLiteral("TWO_C_XZT")}) {
        EXPECT_TRUE(
            db.value()
                ->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table
                       + QStringLiteral(" (TH INTEGER, XH INTEGER, lx TEXT, TM TEXT, DA TEXT, FZ TEXT, "
                                        "PX TEXT, KS INTEGER, POINT TEXT)"))
                .ok());
    }
    EXPECT_TRUE(
        db.value()
            ->exec(QStringLiteral("CREATE TABLE DA (TH INTEGER, XH INTEGER, lx TEXT, da TEXT, FZ TEXT, "
                                  "XZT_XH INTEGER)"))
            .ok());
    return std::move(db.value());
}

inline void item(platform::Database& db, int th, int xh, const QString& lx, const QVariant& tm,
                 const QVariant& da, const QVariant& ks = QVariant(),
                 const QVariant& point = QStringLiteral("知识点"),
                 const QString& table = QStringLiteral("TWO_C_XZT"))
{
    ASSERT_TRUE(
        db.exec(QStringLiteral("INSERT INTO ") + table
                    + QStringLiteral(
                        " (TH, XH, lx, TM, DA, FZ, PX, KS, POINT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {th, xh, lx, tm, da, QStringLiteral("2"), QStringLiteral("解析"), ks, point})
            .ok());
}

inline void key(platform::Database& db, int th, int xh, const QString& lx, const QVariant& da,
                const QVariant& fz, const QVariant& itemXh = QVariant())
{
    ASSERT_TRUE(
        db.exec(QStringLiteral("INSERT INTO DA (TH, XH, lx, da, FZ, XZT_XH) VALUES (?, ?, ?, ?, ?, ?)"),
                {th, xh, lx, da, fz, itemXh})
            .ok());
}

// A whole paper: choice items with keys "A".."D" in turn, then fill-in items
// with the blank counts given, each blank keyed "k<n>"; every key worth `points`.
inline void paper(platform::Database& db, int th, int choices, const std::vector<int>& blanks,
                  const QString& points = QStringLiteral("2"))
{
    // One transaction for the lot keeps the fixture quick.
    db.transaction([&](platform::Database&) -> platform::Status {
        for (int i = 1; i <= choices; ++i) {
            const QString letter(QChar(u'A' + (i - 1) % 4));
            item(db, th, i, state::choiceKind(),
                 QStringLiteral("选择题%1\r\nA）甲\r\nB）乙\r\nC）丙\r\nD）丁").arg(i), letter);
            key(db, th, i, state::choiceKind(), letter, points);
        }
        int k = 0;
        for (size_t j = 0; j < blanks.size(); ++j) {
            const int xh = choices + int(j) + 1;
            item(db, th, xh, state::blankKind(), QStringLiteral("填空题%1【1】").arg(j + 1),
                 QStringLiteral("答案%1").arg(j + 1), blanks[j]);
            for (int b = 0; b < blanks[j]; ++b) {
                ++k;
                key(db, th, choices + k, state::blankKind(), QStringLiteral("k%1").arg(k), points, xh);
            }
        }
        return {};
    });
}

}  // namespace pentables
