/*
 * Reads the on-machine question bank from its content folder into memory and converts text to the
 * form candidates' files use. Loading goes from tier folders to numbered set folders to the files
 * of three questions, and each text passes through one checked reader. Anything missing, misnamed
 * or not encodable throws with the path in the message, so a caller gets either a complete bank or
 * none. Set numbers run on across the tiers.
 */
#include "OnMachineBank.h"

#include "platform/Cp936.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace sample {

namespace {

// Indexed by the BankTier value, so the order must match that enum; it also fixes the order in
// which set numbers are counted.
const std::array<QString, 3> kTierFolders{QStringLiteral("basic"), QStringLiteral("standard"),
                                          QStringLiteral("excellent")};

[[noreturn]] void fail(const QString& path, const QString& what)
{
    throw std::runtime_error((path + QStringLiteral(": ") + what).toStdString());
}

}  // namespace

QString readContentText(const QString& path)
{
    // Far above any text of the bank; a larger file is no content file.
    constexpr qint64 kMostBytes = 16 << 20;
    const QFileInfo file(path);
    if (!file.isFile())
        fail(path, QStringLiteral("missing"));
    const QByteArray bytes = platform::readWholeFile(path, kMostBytes);
    // An empty result from a file that has a size is treated as a failed read. A file that really
    // is empty passes and gives empty text.
    if (bytes.isEmpty() && file.size() > 0)
        fail(path, QStringLiteral("unreadable or larger than 16 MiB"));
    QString text = QString::fromUtf8(bytes);
    // Decoding replaces malformed bytes instead of failing, so only encoding back and comparing
    // reveals them. Carriage returns are removed after this, as doing it earlier would make every
    // CR LF file fail the comparison.
    if (text.toUtf8() != bytes)
        fail(path, QStringLiteral("not UTF-8"));
    text.remove(QLatin1Char('\r'));
    if (platform::cp936::decode(platform::cp936::encode(text)) != text)
        fail(path, QStringLiteral("holds characters that code page 936 does not have"));
    return text;
}

namespace {

QString readText(const QString& path)
{
    return readContentText(path);
}

std::array<int, 3> readMarks(const QString& path)
{
    std::array<int, 3> marks{};
    static const QRegularExpression line(QStringLiteral("^FZ([123])=(\\d+)$"));
    const QStringList lines = readText(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& l : lines) {
        const auto m = line.match(l.trimmed());
        if (!m.hasMatch())
            fail(path, QStringLiteral("line \"%1\" is not FZn=<whole number>").arg(l));
        // The pattern admits only 1 to 3, so the index stays in range: FZ2=30 sets marks[1] to 30.
        // A repeated line overwrites the earlier one.
        marks[m.captured(1).toInt() - 1] = m.captured(2).toInt();
    }
    // Zero stands for "not set", so an explicit FZ1=0 is refused too, as is a number too large for
    // int, which toInt turns into 0.
    if (std::find(marks.begin(), marks.end(), 0) != marks.end())
        fail(path, QStringLiteral("needs FZ1, FZ2 and FZ3"));
    return marks;
}

BankSet readSet(const QDir& dir, int number, BankTier tier)
{
    BankSet set;
    set.number = number;
    set.tier = tier;
    set.folder = dir.absolutePath();
    const std::array<int, 3> marks = readMarks(dir.filePath(QStringLiteral("marks.txt")));
    for (int q = 0; q < 3; ++q) {
        BankQuestion& question = set.questions[q];
        const QString n = QString::number(q + 1);
        const QString file = bankQuestionFiles()[q];
        // The expected output shares the base name of the source file: blank1.c leads to
        // expected/blank1.out.
        const QString stem = QFileInfo(file).completeBaseName();
        question.fileName = file;
        question.fullMarks = marks[q];
        question.text = readText(dir.filePath(n + QStringLiteral("-text.txt")));
        question.key = readText(dir.filePath(n + QStringLiteral("-key.txt")));
        question.analysis = readText(dir.filePath(n + QStringLiteral("-analysis.txt")));
        question.questionFile = readText(dir.filePath(QStringLiteral("question/") + file));
        question.answerFile = readText(dir.filePath(QStringLiteral("answer/") + file));
        question.expectedOutput = readText(dir.filePath(QStringLiteral("expected/") + stem + QStringLiteral(".out")));
    }
    return set;
}

}  // namespace

OnMachineBank loadOnMachineBank(const QString& contentDir)
{
    OnMachineBank bank;
    const QDir root(QDir(contentDir).filePath(QStringLiteral("onmachine")));
    static const QRegularExpression setName(QStringLiteral("^\\d+$"));
    for (int t = 0; t < 3; ++t) {
        const QDir tierDir(root.filePath(kTierFolders[t]));
        if (!tierDir.exists())
            fail(tierDir.path(), QStringLiteral("missing"));
        std::vector<std::pair<int, QString>> numbered;
        for (const QString& name : tierDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (!setName.match(name).hasMatch())
                fail(tierDir.filePath(name), QStringLiteral("a set folder is named by its set number"));
            // Paired with its number so that sorting is numeric; by name, folder 10 would come
            // before folder 2.
            numbered.emplace_back(name.toInt(), name);
        }
        std::sort(numbered.begin(), numbered.end());
        for (const auto& [number, name] : numbered) {
            // Counts the sets of all tiers so far: after three basic sets the first standard
            // folder must be 4. This keeps sets[i].number equal to i + 1 and also catches
            // duplicates such as 1 and 01.
            const int expected = static_cast<int>(bank.sets.size()) + 1;
            if (number != expected)
                fail(tierDir.filePath(name), QStringLiteral("set %1 expected here: sets run from 1 without gaps "
                                                            "through basic, standard and excellent")
                                                 .arg(expected));
            bank.sets.push_back(readSet(QDir(tierDir.filePath(name)), number, static_cast<BankTier>(t)));
        }
        bank.tierSizes[t] = static_cast<int>(numbered.size());
    }
    return bank;
}

QString withCrLf(const QString& text)
{
    QString out = text;
    // Existing carriage returns go first, so text that already has CR LF does not end up with CR
    // CR LF.
    out.remove(QLatin1Char('\r'));
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out;
}

QByteArray candidateBytes(const QString& text)
{
    return platform::cp936::encode(withCrLf(text));
}

}  // namespace sample
