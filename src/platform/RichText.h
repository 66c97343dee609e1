#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// The rich text that the boxes store: RTF in code page 936, read into and written
// from a QTextDocument. Reading never fails; text that is not RTF is taken as plain text.
namespace platform {

// True when the text starts (after blanks) with an RTF group "{\rtf".
bool isRtf(const QByteArray& text);
bool isRtf(const QString& text);

// Replaces the document's content with the rich text. Bytes that are not RTF are
// plain text in code page 936; a QString that is not RTF is taken as it is.
void readRtf(const QByteArray& rtf, QTextDocument& doc);
void readRtf(const QString& rtf, QTextDocument& doc);

// The text of the rich text, paragraphs and line breaks as CR LF, formatting dropped.
// Plain text (not RTF) comes back unchanged.
QString rtfToPlainText(const QByteArray& rtf);
QString rtfToPlainText(const QString& rtf);

// Where a line of text ends: CR, LF, a line or a paragraph separator.
inline bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The line ends of plain text: CR LF, CR, LF and the line and paragraph
// separators, each a line end of its own.
qsizetype lineEnds(const QString& text);

// Whether the text of the rich text, as rtfToPlainText gives it, has at most
// mostChars characters and at most mostLineEnds line ends (lineEnds()). The
// reading stops where either bound is passed, so a text far past them costs
// no more than one at them.
bool plainTextWithin(const QString& rtf, qsizetype mostChars, qsizetype mostLineEnds);

// RTF with \ansicpg936: fonts, colours, bold, italic, underline, strike-out, size,
// paragraph alignment and indents. Runs without a font or size get the document's default.
QByteArray writeRtf(const QTextDocument& doc);

// What a rich-text box with its default formatting (宋体, 9 pt) makes of plain text:
// one paragraph per line (CR LF, LF or CR).
QByteArray plainTextToRtf(const QString& text);

}  // namespace platform
