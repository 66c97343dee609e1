#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <functional>

namespace platform {

class Dialogs;

// Where every skin picture comes from: a path as the program names it
// ("res\\img\\A1.bmp"), read from disk at every call, never cached.
class SkinPictures {
public:
    virtual ~SkinPictures() = default;
    // A missing or unreadable picture stops the program; the result is never null.
    virtual QImage image(const QString& systemPath) = 0;
    QPixmap picture(const QString& systemPath) { return QPixmap::fromImage(image(systemPath)); }
};

// Reads the files of the program folder. `resolve` turns the program's path
// into a real one; a picture that cannot be read is reported by name through
// the dialogs, in a box with the program's caption, and ends the program.
class FileSkinPictures final : public SkinPictures {
public:
    using Resolve = std::function<QString(const QString& systemPath)>;
    FileSkinPictures(Resolve resolve, Dialogs& dialogs,
                     QString errorCaption = QStringLiteral("Kavrin模拟软件"));
    QImage image(const QString& systemPath) override;

private:
    Resolve m_resolve;
    Dialogs& m_dialogs;
    QString m_errorCaption;
};

}  // namespace platform
