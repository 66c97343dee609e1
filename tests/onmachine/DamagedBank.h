#pragma once

#include "platform/Database.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

// The two ways a question bank is found damaged: its question table is gone,
// or pages of the file no longer decrypt (the schema on the first page still
// reads, so the bank opens and fails at the first question).
enum class BankDamage { MissingTable, CorruptedPages };

inline const char* damageName(BankDamage damage)
{
    return damage == BankDamage::MissingTable ? "missing TWO_C_SJT" : "corrupted pages";
}

// Damages the bank held open by db, the file at path with that key, and gives
// it back opened again.
inline std::shared_ptr<platform::Database> damageBank(std::shared_ptr<platform::Database> db, const QString& path,
                                                      const QString& key, BankDamage damage)
{
    if (damage == BankDamage::MissingTable) {
        EXPECT_TRUE(db->exec(QStringLiteral("DROP TABLE TWO_C_SJT")).ok());
        return db;
    }
    const auto pageSize = db->query(QStringLiteral("PRAGMA page_size"));
    EXPECT_TRUE(pageSize.ok() && !pageSize->empty());
    const qint64 firstPage = pageSize->front().value(0).toLongLong();
    db.reset();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_GT(file.size(), firstPage);
    file.seek(firstPage);
    file.write(QByteArray(file.size() - firstPage, '\x5a'));
    file.close();
    auto reopened = platform::Database::open(path, key);
    EXPECT_TRUE(reopened.ok()) << reopened.error().message.toStdString();
    return reopened.ok() ? std::shared_ptr<platform::Database>(std::move(reopened.value())) : nullptr;
}
