// Tarvo's written papers of subject T from content/written: the item table
// TWO_C_XZT, the answer keys DA, the paper count data\GenerCodePen.dat and the
// empty folder save for the graded papers.
#include "OnMachineBank.h"
#include "QuestionDatabase.h"
#include "SampleInstall.h"
#include "WrittenBank.h"
#include "platform/Paths.h"
#include "state/DataFiles.h"
#include "state/PenItems.h"

#include <QDir>

#include <stdexcept>

namespace sample {

namespace {

// Writes one row per item to TWO_C_XZT and one per key to DA, and returns the first error so that
// the caller can abandon the transaction.
platform::Status insertPaper(platform::Database& d, const WrittenPaper& paper)
{
    // KS, the number of blanks, stays null for a choice item. The long texts are held with LF in
    // memory and pass through withCrLf on their way into the table.
    const auto insertItem = [&](int xh, const WrittenItem& item) {
        return d.exec(QStringLiteral("INSERT INTO TWO_C_XZT (TH, XH, lx, TM, DA, FZ, PX, KS, POINT) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {paper.number, xh, item.choice ? state::choiceKind() : state::blankKind(),
                       withCrLf(item.text), withCrLf(item.answer), item.itemPoints(), withCrLf(item.analysis),
                       item.choice ? QVariant() : QVariant(int(item.blanks.size())), item.point});
    };
    // FZ goes in as text because the column in DA is TEXT, unlike the INTEGER one in TWO_C_XZT.
    // itemXh ties a blank's key to its item and is null for a choice item.
    const auto insertKey = [&](int xh, const QString& kind, const QString& da, int points,
                               const QVariant& itemXh) {
        return d.exec(QStringLiteral("INSERT INTO DA (TH, XH, lx, da, FZ, XZT_XH) VALUES (?, ?, ?, ?, ?, ?)"),
                      {paper.number, xh, kind, da, QString::number(points), itemXh});
    };
    const int c = int(paper.choiceItems.size());
    for (int i = 0; i < c; ++i) {
        const WrittenItem& item = paper.choiceItems[size_t(i)];
        // Both inserts have run, the item first, before either result is looked at.
        for (const auto& r : {insertItem(i + 1, item),
                              insertKey(i + 1, state::choiceKind(), item.answer, item.points, QVariant())}) {
            if (!r)
                return r.error();
        }
    }
    // Counts blanks across the whole paper, not per item. After 10 choice items, a fill-in item
    // with two blanks is item 11 with keys 11 and 12; the next item is 12, but its first key is
    // 13. From there XH differs between the tables, and only XZT_XH leads back to the item.
    int blank = 0;
    for (size_t j = 0; j < paper.fillInItems.size(); ++j) {
        const WrittenItem& item = paper.fillInItems[j];
        const int xh = c + int(j) + 1;
        if (const auto r = insertItem(xh, item); !r)
            return r.error();
        for (const WrittenBlank& b : item.blanks) {
            ++blank;
            if (const auto r = insertKey(c + blank, state::blankKind(), b.key, b.points, xh); !r)
                return r.error();
        }
    }
    return {};
}

// The content is read in full before the database is opened, so a faulty paper file leaves the
// tables as they were.
void installWrittenBank(const InstallContext& ctx)
{
    const WrittenBank bank = loadWrittenBank(ctx.contentDir);
    auto db = openTarvoQuestionDb(ctx.tarvoDir);
    execOrThrow(
        *db, QStringLiteral("CREATE TABLE IF NOT EXISTS TWO_C_XZT (TH INTEGER, XH INTEGER, lx TEXT, TM TEXT, "
                            "DA TEXT, FZ INTEGER, PX TEXT, KS INTEGER, POINT TEXT)"));
    execOrThrow(*db,
                QStringLiteral("CREATE TABLE IF NOT EXISTS DA (TH INTEGER, XH INTEGER, lx TEXT, da TEXT, "
                               "FZ TEXT, XZT_XH INTEGER)"));
    addTarvoIndexes(*db);
    // Emptying and refilling belong to one transaction. Old rows go first, so a rerun replaces the
    // papers instead of doubling them.
    const platform::Status status = db->transaction([&bank](platform::Database& d) -> platform::Status {
        for (const char* table : {"TWO_C_XZT", "DA"}) {
            if (const auto r = d.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)); !r)
                return r.error();
        }
        for (const WrittenPaper& paper : bank.papers) {
            if (const platform::Status s = insertPaper(d, paper); !s)
                return s;
        }
        return {};
    });
    if (!status)
        throw std::runtime_error(status.error().message.toStdString());

    // Only the regular papers are counted, not the past ones that follow them. This replaces the
    // provisional count from the base step.
    const QString countFile = QDir(ctx.tarvoDir).filePath(QStringLiteral("data/GenerCodePen.dat"));
    if (!platform::writeWholeFile(
            countFile, state::datafiles::makePaperCountFile(QByteArray::number(bank.regularCount))))
        throw std::runtime_error("cannot write " + countFile.toStdString());
    // mkpath also succeeds when the folder is already there.
    if (!QDir(ctx.tarvoDir).mkpath(QStringLiteral("save")))
        throw std::runtime_error("cannot make the folder save");
}

}  // namespace

InstallStep writtenBankStep()
{
    return {"written papers of subject T", &installWrittenBank};
}

}  // namespace sample
