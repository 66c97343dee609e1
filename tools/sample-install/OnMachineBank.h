#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace sample {

// One question of an on-machine set as content/onmachine keeps it.
struct BankQuestion {
    QString fileName;        // blank1.c, modi1.c or prog1.c
    int fullMarks = 0;       // FZn
    QString text;            // TMn, plain text
    QString key;             // DABZn, LF line ends
    QString analysis;        // PXn, plain text
    QString questionFile;    // the file the candidate works on
    QString answerFile;      // the reference answer
    QString expectedOutput;  // what the reference answer prints
};

enum class BankTier { Basic, Standard, Excellent };

struct BankSet {
    int number = 0;  // TH
    BankTier tier = BankTier::Basic;
    QString folder;
    std::array<BankQuestion, 3> questions;
};

struct OnMachineBank {
    std::vector<BankSet> sets;  // sets[i].number == i + 1
    std::array<int, 3> tierSizes{};
};

// The candidate's file names of the three questions, in question order.
inline const std::array<QString, 3>& bankQuestionFiles()
{
    static const std::array<QString, 3> names{QStringLiteral("blank1.c"), QStringLiteral("modi1.c"),
                                              QStringLiteral("prog1.c")};
    return names;
}

// Reads <contentDir>/onmachine: the tier folders basic, standard and
// excellent, each holding set folders named by their set numbers, which run
// from 1 without gaps in tier order. Throws std::runtime_error naming the
// file at fault, also for text that code page 936 cannot carry.
OnMachineBank loadOnMachineBank(const QString& contentDir);

// A text file of content/: UTF-8 with LF line ends that code page 936 can
// carry; throws std::runtime_error naming the file otherwise.
QString readContentText(const QString& path);

// The text with CR LF line ends.
QString withCrLf(const QString& text);
// The text as the candidate's files and the grading records carry it:
// CR LF line ends, code page 936.
QByteArray candidateBytes(const QString& text);

}  // namespace sample
