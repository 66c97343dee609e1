/*
 * Tests the error book, the table TWO_C_ERROR in which wrongly answered items are filed by paper
 * (TH), kind (TY) and item number (XH) together with a point. Each test builds its own database
 * through ErrorBookDb, fills it through the store or with raw inserts, and then reads it back
 * through ErrorBookStore. Further tests follow the way from ticked rows to entries, and from an
 * entry back to its item row and blank keys. Results are compared either sorted, through
 * entriesOf, or in the order delivered, through keysOf, depending on whether order is part of the
 * check.
 */
#include "PenTables.h"

#include "state/ErrorBookStore.h"

#include <QTemporaryDir>

using state::ErrorBookRow;
using state::ErrorBookStore;

namespace {

struct ErrorBookDb {
    // Declared before db so that it is destroyed after it: the database is closed before its
    // folder is removed.
    QTemporaryDir tmp;
    std::unique_ptr<platform::Database> db;

    explicit ErrorBookDb(bool uniqueKey, const QString& itemTable = QStringLiteral("TWO_C_XZT"))
    {
        db = pentables::create(tmp.filePath(QStringLiteral("q.mdb")), itemTable);
        EXPECT_TRUE(db->exec(QStringLiteral(
                                 "CREATE TABLE TWO_C_ERROR (TH INTEGER, TY INTEGER, XH INTEGER, POINT TEXT)"))
                        .ok());
        // The index leaves POINT out, so two entries with the same TH, TY and XH collide even when
        // their points differ.
        if (uniqueKey) {
            EXPECT_TRUE(
                db->exec(QStringLiteral("CREATE UNIQUE INDEX TWO_C_ERROR_KEY ON TWO_C_ERROR (TH, TY, XH)"))
                    .ok());
        }
    }
};

// Sorts by (TH, TY, XH), so a comparison does not depend on the order in which all() returns the
// rows.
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
        // The third entry repeats the key (3, Choice, 7) of the first with another point. The
        // first one filed wins, so two rows are added and the third point appears nowhere.
        const std::vector<ErrorBookRow> entries{
            {3, ErrorBookRow::Choice, 7, QStringLiteral("指针")},
            {3, ErrorBookRow::FillIn, 7, QStringLiteral("数组")},
            {3, ErrorBookRow::Choice, 7, QStringLiteral("另一个点")},
        };
        auto filed = store.file(entries);
        ASSERT_TRUE(filed.ok()) << filed.error().message.toStdString();
        EXPECT_EQ(filed.value(), 2);
        // The return value counts rows really added, so filing the same list again succeeds with
        // 0.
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
    // Holds both kinds of quotes and a piece of SQL. The text must come back character for
    // character, and the table must still be there for the second filing.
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
    // The trigger refuses only the entry with XH 5. In SQLite, RAISE(ABORT) undoes just the
    // failing statement, so the entry with XH 4 disappears only if file() rolls back its own
    // transaction.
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
    // The store is opened on a different item table in the second round, yet the expected entries
    // stay the same.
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
        // The last argument is the item that a blank belongs to: key 5 leads to item 5, keys 6 and
        // 7 both lead to item 6.
        pentables::key(db, 5, 5, state::blankKind(), QStringLiteral("x"), QStringLiteral("2"), 5);
        pentables::key(db, 5, 6, state::blankKind(), QStringLiteral("y"), QStringLiteral("2"), 6);
        pentables::key(db, 5, 7, state::blankKind(), QStringLiteral("z"), QStringLiteral("2"), 6);
        const state::PenPaperStore store(db, itemTable);
        for (const auto& c : cases) {
            SCOPED_TRACE(itemTable.toStdString() + ": " + c.name);
            // Paper 5 with 4 choice items: ticked blank n has key 4 + n. Blanks 2 and 3 are keys 6
            // and 7, which share item 6 and so give one entry; blanks 1 and 3 are keys 5 and 7 and
            // give items 5 and 6. Blank 9 would be key 13, which does not exist.
            const auto entries = state::errorBookEntries(store, 5, 4, c.choices, c.blanks);
            // A tick whose item row or key is absent is skipped without an error, so these cases
            // succeed with an empty list.
            ASSERT_TRUE(entries.ok());
            EXPECT_EQ(entries.value(), c.expected);
        }
    }
}

