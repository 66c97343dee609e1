/*
 * Holds what the steps filling CC_Handle and the archives have in common: a checked walk over the
 * paper folders, an update-or-insert of rows, and the writing of one encrypted archive per call. A
 * caller gathers its papers through the walk, then hands rows and files to the two writers. Both
 * writers need the configuration in the Quillex folder first, one through openQuillexDatabase for
 * the database password, the other directly for the archive password.
 */
#include "QuillexHandle.h"

#include "QuillexBaseStep.h"
#include "SetArchives.h"
#include "simulator/QuillexConfig.h"

#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace sample {

namespace {

[[noreturn]] void fail(const QString& path, const QString& what)
{
    throw std::runtime_error((path + QStringLiteral(": ") + what).toStdString());
}

}  // namespace

void forEachQuillexPaperFolder(
    const QString& contentDir,
    const std::function<void(const QDir& folder, int number, const BankSet& set)>& read)
{
    const QDir root(QDir(contentDir).filePath(QStringLiteral("quillex/CC")));
    if (!root.exists())
        fail(root.path(), QStringLiteral("missing"));
    static const QRegularExpression paperName(QStringLiteral("^\\d{3}$"));
    QStringList names = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end());
    const OnMachineBank bank = loadOnMachineBank(contentDir);
    int count = 0;
    for (const QString& n : names) {
        if (!paperName.match(n).hasMatch())
            fail(root.filePath(n), QStringLiteral("a paper folder is named by its three-digit number"));
        // With 001 and 003 present, count is 1 at the second folder, so 2 is expected, 3 is found
        // and the message asks for paper 002. A folder 000 fails at once, as 1 is expected.
        const int expected = count + 1;
        if (n.toInt() != expected)
            fail(root.filePath(n), QStringLiteral("paper %1 expected here: papers run from 001 without gaps")
                                       .arg(expected, 3, 10, QLatin1Char('0')));
        if (size_t(expected) > bank.sets.size())
            fail(root.filePath(n),
                 QStringLiteral("takes its files from on-machine set %1, which content/onmachine "
                                "does not have")
                     .arg(expected));
        // Papers count from 1, the sets vector from 0. A fault in a later folder throws after
        // `read` has already run for the earlier ones.
        read(QDir(root.filePath(n)), expected, bank.sets[size_t(expected - 1)]);
        count = expected;
    }
    if (count == 0)
        fail(root.path(), QStringLiteral("holds no paper"));
}

void writeHandleRows(const QString& quillexDir, const QStringList& fields, const std::vector<HandleRow>& rows,
                     OtherRows others)
{
    // The field names are the program's own, never outside input.
    const QString update = QStringLiteral("UPDATE CC_Handle SET ") + fields.join(QStringLiteral(" = ?, "))
                           + QStringLiteral(" = ? WHERE Copy_ID = ?");
    // Copy_ID comes last in both statements so that one value list serves either. For fields A and
    // B the update ends in "B = ? WHERE Copy_ID = ?" and the insert takes (A, B, Copy_ID) with
    // three placeholders.
    const QString insert = QStringLiteral("INSERT INTO CC_Handle (") + fields.join(QStringLiteral(", "))
                           + QStringLiteral(", Copy_ID) VALUES (")
                           + QStringLiteral("?, ").repeated(fields.size()) + QStringLiteral("?)");
    auto db = openQuillexDatabase(quillexDir);
    const platform::Status status = db->transaction([&](platform::Database& d) -> platform::Status {
        for (const HandleRow& row : rows) {
            const QVariantList values = row.values + QVariantList{row.copyId};
            const auto changed = d.exec(update, values);
            if (!changed)
                return changed.error();
            // No changed row means this Copy_ID is not there yet, and the insert follows.
            if (changed.value() > 0)
                continue;
            const auto inserted = d.exec(insert, values);
            if (!inserted)
                return inserted.error();
        }
        // The upper bound is the number of rows, which fits rows numbered 1 to n; with no rows it
        // is 0 and every numbered row goes.
        if (others == OtherRows::Remove) {
            const auto removed = d.exec(
                QStringLiteral("DELETE FROM CC_Handle WHERE Copy_ID < 1 OR Copy_ID > ?"), {int(rows.size())});
            if (!removed)
                return removed.error();
        }
        return {};
    });
    if (!status)
        throw std::runtime_error(status.error().message.toStdString());
}

void writeQuillexArchive(const QString& quillexDir, const QString& archiveName, const QString& top,
                         const std::vector<std::pair<QString, QString>>& files)
{
    const QString password =
        simulator::quillexConfig(quillexDir).value(simulator::quillex_setting::ArchivePassword);
    if (password.isEmpty())
        throw std::runtime_error("Quillex.conf holds no archive password");
    // The name ending in a slash, with no data, is the folder's own entry; the files follow under
    // it.
    std::vector<archive::ArchiveEntry> entries{{top + u'/', {}}};
    for (const auto& [name, text] : files)
        entries.push_back({top + u'/' + name, candidateBytes(text)});
    writeSetArchive(QDir(quillexDir).filePath(QStringLiteral("Resour/") + archiveName), entries, password);
}

}  // namespace sample
