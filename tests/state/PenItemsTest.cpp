/*
 * Checks the numbering, lookup and drawing of written papers. The numbering and title tests are
 * plain arithmetic and need no files. The store tests fill a small database through the pentables
 * helpers and read it back through PenPaperStore, where a failed query and a row that is not there
 * are separate outcomes. The drawing test runs the module over a StateFixture folder and puts a
 * scripted source in place of chance, so both the number drawn and the range asked for can be
 * compared.
 */
#include "PenTables.h"
#include "StateFixture.h"

#include "platform/RandomSource.h"
#include "state/DataFiles.h"
#include "state/PenItems.h"

#include <deque>

using state::PenPaperStore;

namespace {

// Hands out the queued draws in order, then falls back to the low bound once the queue is empty.
// It notes each request before answering, so a test can also prove that no draw was asked for. A
// queued value is not checked against the bounds.
class ScriptedRandom final : public platform::RandomSource {
public:
    std::deque<int> draws;
    std::vector<std::pair<int, int>> asked;
    int between(int low, int high) override
    {
        asked.emplace_back(low, high);
        const int d = draws.empty() ? low : draws.front();
        if (!draws.empty())
            draws.pop_front();
        return d;
    }
};

}  // namespace

TEST(PenPaperNumbering, PaperThreeOfFortyChoiceItemsAndBlanksOneTwoOne)
{
    // Forty choice items come first, then three fill-in items holding 1, 2 and 1 blanks, which
    // makes four blanks in all.
    const state::PaperNumbering n(40, {1, 2, 1});
    EXPECT_EQ(n.fillInCount(), 3);
    EXPECT_EQ(n.blankCount(), 4);
    EXPECT_EQ(n.blankToItem(), (std::vector<int>{1, 2, 2, 3}));
    std::vector<int> keyXh;
    std::vector<int> itemXh;
    // Blanks and items count from 1 but the table is a vector from 0, hence k - 1. A blank's key
    // is numbered per blank and its item per item, so the two drift apart: blank 3 belongs to item
    // 2, giving key 40 + 3 = 43 but item 40 + 2 = 42.
    for (int k = 1; k <= n.blankCount(); ++k) {
        keyXh.push_back(n.blankKeyXH(k));
        itemXh.push_back(n.fillInItemXH(n.blankToItem()[size_t(k - 1)]));
    }
    EXPECT_EQ(keyXh, (std::vector<int>{41, 42, 43, 44}));
    EXPECT_EQ(itemXh, (std::vector<int>{41, 42, 42, 43}));
    // The pair is the first and last blank, both included, so item 2 covers blanks 2 to 3.
    EXPECT_EQ(n.blanksOfItem(1), std::make_pair(1, 1));
    EXPECT_EQ(n.blanksOfItem(2), std::make_pair(2, 3));
    EXPECT_EQ(n.blanksOfItem(3), std::make_pair(4, 4));
    EXPECT_EQ(state::blankToItemTable({3, 0, 1}), (std::vector<int>{1, 1, 1, 3}));
    EXPECT_TRUE(state::blankToItemTable({}).empty());
}