namespace {

// Keeps the order of the rows, unlike entriesOf, so that the listing tests can check it.
std::vector<std::tuple<int, int, int>> keysOf(const std::vector<ErrorBookRow>& rows)
{
    std::vector<std::tuple<int, int, int>> keys;
    for (const ErrorBookRow& r : rows)
        keys.emplace_back(r.TH, r.TY, r.XH);
    return keys;
}

// Inserts past the store, which gives the test control over the filing order and lets it store a
// Null point. The arguments run TH, TY, XH, while DeleteErrorEntry takes TH, XH, TY.
void fileRaw(platform::Database& db, int th, int ty, int xh, const QVariant& point)
{
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO TWO_C_ERROR (TH, TY, XH, POINT) VALUES (?, ?, ?, ?)"),
                        {th, ty, xh, point})
                    .ok());
}

}  // namespace

// Points come in the order they were first filed, a Null point as empty text;
// choice entries in filing order, fill-in entries by XH and then filing order,
// whatever the table's own order.
TEST(ErrorBookStore, ListingsKeepOneFixedOrder)
{
    ErrorBookDb fx(true);
    auto& db = *fx.db;
    const QString quoted = QStringLiteral("C'语言 \"指针\"");
    fileRaw(db, 9, 2, 50, quoted);
    fileRaw(db, 3, 1, 7, QStringLiteral("数组"));
    fileRaw(db, 2, 2, 44, quoted);
    fileRaw(db, 1, 1, 30, quoted);
    fileRaw(db, 4, 2, 44, quoted);
    fileRaw(db, 5, 1, 2, QVariant());
    fileRaw(db, 8, 1, 1, quoted);
    fileRaw(db, 6, 2, 41, quoted);
    ErrorBookStore store(db);

    const auto points = store.ListErrorPoints();
    ASSERT_TRUE(points.ok());
    // The quoted point was filed first, with paper 9, then the second point with paper 3, and the
    // Null point with paper 5. Repeated points are listed once, at their first place.
    EXPECT_EQ(points.value(), (QStringList{quoted, QStringLiteral("数组"), QString()}));
    EXPECT_TRUE(points.value().at(2).isEmpty());

    // Entry (1, 1, 30) was filed before (8, 1, 1) and stays ahead of it, although its XH is
    // larger.
    EXPECT_EQ(keysOf(store.ListPointEntries(quoted, ErrorBookRow::Choice).value()),
              (std::vector<std::tuple<int, int, int>>{{1, 1, 30}, {8, 1, 1}}));
    // Paper 9 was filed first but comes last, because XH 50 is the largest. The two entries with
    // XH 44 keep their filing order, paper 2 before paper 4.
    EXPECT_EQ(keysOf(store.ListPointEntries(quoted, ErrorBookRow::FillIn).value()),
              (std::vector<std::tuple<int, int, int>>{{6, 2, 41}, {2, 2, 44}, {4, 2, 44}, {9, 2, 50}}));
    // A null QString and an empty one must both find the entry whose point is Null in the table.
    for (const QString& empty : {QString(), QStringLiteral("")}) {
        EXPECT_EQ(keysOf(store.ListPointEntries(empty, ErrorBookRow::Choice).value()),
                  (std::vector<std::tuple<int, int, int>>{{5, 1, 2}}));
    }
    // "C" is only the beginning of the quoted point, so this checks that points are compared
    // whole.
    EXPECT_TRUE(store.ListPointEntries(QStringLiteral("C"), ErrorBookRow::Choice).value().empty());
}

// A delete names (TH, XH, TY) only: the other kind and other papers stay, and
// a point whose last entry goes is no longer listed.
TEST(ErrorBookStore, DeleteRemovesExactlyOneEntry)
{
    ErrorBookDb fx(false);
    auto& db = *fx.db;
    const QString quoted = QStringLiteral("it's");
    fileRaw(db, 3, 1, 7, quoted);
    fileRaw(db, 3, 2, 7, quoted);
    fileRaw(db, 4, 1, 7, QStringLiteral("other"));
    fileRaw(db, 6, 1, 1, QVariant());
    ErrorBookStore store(db);
    // The value is the number of rows removed. Only (3, 1, 7) goes; (3, 2, 7) differs in kind and
    // (4, 1, 7) in paper.
    EXPECT_EQ(store.DeleteErrorEntry(3, 7, ErrorBookRow::Choice).value(), 1);
    EXPECT_EQ(keysOf(entriesOf(db)),
              (std::vector<std::tuple<int, int, int>>{{3, 2, 7}, {4, 1, 7}, {6, 1, 1}}));
    // Deleting an entry that is already gone is no error and reports 0.
    EXPECT_EQ(store.DeleteErrorEntry(3, 7, ErrorBookRow::Choice).value(), 0);
    EXPECT_EQ(store.DeleteErrorEntry(6, 1, ErrorBookRow::Choice).value(), 1);
    // The Null point has lost its only entry and drops out of the list, while the quoted point
    // stays through its fill-in entry until that is deleted too.
    EXPECT_EQ(store.ListErrorPoints().value(), (QStringList{quoted, QStringLiteral("other")}));
    EXPECT_EQ(store.DeleteErrorEntry(3, 7, ErrorBookRow::FillIn).value(), 1);
    EXPECT_EQ(store.ListErrorPoints().value(), QStringList{QStringLiteral("other")});
    EXPECT_EQ(store.count().value(), 1);
}

