#include "platform/SkinPictures.h"

#include "platform/Dialogs.h"
#include "platform/EndProgram.h"

#include <QFile>
#include <QImageReader>

namespace platform {

FileSkinPictures::FileSkinPictures(Resolve resolve, Dialogs& dialogs, QString errorCaption)
    : m_resolve(std::move(resolve)), m_dialogs(dialogs), m_errorCaption(std::move(errorCaption))
{
}

namespace {

// The format of a skin picture by its first bytes, for the formats the skins
// use; empty for anything else.
QByteArray formatByContent(QIODevice& file)
{
    const QByteArray head = file.peek(4);
    if (head.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    if (head.startsWith("GIF8"))
        return QByteArrayLiteral("gif");
    if (head.startsWith("\xFF\xD8\xFF"))
        return QByteArrayLiteral("jpeg");
    if (head.startsWith("\x89PNG"))
        return QByteArrayLiteral("png");
    return {};
}

}  // namespace

QImage FileSkinPictures::image(const QString& systemPath)
{
    const QString path = m_resolve(systemPath);
    QFile file(path);
    QImage image;
    if (file.open(QIODevice::ReadOnly)) {
        // The format follows the content: the skin has .JPG files that are
        // bitmaps on some installations. Naming it spares loading every
        // image plugin to ask each whether it can read the file.
        const QByteArray format = formatByContent(file);
        QImageReader reader(&file, format);
        if (format.isEmpty())
            reader.setDecideFormatFromContent(true);
        image = reader.read();
    }
    if (image.isNull()) {
        m_dialogs.message(QStringLiteral("无法读取图片文件：%1\n%2\n请重新安装程序。")
                              .arg(systemPath, path.isEmpty() ? systemPath : path),
                          m_errorCaption, MsgIcon::Critical);
        endProgram(1);
    }
    return image;
}

}  // namespace platform