TEST(PenPaperNumbering, Titles)
{
    // With 12 simulated papers, a later paper th takes names[th - 12]: 13 reads slot 1 and 17
    // reads slot 5. Paper 18 would need slot 6, past the end of the six, and gets the bare prefix.
    // 40000 does the same and does not fit a signed 16-bit number.
    std::array<QString, 6> names;
    names[1] = QStringLiteral("2008年4月真卷");
    names[2] = QStringLiteral("2008年9月真卷");
    names[5] = QStringLiteral("2010年3月真卷");
    const struct {
        qint32 th;
        const char* title;
    } cases[] = {
        {3, "全真模拟试卷（3）"},    {12, "全真模拟试卷（12）"},  {13, "Kavrin2008年4月真卷"},
        {14, "Kavrin2008年9月真卷"}, {17, "Kavrin2010年3月真卷"}, {18, "Kavrin"},
        {40000, "Kavrin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.th);
        EXPECT_EQ(state::paperTitle(c.th, 12, names), QString::fromUtf8(c.title));
    }
}

TEST(PenPaperStore, ReadsItemsKeysAndCountsOfOnePaper)
{
    QTemporaryDir tmp;
    auto db = pentables::create(tmp.filePath(QStringLiteral("q.mdb")), QStringLiteral("TWO_JAVA_XZT"));
    const QString java = QStringLiteral("TWO_JAVA_XZT");
    pentables::item(*db, 3, 1, state::choiceKind(), QStringLiteral("题一"), QStringLiteral("B"), QVariant(),
                    QStringLiteral("J"), java);
    pentables::item(*db, 3, 2, state::blankKind(), QVariant(), QVariant(), 2, QStringLiteral("J"), java);
    // Same XH as the first item but another paper, so a query that forgets TH would count two
    // choice items.
    pentables::item(*db, 4, 1, state::choiceKind(), QStringLiteral("别的套"), QStringLiteral("A"), QVariant(),
                    QStringLiteral("J"), java);
    // Same paper, number and kind as the Java row above, but in the other table. A lookup in the
    // wrong table therefore returns visibly different text.
    pentables::item(*db, 3, 2, state::blankKind(), QStringLiteral("C 的题"), QStringLiteral("x"), 2,
                    QStringLiteral("C 的知识点"));
    pentables::key(*db, 3, 1, state::choiceKind(), QStringLiteral("B"), QStringLiteral("1.5"));
    // Blank 3 goes in before blank 2, so the order expected from blankKeysOfItem cannot come from
    // insertion.
    pentables::key(*db, 3, 3, state::blankKind(), QStringLiteral("int"), QStringLiteral("abc"), 2);
    pentables::key(*db, 3, 2, state::blankKind(), QStringLiteral("i++"), QStringLiteral("2abc"), 2);
    pentables::key(*db, 3, 4, state::blankKind(), QVariant(), QVariant(), QVariant());

    auto opened = PenPaperStore::forSubject(*db, QStringLiteral("V"));
    ASSERT_TRUE(opened.ok());
    // The store is a reference into opened, which has to stay alive for the rest of the test.
    const PenPaperStore& store = opened.value();
    EXPECT_EQ(store.itemTable(), java);
    EXPECT_EQ(store.countItems(3, state::choiceKind()).value(), 1);
    EXPECT_EQ(store.countItems(3, state::blankKind()).value(), 1);
    EXPECT_EQ(store.countItems(5, state::choiceKind()).value(), 0);
    EXPECT_EQ(store.countKeys(3, state::blankKind()).value(), 3);
    EXPECT_EQ(store.countKeys(3, state::choiceKind()).value(), 1);
    // Kind values are bound, never pasted into the statement.
    EXPECT_EQ(store.countItems(3, QStringLiteral("x' OR '1'='1")).value(), 0);

    // There are two layers here: the outer value() says the query ran, the inner optional says
    // whether a row matched.
    const auto first = store.item(3, 1).value();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->TM, QStringLiteral("题一"));
    EXPECT_EQ(first->DA, QStringLiteral("B"));
    EXPECT_EQ(first->lx, state::choiceKind());
    const auto nulls = store.item(3, 2).value();
    ASSERT_TRUE(nulls.has_value());
    EXPECT_EQ(nulls->TM, QString());
    EXPECT_EQ(nulls->KS, 2);
    EXPECT_FALSE(store.item(3, 9).value().has_value());

    EXPECT_EQ(store.blankCount(3, 2).value(), std::optional<qint16>(2));
    EXPECT_FALSE(store.blankCount(3, 1).value().has_value());  // a choice item has no blank count

    // FZ is stored as text and read by its leading number: "1.5" gives 1.5, "2abc" gives 2, while
    // "abc" and Null both give 0. A Null da reads as an empty string.
    const struct {
        int xh;
        double fz;
        const char* da;
    } keys[] = {{1, 1.5, "B"}, {2, 2, "i++"}, {3, 0, "int"}, {4, 0, ""}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.xh);
        const auto row = store.key(3, k.xh).value();
        ASSERT_TRUE(row.has_value());
        EXPECT_DOUBLE_EQ(row->FZ, k.fz);
        EXPECT_EQ(row->da, QString::fromUtf8(k.da));
    }
    EXPECT_FALSE(store.key(3, 5).value().has_value());

    // The second argument is the XH of the key row, not the blank's position. Key 3 carries XZT_XH
    // 2, while key 1 belongs to a choice item and has Null there.
    EXPECT_EQ(store.itemOfBlank(3, 3).value(), std::optional<qint16>(2));
    EXPECT_FALSE(store.itemOfBlank(3, 1).value().has_value());
    // The knowledge point comes from TWO_C_XZT whatever the subject's table.
    EXPECT_EQ(store.knowledgePoint(3, state::blankKind(), 2).value(),
              std::optional<QString>(QStringLiteral("C 的知识点")));
    const auto blanks = store.blankKeysOfItem(3, 2).value();
    ASSERT_EQ(blanks.size(), 2u);
    EXPECT_EQ(blanks[0].da, QStringLiteral("i++"));
    EXPECT_EQ(blanks[1].da, QStringLiteral("int"));
}

