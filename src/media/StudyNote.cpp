/*
 * Builds and reads the text form of a study note and works out which database fields hold notes
 * for a subject. composeStudyNote and parseStudyNote are a pair that must agree on the three
 * markers, as noteKey and splitNoteKey must on "##". The field lists drive the rest:
 * studyNoteFields gives the names that notesCondition joins into a query condition.
 */
#include "media/StudyNote.h"

#include <QStringList>

namespace media {

namespace {

const QString kHead = QStringLiteral("@@%%");
const QString kTime = QStringLiteral("##%%");
const QString kBody = QStringLiteral("&&%%");

bool isLevelOne(const QString& subjectCode)
{
    return subjectCode == QLatin1String("L") || subjectCode == QLatin1String("O");
}

const QStringList& levelOneNoteFields()
{
    static const QStringList fields{
        QStringLiteral("CZTNOTES"),   QStringLiteral("LRTNOTES"),        QStringLiteral("WORDNOTES"),
        QStringLiteral("EXCELNOTES"), QStringLiteral("POWERPOINTNOTES"), QStringLiteral("INTERNETNOTES")};
    return fields;
}

}  // namespace

QString composeStudyNote(const QString& name, const QString& timeText, const QString& body)
{
    return QStringLiteral("1") + kHead + name + kTime + timeText + kBody + body;
}

std::optional<StudyNoteParts> parseStudyNote(const QString& text)
{
    // 0-based positions; the stored rule searches "##%%" from the second and
    // "&&%%" from the third character.
    const qsizetype p1 = text.indexOf(kHead);
    // Position 0 is refused as well as a missing marker: at least one character, the "1" that
    // composeStudyNote writes, must stand before it.
    if (p1 <= 0)
        return std::nullopt;
    const qsizetype p2 = text.indexOf(kTime, 1);
    if (p2 <= p1)
        return std::nullopt;
    const qsizetype p3 = text.indexOf(kBody, 2);
    // Without "&&%%" behind "##%%" there is no time to cut out: such a text
    // is read as no note at all.
    if (p3 < p2 + 4)
        return std::nullopt;
    StudyNoteParts parts;
    // Each marker is 4 characters long. In "1@@%%Tip##%%T&&%%B" the markers stand at 1, 8 and 13,
    // so the name is 8 - 1 - 4 = 3 characters from 5, the time 1 character from 12, and the body
    // starts at 17.
    parts.name = text.mid(p1 + 4, p2 - p1 - 4);
    parts.timeText = text.mid(p2 + 4, p3 - p2 - 4);
    parts.body = text.mid(p3 + 4);
    return parts;
}

QString storedNoteBody(const QString& boxText)
{
    QString body = boxText;
    body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return body;
}

QString noteBodyForBox(const QString& storedBody)
{
    QString body = storedBody;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return body;
}

bool holdsStudyNote(const std::optional<QString>& fieldValue)
{
    return fieldValue.has_value() && !fieldValue->isEmpty();
}

QString studyNoteField(const QString& subjectCode, int part)
{
    if (isLevelOne(subjectCode))
        return part >= 1 && part <= 6 ? levelOneNoteFields().at(part - 1) : QString();
    return part >= 1 && part <= 3 ? QStringLiteral("NOTES") + QString::number(part) : QString();
}

QStringList studyNoteFields(const QString& subjectCode)
{
    return isLevelOne(subjectCode)
               ? levelOneNoteFields()
               : QStringList{QStringLiteral("NOTES1"), QStringLiteral("NOTES2"), QStringLiteral("NOTES3")};
}

QString questionFieldOfNote(const QString& noteField)
{
    // The level-one names end in NOTES instead of starting with it, so the prefix tells the two
    // kinds apart: NOTES2 gives TM2, WORDNOTES loses 5 characters and gives WORD. Names shorter
    // than 5 characters must not be passed.
    if (noteField.startsWith(QLatin1String("NOTES")))
        return QStringLiteral("TM") + noteField.right(1);
    return noteField.chopped(5);
}

QString noteKey(const QString& noteField, int th)
{
    return noteField + QStringLiteral("##") + QString::number(th);
}

std::optional<std::pair<QString, int>> splitNoteKey(const QString& key)
{
    const qsizetype at = key.indexOf(QLatin1String("##"));
    if (at < 0)
        return std::nullopt;
    bool ok = false;
    // For "NOTES2##17" the split is at 6 and the number starts at 8. An empty or non-numeric tail
    // yields nothing.
    const int th = key.mid(at + 2).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return std::make_pair(key.left(at), th);
}

QString notesCondition(const QString& subjectCode)
{
    QStringList conditions;
    // In SQL a Null field compared with '' is not true, so Null and empty fields both fail. The
    // result has no brackets: put them around it before joining it to another condition with And.
    for (const QString& f : studyNoteFields(subjectCode))
        conditions << f + QStringLiteral(" <> ''");
    return conditions.join(QStringLiteral(" Or "));
}

}  // namespace media
