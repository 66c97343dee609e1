#include "platform/SkinPictures.h"

#include "platform/Dialogs.h"
#include "platform/EndProgram.h"

#include <QImageReader>

namespace platform {

FileSkinPictures::FileSkinPictures(Resolve resolve, Dialogs& dialogs, QString errorCaption)
    : m_resolve(std::move(resolve)), m_dialogs(dialogs), m_errorCaption(std::move(errorCaption))
{
}

QImage FileSkinPictures::image(const QString& systemPath)
{
    const QString path = m_resolve(systemPath);
    QImageReader reader(path);
    // The format follows the content: the skin has .JPG files that are
    // bitmaps on some installations.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) {
        m_dialogs.message(QStringLiteral("无法读取图片文件：%1\n%2\n请重新安装程序。")
                              .arg(systemPath, path.isEmpty() ? systemPath : path),
                          m_errorCaption, MsgIcon::Critical);
        endProgram(1);
    }
    return image;
}

}  // namespace platform
