/*
 * Turns the numbered text files of written papers into a WrittenBank in memory. numberedFiles()
 * checks and orders a folder, readItems() walks one file line by line as a small state machine,
 * and readPaper() sorts the items into choice and fill-in lists. Problems found on the way go
 * through fail(), which throws with the file and mostly the line, so a caller gets a complete bank
 * or an exception. Paper numbers come from the position in the bank, not from the file name.
 */
#include "WrittenBank.h"

#include "OnMachineBank.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace sample {

namespace {

// Being noreturn, it lets the checks below go straight on without an else or a dummy return.
[[noreturn]] void fail(const QString& where, const QString& what)
{
    throw std::runtime_error((where + QStringLiteral(": ") + what).toStdString());
}

// Gives "path:12", the form in which messages point at a line.
QString at(const QString& file, int line)
{
    return file + u':' + QString::number(line);
}

// Drops blank lines at both ends only; blank lines in between and the indentation of the rest
// stay.
QString trimLines(QStringList lines)
{
    while (!lines.isEmpty() && lines.front().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

// "名称: 值" or "名称：值".
bool splitField(const QString& line, QString* name, QString* value)
{
    // The name ends at the first colon of either width and holds no spaces, so later colons belong
    // to the value: "期望输出: a:b" gives the value "a:b". The value may be empty.
    static const QRegularExpression field(QStringLiteral("^([^:：\\s]+)\\s*[:：]\\s*(.*)$"));
    const auto m = field.match(line);
    if (!m.hasMatch())
        return false;
    *name = m.captured(1);
    *value = m.captured(2).trimmed();
    return true;
}

// "0", "007", "1000" and "2.5" are all refused, so a result of 0 never comes from here and can
// stand for "not given".
int wholePoints(const QString& text, const QString& where)
{
    static const QRegularExpression whole(QStringLiteral("^[1-9]\\d{0,2}$"));
    if (!whole.match(text).hasMatch())
        fail(where, QStringLiteral("points are a whole number from 1 to 999, not \"%1\"").arg(text));
    return text.toInt();
}

// Splits the item text into what the paper shows (fence lines dropped) and the code.
void takeCode(const QStringList& lines, WrittenItem& item, const QString& where)
{
    // Lines inside a fence go to both lists: the paper shows the code too, only without the ```
    // lines.
    QStringList shown;
    QStringList code;
    bool inFence = false;
    for (const QString& l : lines) {
        if (l.trimmed().startsWith(QLatin1String("```"))) {
            // Counted on opening only, so a fence pair adds one. Code from several fences runs
            // together in item.code.
            if (!inFence)
                ++item.fences;
            inFence = !inFence;
            continue;
        }
        shown << l;
        if (inFence)
            code << l;
    }
    if (inFence)
        fail(where, QStringLiteral("code fence not closed"));
    item.text = trimLines(shown);
    // Code keeps its blank lines and ends in a line feed; without any code line it stays empty
    // rather than becoming a lone line feed.
    item.code = code.isEmpty() ? QString() : code.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Lines are gathered in block while in Text or Analysis and handed over when the part ends. Each
// item must go through Fields, Text and Analysis in that order.
std::vector<WrittenItem> readItems(const QString& path)
{
    const QStringList lines = readContentText(path).split(QLatin1Char('\n'));
    std::vector<WrittenItem> items;
    enum class Part { Outside, Fields, Text, Analysis } part = Part::Outside;
    QStringList block;
    // Points into items, whose storage may move when it grows, so it is set anew right after each
    // emplace_back.
    WrittenItem* item = nullptr;
    bool answerGiven = false;

    // Closes the item being read and checks it as a whole; does nothing before the first item. Its
    // messages name the line where the item starts.
    const auto finish = [&](int lineNo) {
        if (!item)
            return;
        const QString where = at(path, item->line);
        // Analysis can be reached only through Text, so this one test proves that both markers
        // were there in the right order.
        if (part != Part::Analysis)
            fail(where, QStringLiteral("an item needs 题目: and then 解析:"));
        // At this point block holds just the lines since 解析, because it was cleared when the text
        // was taken.
        item->analysis = trimLines(block);
        if (item->text.isEmpty() || item->analysis.isEmpty())
            fail(where, QStringLiteral("empty 题目 or 解析"));
        if (item->point.isEmpty())
            fail(where, QStringLiteral("知识点 missing"));
        if (item->choice) {
            // Points still at 0 mean that the 分值 field was absent.
            if (item->points == 0 || item->answer.isEmpty())
                fail(where, QStringLiteral("a choice item needs 分值 and 答案"));
            if (!item->blanks.empty())
                fail(where, QStringLiteral("a choice item has no 空"));
        } else {
            if (item->blanks.empty())
                fail(where, QStringLiteral("a fill-in item needs at least one 空"));
            // A 答案 field wins over the answer built from the blanks, even when its value is empty.
            if (!answerGiven)
                item->answer = blanksAnswer(item->blanks);
        }
        if (item->check == CodeCheck::FillIn && item->expectedOutput.isEmpty())
            fail(where, QStringLiteral("检验: 填空 needs 期望输出"));
        (void)lineNo;
    };

    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const int lineNo = i + 1;
        const QString trimmed = line.trimmed();
        // Tested before the current part is looked at, so such a line starts a new item even
        // within a text or an analysis.
        if (trimmed == QStringLiteral("[选择题]") || trimmed == QStringLiteral("[填空题]")) {
            // Has to come before the new item is added, while item, part and block still describe
            // the old one.
            finish(lineNo);
            items.emplace_back();
            item = &items.back();
            item->line = lineNo;
            item->choice = trimmed == QStringLiteral("[选择题]");
            answerGiven = false;
            part = Part::Fields;
            block.clear();
            continue;
        }
        if (part == Part::Outside) {
            if (!trimmed.isEmpty() && !trimmed.startsWith(u'#'))
                fail(at(path, lineNo), QStringLiteral("text outside an item"));
            continue;
        }
        // Nothing is skipped here: blank lines and lines starting with # are kept, so the #include
        // lines of C code survive.
        if (part == Part::Text) {
            if (trimmed == QStringLiteral("解析:") || trimmed == QStringLiteral("解析：")) {
                takeCode(block, *item, at(path, item->line));
                block.clear();
                part = Part::Analysis;
            } else {
                block << line;
            }
            continue;
        }
        if (part == Part::Analysis) {
            // The untrimmed line is stored, which keeps the indentation.
            block << line;
            continue;
        }
        // Fields of the item, up to 题目.
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        // The marker must stand alone on its line. With text after the colon it is read as a field
        // and refused as unknown.
        if (trimmed == QStringLiteral("题目:") || trimmed == QStringLiteral("题目：")) {
            part = Part::Text;
            continue;
        }
        QString name;
        QString value;
        if (!splitField(trimmed, &name, &value))
            fail(at(path, lineNo), QStringLiteral("expected 名称: 值"));
        const QString where = at(path, lineNo);
        if (name == QStringLiteral("知识点")) {
            item->point = value;
        } else if (name == QStringLiteral("分值")) {
            item->points = wholePoints(value, where);
        } else if (name == QStringLiteral("答案")) {
            item->answer = value;
            answerGiven = true;
        } else if (name == QStringLiteral("空")) {
            // Only the first bar separates, so a key may hold bars itself: "2 | a||b" is 2 points
            // with the key "a||b".
            const qsizetype bar = value.indexOf(u'|');
            if (bar < 0)
                fail(where, QStringLiteral("空: <分值> | <答案>"));
            const QString key = value.mid(bar + 1).trimmed();
            if (key.isEmpty())
                fail(where, QStringLiteral("empty blank key"));
            // The order of the 空 lines is the numbering of the blanks: the first is 【1】.
            item->blanks.push_back({key, wholePoints(value.left(bar).trimmed(), where)});
        } else if (name == QStringLiteral("检验")) {
            if (value == QStringLiteral("输出"))
                item->check = CodeCheck::Output;
            else if (value == QStringLiteral("填空"))
                item->check = CodeCheck::FillIn;
            else
                fail(where, QStringLiteral("检验 is 输出 or 填空"));
        } else if (name == QStringLiteral("期望输出")) {
            item->expectedOutput = value;
        } else {
            // A misspelt field name stops the run instead of being silently left out.
            fail(where, QStringLiteral("unknown field %1").arg(name));
        }
    }
    // The last item has no following header to close it.
    finish(int(lines.size()));
    return items;
}

// Takes the number from the caller and stores it unchecked.
WrittenPaper readPaper(const QString& path, int number, bool past)
{
    WrittenPaper paper;
    paper.number = number;
    paper.past = past;
    paper.file = path;
    for (WrittenItem& item : readItems(path)) {
        // Keeps the file order equal to the question order, since the bank step numbers the choice
        // items first and the fill-in items after them.
        if (item.choice && !paper.fillInItems.empty())
            fail(at(path, item.line), QStringLiteral("choice items come before the fill-in items"));
        (item.choice ? paper.choiceItems : paper.fillInItems).push_back(std::move(item));
    }
    return paper;
}

// The numbered files of a folder, in number order; the numbers run 1, 2, ... without gaps.
std::vector<QString> numberedFiles(const QDir& dir)
{
    // Only a missing folder is an error; an empty one gives an empty list.
    if (!dir.exists())
        fail(dir.path(), QStringLiteral("missing"));
    static const QRegularExpression name(QStringLiteral("^(\\d+)\\.txt$"));
    std::vector<std::pair<int, QString>> numbered;
    // Subfolders are passed over, but a file with any other name, such as notes.md, ends the
    // reading.
    for (const QString& f : dir.entryList(QDir::Files)) {
        const auto m = name.match(f);
        if (!m.hasMatch())
            fail(dir.filePath(f), QStringLiteral("a paper file is named by its number, 01.txt"));
        numbered.emplace_back(m.captured(1).toInt(), dir.filePath(f));
    }
    // Sorts by value, not by name, so 2.txt comes before 10.txt with or without leading zeros.
    std::sort(numbered.begin(), numbered.end());
    std::vector<QString> files;
    for (size_t i = 0; i < numbered.size(); ++i) {
        // Catches gaps and duplicates alike: with 1.txt and 01.txt the second sits at index 1,
        // where 2 is expected.
        if (numbered[i].first != int(i) + 1)
            fail(numbered[i].second,
                 QStringLiteral("paper %1 expected here: numbers run from 1 without gaps").arg(i + 1));
        files.push_back(numbered[i].second);
    }
    return files;
}

}  // namespace

// Reads the file as a regular paper, wherever it lies.
WrittenPaper readWrittenPaperFile(const QString& path, int number)
{
    return readPaper(path, number, false);
}

// A fill-in item leaves its own points field at 0 and is worth the sum of its blanks: blanks of 2
// and 3 points make 5.
int WrittenItem::itemPoints() const
{
    if (choice)
        return points;
    int sum = 0;
    for (const auto& b : blanks)
        sum += b.points;
    return sum;
}

// No blanks at all give an empty string; readItems() refuses such an item before calling this.
QString blanksAnswer(const std::vector<WrittenBlank>& blanks)
{
    if (blanks.size() == 1)
        return blanks.front().key;
    QStringList parts;
    for (size_t i = 0; i < blanks.size(); ++i)
        parts << QStringLiteral("【%1】").arg(i + 1) + blanks[i].key;
    return parts.join(QStringLiteral("  "));
}

// Regular papers must be loaded first, because numbering runs on from them: with 12 regular
// papers, past/2.txt becomes paper 14.
WrittenBank loadWrittenBank(const QString& contentDir)
{
    const QDir root(QDir(contentDir).filePath(QStringLiteral("written")));
    WrittenBank bank;
    const auto regular = numberedFiles(QDir(root.filePath(QStringLiteral("regular"))));
    for (const QString& f : regular)
        bank.papers.push_back(readPaper(f, int(bank.papers.size()) + 1, false));
    bank.regularCount = int(regular.size());
    const auto past = numberedFiles(QDir(root.filePath(QStringLiteral("past"))));
    if (past.size() > 5)
        fail(root.filePath(QStringLiteral("past")), QStringLiteral("there are five past papers at most"));
    for (const QString& f : past)
        bank.papers.push_back(readPaper(f, int(bank.papers.size()) + 1, true));
    return bank;
}

}  // namespace sample
