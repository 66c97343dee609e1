#include "PenTables.h"

#include "state/ErrorBookStore.h"

#include <QTemporaryDir>

using state::ErrorBookRow;
using state::ErrorBookStore;

namespace {

struct ErrorBookDb {
    QTemporaryDir tmp;
    std::unique_ptr<platform::Database> db;

    explicit ErrorBookDb(bool uniqueKey, const QString& itemTable = QStringLiteral("TWO_C_XZT"))
    {
        db = pentables::create(tmp.filePath(QStringLiteral("q.mdb")), itemTable);
        EXPECT_TRUE(db->exec(QStringLiteral(
                                 "CREATE TABLE TWO_C_ERROR (TH INTEGER, TY INTEGER, XH INTEGER, POINT TEXT)"))
                        .ok());
        if (uniqueKey) {
            EXPECT_TRUE(
                db->exec(QStringLiteral("CREATE UNIQUE INDEX TWO_C_ERROR_KEY ON TWO_C_ERROR (TH, TY, XH)"))
                    .ok());
        }
    }
};

std::vector<ErrorBookRow> entriesOf(platform::Database& book)
{
    auto rows = ErrorBookStore(book).all();
    EXPECT_TRUE(rows.ok());
    auto entries = rows.value();
    std::sort(entries.begin(), entries.end(), [](const ErrorBookRow& a, const ErrorBookRow& b) {
        return std::tie(a.TH, a.TY, a.XH) < std::tie(b.TH, b.TY, b.XH);
    });
    return entries;
}

}  // namespace

// With and without the unique key, a second filing of the same entries adds
// nothing and fails nothing; kinds are kept apart.
TEST(ErrorBookStore, FilesEachEntryOnceWhateverTheKeys)
{
    for (const bool uniqueKey : {true, false}) {
        SCOPED_TRACE(uniqueKey ? "unique key" : "no key");
        ErrorBookDb fx(uniqueKey);
        ErrorBookStore store(*fx.db);
        const std::vector<ErrorBookRow> entries{
            {3, ErrorBookRow::Choice, 7, QStringLiteral("指针")},
            {3, ErrorBookRow::FillIn, 7, QStringLiteral("数组")},
            {3, ErrorBookRow::Choice, 7, QStringLiteral("另一个点")},
        };
        auto filed = store.file(entries);
        ASSERT_TRUE(filed.ok()) << filed.error().message.toStdString();
        EXPECT_EQ(filed.value(), 2);
        filed = store.file(entries);
        ASSERT_TRUE(filed.ok());
        EXPECT_EQ(filed.value(), 0);
        EXPECT_EQ(store.count().value(), 2);
        EXPECT_EQ(entriesOf(*fx.db), (std::vector<ErrorBookRow>{{3, 1, 7, QStringLiteral("指针")},
                                                                {3, 2, 7, QStringLiteral("数组")}}));
    }
}

TEST(ErrorBookStore, KeepsAPointWithQuotesAsRead)
{
    ErrorBookDb fx(false);
    const QString point = QStringLiteral("\"字符串\" 与 'char' 的区别'); DROP TABLE TWO_C_ERROR; --");
    ErrorBookStore store(*fx.db);
    ASSERT_TRUE(store.file({{1, 1, 2, point}}).ok());
    ASSERT_TRUE(store.file({{1, 1, 2, point}}).ok());
    EXPECT_EQ(entriesOf(*fx.db), (std::vector<ErrorBookRow>{{1, 1, 2, point}}));
}

// One failing statement rolls back the whole click.
TEST(ErrorBookStore, AFailedFilingLeavesTheBookAsItWas)
{
    ErrorBookDb fx(false);
    ASSERT_TRUE(
        fx.db
            ->exec(QStringLiteral("CREATE TRIGGER no_five BEFORE INSERT ON TWO_C_ERROR WHEN NEW.XH = 5 "
                                  "BEGIN SELECT RAISE(ABORT, 'no'); END"))
            .ok());
    ErrorBookStore store(*fx.db);
    EXPECT_FALSE(store.file({{1, 1, 4, QStringLiteral("a")}, {1, 1, 5, QStringLiteral("b")}}).ok());
    EXPECT_EQ(store.count().value(), 0);
}

// Ticks to entries: choice items by number, blanks through XZT_XH of their
// keys, always looked up in TWO_C_XZT and DA.
TEST(ErrorBookStore, EntriesOfTheTickedRows)
{
    const struct {
        const char* name;
        std::vector<int> choices;
        std::vector<int> blanks;
        std::vector<ErrorBookRow> expected;
    } cases[] = {
        {"nothing ticked", {}, {}, {}},
        {"choice items", {1, 3}, {}, {{5, 1, 1, QStringLiteral("点1")}, {5, 1, 3, QStringLiteral("点3")}}},
        // paper 5: 4 choice items, fill-in items 5 (one blank), 6 (two blanks)
        {"both blanks of a two-blank item", {}, {2, 3}, {{5, 2, 6, QStringLiteral("点6")}}},
        {"one blank of each item",
         {},
         {1, 3},
         {{5, 2, 5, QStringLiteral("点5")}, {5, 2, 6, QStringLiteral("点6")}}},
        {"a choice item without its row", {4}, {}, {}},
        {"a blank without its key", {}, {9}, {}},
    };
    for (const QString& itemTable : {QStringLiteral("TWO_C_XZT"), QStringLiteral("TWO_JAVA_XZT")}) {
        ErrorBookDb fx(true, itemTable);
        auto& db = *fx.db;
        for (int i = 1; i <= 3; ++i)
            pentables::item(db, 5, i, state::choiceKind(), QStringLiteral("题"), QStringLiteral("A"),
                            QVariant(), QStringLiteral("点%1").arg(i));
        // item 4 has a key but no item row
        pentables::key(db, 5, 4, state::choiceKind(), QStringLiteral("A"), QStringLiteral("2"));
        pentables::item(db, 5, 5, state::blankKind(), QStringLiteral("填"), QVariant(), 1,
                        QStringLiteral("点5"));
        pentables::item(db, 5, 6, state::blankKind(), QStringLiteral("填"), QVariant(), 2,
                        QStringLiteral("点6"));
        pentables::key(db, 5, 5, state::blankKind(), QStringLiteral("x"), QStringLiteral("2"), 5);
        pentables::key(db, 5, 6, state::blankKind(), QStringLiteral("y"), QStringLiteral("2"), 6);
        pentables::key(db, 5, 7, state::blankKind(), QStringLiteral("z"), QStringLiteral("2"), 6);
        const state::PenPaperStore store(db, itemTable);
        for (const auto& c : cases) {
            SCOPED_TRACE(itemTable.toStdString() + ": " + c.name);
            const auto entries = state::errorBookEntries(store, 5, 4, c.choices, c.blanks);
            ASSERT_TRUE(entries.ok());
            EXPECT_EQ(entries.value(), c.expected);
        }
    }
}
