#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace written {

// The graded-paper file save\<seconds since midnight>_sav.dat: one text in
// code page 936 with nothing around it,
//
//   "总得分:  " score "分   时间: " "&*()" time "##*##^%%%@@" RTF body
//
// The written paper writes it once per marking; the answer replay lists,
// shows and deletes such files and reads them by the rule of parse().
class GradedPaperFile {
public:
    // What the writer puts into the header.
    struct Header {
        QString score;     // the score as the paper shows it, "87"
        QString timeText;  // the date and time of saving, "2026/3/7 9:05:02"
    };

    // What a reader takes from a readable file.
    struct Contents {
        // The text before the marker followed by the title:
        // "总得分:  87分   时间: 2026/3/7 9:05:02".
        QString header;
        // The text between the marker and the separator (the time of saving);
        // the only key by which the replay tells papers apart.
        QString title;
        // Everything after the separator: the graded paper as RTF.
        QString body;
    };

    static QString separator() { return QStringLiteral("##*##^%%%@@"); }
    static QString marker() { return QStringLiteral("&*()"); }
    // The folder under the program folder; the path resolver also finds an
    // existing "Save".
    static QString folder() { return QStringLiteral("save\\"); }

    // Whether a file name is a graded paper's: it ends in "_sav.dat", letter
    // case respected ("x_SAV.DAT" is not one).
    static bool isPaperFileName(const QString& fileName);

    // Seconds since midnight as the name carries them: single precision, at
    // most 7 significant digits, '.' as decimal sign, no trailing zeros and no
    // point for a whole number (45296.13, 3600).
    static QString secondsText(float seconds);
    // secondsText + "_sav.dat".
    static QString fileName(float seconds);

    // The whole file: the header in code page 936, the separator, then the
    // body bytes as they are (the RTF writer emits 7-bit text).
    static QByteArray compose(const Header& header, const QByteArray& bodyRtf);

    // The reading rule: the bytes are decoded from code page 936; the file is
    // readable when the separator occurs after the first character and the
    // first marker stands before the first separator. Nothing otherwise.
    static std::optional<Contents> parse(const QByteArray& bytes);
    static std::optional<Contents> parseText(QString text);
};

}  // namespace written