// Item rows by their kind's lx, the first one when there are several; the
// blank keys of an item by XH; nothing for what is not there.
TEST(ErrorBookStore, FindsItemsAndBlankKeys)
{
    ErrorBookDb fx(true, QStringLiteral("TWO_CAA_XZT"));
    auto& db = *fx.db;
    pentables::item(db, 2, 5, state::choiceKind(), QStringLiteral("题5"), QStringLiteral("C"));
    pentables::item(db, 2, 5, state::choiceKind(), QStringLiteral("题5 again"), QStringLiteral("D"));
    pentables::item(db, 2, 6, state::blankKind(), QStringLiteral("填6"), QStringLiteral("x"), 2);
    // The same paper, number and kind in another table, with the answer B, shows which table a
    // lookup really used.
    pentables::item(db, 2, 5, state::choiceKind(), QStringLiteral("另表"), QStringLiteral("B"), QVariant(),
                    QStringLiteral("点"), QStringLiteral("TWO_CAA_XZT"));
    // Key 8 is inserted before key 7 so that insertion order and XH order differ. Key 9 names item
    // 6 as well but is of the choice kind, so it must not appear among the answers.
    pentables::key(db, 2, 8, state::blankKind(), QStringLiteral(" b "), QStringLiteral("2"), 6);
    pentables::key(db, 2, 7, state::blankKind(), QStringLiteral("a"), QStringLiteral("2"), 6);
    pentables::key(db, 2, 9, state::choiceKind(), QStringLiteral("z"), QStringLiteral("2"), 6);
    ErrorBookStore store(db);

    const auto choice = store.FindEntryItem(2, 5, ErrorBookRow::Choice);
    // ASSERT stops the test here on a failed or empty result, since the lines below dereference
    // the optional.
    ASSERT_TRUE(choice.ok() && choice.value().has_value());
    EXPECT_EQ(choice.value()->TM, QStringLiteral("题5"));
    EXPECT_EQ(choice.value()->DA, QStringLiteral("C"));
    EXPECT_EQ(store.FindEntryItem(2, 5, ErrorBookRow::Choice, QStringLiteral("TWO_CAA_XZT")).value()->DA,
              QStringLiteral("B"));
    // Item 5 exists only as a choice item, so asking for the fill-in kind succeeds but finds
    // nothing.
    EXPECT_FALSE(store.FindEntryItem(2, 5, ErrorBookRow::FillIn).value().has_value());
    EXPECT_EQ(store.FindEntryItem(2, 6, ErrorBookRow::FillIn).value()->KS, 2);
    EXPECT_FALSE(store.FindEntryItem(3, 6, ErrorBookRow::FillIn).value().has_value());

    const auto answers = store.ListEntryAnswers(2, 6);
    ASSERT_TRUE(answers.ok());
    ASSERT_EQ(answers.value().size(), 2u);
    EXPECT_EQ(answers.value()[0].da, QStringLiteral("a"));
    // The blanks around b are kept, so the answer is returned just as stored.
    EXPECT_EQ(answers.value()[1].da, QStringLiteral(" b "));
    EXPECT_TRUE(store.ListEntryAnswers(2, 5).value().empty());
}

TEST(ErrorBookStore, ChoiceTableOfTheAnswersWindow)
{
    const struct {
        const char* code;
        const char* table;
    } cases[] = {{"C", "TWO_CAA_XZT"},    {"V", "TWO_JAVA_XZT"},   {"B", "TWO_C_XZT"},
                 {"P", "TWO_C_XZT"},      {"O", "ONE_XZT"},        {"L", "ONE_XZT"},
                 {"A", "TWO_ACCESS_XZT"}, {"T", "TWO_C_XZT"},      {"D", "THREE_DATA_XZT"},
                 {"N", "THREE_NET_XZT"},  {"I", "THREE_INFO_XZT"}, {"Z", "TWO_C_XZT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(state::errorBookChoiceTable(QString::fromLatin1(c.code)), QString::fromLatin1(c.table));
    }
}
