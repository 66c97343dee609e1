#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace sample {

// One blank of a fill-in item: its key and points.
struct WrittenBlank {
    QString key;
    int points = 0;
};

// How the bank test checks an item that carries C code.
enum class CodeCheck {
    None,
    // The program's output is the answer: the text of the key's option, or
    // the key of the item's one blank.
    Output,
    // The blank keys put in place of 【1】, 【2】 in the code make a program
    // that prints the expected output.
    FillIn,
};

struct WrittenItem {
    int line = 0;  // where the item starts in its file
    bool choice = true;
    QString point;   // POINT
    QString text;    // TM, plain text, LF line ends, code fences removed
    QString answer;  // DA: the letter of a choice item, the reference answer of a fill-in item
    int points = 0;  // FZ of a choice item and its key
    std::vector<WrittenBlank> blanks;  // fill-in item: its keys, KS of them
    QString analysis;                  // PX
    QString code;                      // the C code of the text's fence, empty when none
    int fences = 0;                    // code fences in the text
    CodeCheck check = CodeCheck::None;
    QString expectedOutput;

    int itemPoints() const;  // FZ of the item
};

struct WrittenPaper {
    int number = 0;  // TH
    bool past = false;
    QString file;
    std::vector<WrittenItem> choiceItems;
    std::vector<WrittenItem> fillInItems;
};

struct WrittenBank {
    std::vector<WrittenPaper> papers;  // papers[i].number == i + 1
    int regularCount = 0;              // N: papers 1 to N are regular, N + 1 to N + 5 past
};

// Reads <contentDir>/written: regular/01.txt … and past/1.txt … 5.txt (format
// in content/written/README.md). Throws std::runtime_error naming the file
// and line at fault, also for text that code page 936 cannot carry.
WrittenBank loadWrittenBank(const QString& contentDir);

// One paper file in that format, as paper `number`. Throws like loadWrittenBank.
WrittenPaper readWrittenPaperFile(const QString& path, int number);

// The text of a fill-in item's reference answer when the file gives none:
// the key of a single blank, else "【1】key1  【2】key2".
QString blanksAnswer(const std::vector<WrittenBlank>& blanks);

}  // namespace sample
