#include "written/GradedPaperFile.h"

#include "platform/Cp936.h"

namespace written {

namespace {

const QString kSuffix = QStringLiteral("_sav.dat");

}  // namespace

bool GradedPaperFile::isPaperFileName(const QString& fileName)
{
    return fileName.endsWith(kSuffix, Qt::CaseSensitive);
}

QString GradedPaperFile::secondsText(float seconds)
{
    // Seven significant digits are what a single-precision number carries;
    // below 86400 the short form never switches to an exponent.
    return QString::number(double(seconds), 'g', 7);
}

QString GradedPaperFile::fileName(float seconds)
{
    return secondsText(seconds) + kSuffix;
}

QByteArray GradedPaperFile::compose(const Header& header, const QByteArray& bodyRtf)
{
    const QString head = QStringLiteral("总得分:  ") + header.score + QStringLiteral("分   时间: ") + marker()
                         + header.timeText + separator();
    return platform::cp936::encode(head) + bodyRtf;
}

std::optional<GradedPaperFile::Contents> GradedPaperFile::parse(const QByteArray& bytes)
{
    return parseText(platform::cp936::decode(bytes));
}

std::optional<GradedPaperFile::Contents> GradedPaperFile::parseText(QString text)
{
    const QString sep = separator();
    const QString mark = marker();
    const qsizetype s = text.indexOf(sep);
    if (s < 1)
        return std::nullopt;
    const qsizetype m = text.indexOf(mark);
    if (m < 0 || m >= s)
        return std::nullopt;
    // The marker cannot run into the separator: their characters differ.
    const qsizetype titleStart = m + mark.size();
    Contents c;
    c.title = text.mid(titleStart, qMax<qsizetype>(0, s - titleStart));
    c.header = text.left(m) + c.title;
    // The body is nearly all of a large paper: it keeps the text's storage
    // rather than a copy of it.
    text.remove(0, s + sep.size());
    c.body = std::move(text);
    return c;
}

}  // namespace written