TEST(PenPaperStore, RefusesAnUnknownSubjectAndReportsAMissingTable)
{
    QTemporaryDir tmp;
    auto db = pentables::create(tmp.filePath(QStringLiteral("q.mdb")));
    EXPECT_FALSE(PenPaperStore::forSubject(*db, QStringLiteral("Z")).ok());
    // Building the store directly accepts a table name that does not exist in the database; the
    // failure only surfaces at the first query, as an error and not as a count of 0.
    const PenPaperStore store(*db, QStringLiteral("ONE_XZT"));
    const auto count = store.countItems(1, state::choiceKind());
    ASSERT_FALSE(count.ok());
    EXPECT_EQ(count.error().code, PenPaperStore::QueryFailed);
}

TEST(DrawRandomPaper, DrawsOneToTheCountOrGivesUpOnABadFile)
{
    {
        SCOPED_TRACE("valid count file");
        StateFixture fx;
        fx.write(QStringLiteral("data/GenerCodePen.dat"), state::datafiles::makePaperCountFile("12"));
        ScriptedRandom random;
        // 12 is the upper bound itself, so the range is inclusive at the top.
        random.draws = {7, 12};
        EXPECT_EQ(fx.module.DrawRandomPaper(random), 7);
        EXPECT_EQ(fx.module.DrawRandomPaper(random), 12);
        ASSERT_EQ(random.asked.size(), 2u);
        EXPECT_EQ(random.asked[0], std::make_pair(1, 12));
        EXPECT_TRUE(fx.dialogs.messages.empty());
    }
    // A nullopt file is never written, which is different from writing bad bytes. 40000 is a
    // well-formed number but exceeds 32767, the largest signed 16-bit value.
    const struct {
        const char* name;
        std::optional<QByteArray> file;
    } bad[] = {
        {"missing file", std::nullopt},
        {"wrong check value", QByteArray("KVRNP12AA1QZ")},
        {"count beyond 16 bits", state::datafiles::makePaperCountFile("40000")},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        StateFixture fx;
        if (c.file)
            fx.write(QStringLiteral("data/GenerCodePen.dat"), *c.file);
        ScriptedRandom random;
        // 0 can stand for giving up because real papers start at 1. The count is checked before
        // any draw, so the random source stays untouched.
        EXPECT_EQ(fx.module.DrawRandomPaper(random), 0);
        EXPECT_TRUE(random.asked.empty());
        ASSERT_EQ(fx.dialogs.messages.size(), 1u);
        EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("加密文件数据出错，请重新安装！"));
        EXPECT_EQ(fx.dialogs.messages[0].caption, QStringLiteral("拒绝"));
        EXPECT_EQ(fx.dialogs.messages[0].icon, platform::MsgIcon::Critical);
    }
}
