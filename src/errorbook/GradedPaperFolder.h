#pragma once

#include "platform/Result.h"

#include <QString>
#include <QTextOption>
#include <optional>
#include <vector>

namespace platform {
class AppPaths;
}

namespace errorbook {

// An answer box of the written paper takes this many characters at most: no
// text it writes holds a longer run without a place to break a line.
inline constexpr qsizetype kAnswerBoxChars = 32767;
// A paper has at most 20 fill-in items of one or two blanks, and an answer
// box for each blank.
inline constexpr qsizetype kMostAnswerBoxes = 40;
// The most characters of text (header and body as shown) a graded paper the
// replay reads may have. The written paper writes at most 40 full answer
// boxes, 1.31 million characters, and some 30,000 of its own (see
// platform::filecap::kGradedPaper); a file with far more is no genuine one,
// and laying it out would keep the replay busy for long.
inline constexpr qsizetype kMostPaperChars = 2'000'000;
// The most line ends the body of a graded paper the replay reads may have.
// The written paper ends three lines of its own for each choice item, five
// and one for each blank for each fill-in item, and writes the line ends of
// its question texts and reference answers: some 750 in the largest paper
// installed (40 choice and 15 fill-in items). An answer box is one line and
// adds none. A file with far more is no genuine one, and its empty lines
// alone would keep the replay busy for long: 2 million take some 10 seconds
// to lay out.
inline constexpr qsizetype kMostPaperLines = 20'000;

// One readable graded paper and the file it was read from.
struct SavedPaper {
    QString path;  // the real path of the file
    QString title;
    QString header;
    QString body;
};

// How the replay wraps the lines of a paper's body: as every box does, at
// word boundaries, unless the body holds runs without a place to break that
// no written paper holds: one longer than an answer box takes, more than a
// box's worth of long runs in one paragraph (an answer stands on a line of
// its own), or more than all the boxes' worth in the whole body. Qt looks for
// the end of such a run anew for every line it wraps, in time growing with
// the square of the run; breaking anywhere lays it out in linear time.
QTextOption::WrapMode bodyWrapMode(const QString& body);

// The reading pass over the saved graded papers in the program folder's
// "Save\": files whose names end in "_sav.dat" (letter case respected), each
// read whole and decoded from code page 936; a file the format cannot read,
// larger than platform::filecap::kGradedPaper bytes, with more than
// kMostPaperChars characters of text or a body of more than kMostPaperLines
// line ends is passed over. Every call reads the files anew.
class GradedPaperFolder {
public:
    explicit GradedPaperFolder(const platform::AppPaths& paths);

    // The real path of the folder, however its name is spelled on disk.
    QString folder() const;
    // Every readable paper by file name, letter case ignored; none when the
    // folder does not exist.
    std::vector<SavedPaper> list() const;
    // The paper in that file, read anew; nothing when it is gone or unreadable.
    std::optional<SavedPaper> read(const QString& path) const;
    // Deletes exactly that file.
    platform::Status remove(const QString& path) const;

private:
    const platform::AppPaths& m_paths;
};

}  // namespace errorbook
