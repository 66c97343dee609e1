/*
 * Installs the sets that loadOnMachineBank reads from the content folder, in three stages: the
 * rows of TWO_C_SJT, a question and an answer archive per set, and the file with the three tier
 * sizes. writeRows handles the whole bank in one transaction; the archives and the tier file
 * follow outside it, so a failure there leaves the rows already written. The database helper takes
 * its password from the program folder's configuration, which therefore has to exist before this
 * step runs.
 */
#include "OnMachineBankStep.h"

#include "OnMachineBank.h"
#include "QuestionDatabase.h"
#include "SetArchives.h"
#include "platform/Paths.h"
#include "platform/RichText.h"
#include "state/DataFiles.h"

#include <QDir>

#include <stdexcept>

namespace sample {

namespace {

QString richText(const QString& plain)
{
    // The writer emits 7-bit RTF (code page 936 as \'xx escapes).
    return QString::fromLatin1(platform::plainTextToRtf(plain));
}

// Groups the values by column, not by question: three texts, three marks, three keys, three
// analyses, then the set number, 13 in all. Both statements in writeRows bind this one list, so
// their placeholders must keep this order, and a set needs exactly three questions to fill them.
QVariantList rowValues(const BankSet& set)
{
    QVariantList values;
    for (const auto& q : set.questions)
        values << richText(q.text);
    for (const auto& q : set.questions)
        values << q.fullMarks;
    for (const auto& q : set.questions)
        values << withCrLf(q.key);
    for (const auto& q : set.questions)
        values << richText(q.analysis);
    values << set.number;
    return values;
}

void writeRows(const OnMachineBank& bank, const QString& tarvoDir)
{
    auto db = openTarvoQuestionDb(tarvoDir);
    const platform::Status status = db->transaction([&bank](platform::Database& d) -> platform::Status {
        for (const BankSet& set : bank.sets) {
            const auto changed = d.exec(QStringLiteral("UPDATE TWO_C_SJT SET TM1 = ?, TM2 = ?, TM3 = ?, "
                                                       "FZ1 = ?, FZ2 = ?, FZ3 = ?, DABZ1 = ?, DABZ2 = ?, DABZ3 = ?, "
                                                       "PX1 = ?, PX2 = ?, PX3 = ? WHERE TH = ?"),
                                        rowValues(set));
            if (!changed)
                return changed.error();
            // A positive count means the row with this TH was there and is now updated; a count of
            // zero goes on to the INSERT.
            if (changed.value() > 0)
                continue;
            const auto inserted =
                d.exec(QStringLiteral("INSERT INTO TWO_C_SJT (TM1, TM2, TM3, FZ1, FZ2, FZ3, DABZ1, DABZ2, DABZ3, "
                                      "PX1, PX2, PX3, TH, NOTES1, NOTES2, NOTES3) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', '')"),
                       rowValues(set));
            if (!inserted)
                return inserted.error();
        }
        // With 12 sets this deletes TH 13 and above and anything below 1, so it relies on sets
        // numbered from 1 without gaps. An empty bank clears the table.
        const auto removed = d.exec(QStringLiteral("DELETE FROM TWO_C_SJT WHERE TH < 1 OR TH > ?"),
                                    {static_cast<int>(bank.sets.size())});
        if (!removed)
            return removed.error();
        return {};
    });
    if (!status)
        throw std::runtime_error(status.error().message.toStdString());
}

// The member pointer selects the question or the answer files, so both archives of a set use the
// same entry names.
std::vector<archive::ArchiveEntry> entries(const BankSet& set, QString BankQuestion::*file)
{
    std::vector<archive::ArchiveEntry> out;
    for (const auto& q : set.questions)
        out.push_back({q.fileName, candidateBytes(q.*file)});
    return out;
}

}  // namespace

void installOnMachineBank(const InstallContext& ctx)
{
    const OnMachineBank bank = loadOnMachineBank(ctx.contentDir);
    writeRows(bank, ctx.tarvoDir);
    for (const BankSet& set : bank.sets)
        writeTarvoSetArchives(ctx, QStringLiteral("T"), set.number, entries(set, &BankQuestion::questionFile),
                              entries(set, &BankQuestion::answerFile));
    namespace df = state::datafiles;
    const QString tierFile = QDir(ctx.tarvoDir).filePath(QStringLiteral("data/GenerCodeOper.dat"));
    if (!platform::writeWholeFile(tierFile, df::makePaperCountFile(df::makeTierCountField(
                                                bank.tierSizes[0], bank.tierSizes[1], bank.tierSizes[2]))))
        throw std::runtime_error("cannot write " + tierFile.toStdString());
}

InstallStep onMachineBankStep()
{
    return {"on-machine sets of subject T", &installOnMachineBank};
}

}  // namespace sample
