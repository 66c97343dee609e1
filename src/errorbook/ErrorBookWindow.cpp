#include "errorbook/ErrorBookWindow.h"

#include "platform/Dialogs.h"
#include "platform/HandCursor.h"
#include "platform/PictureButton.h"
#include "platform/ShapeForm.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "state/ErrorBookStore.h"
#include "state/GerneralModule.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace errorbook {

QString img(const char* name)
{
    return QStringLiteral("res\\img\\") + QString::fromUtf8(name);
}

QFont face(const char* family, double points)
{
    QFont f(QString::fromUtf8(family));
    f.setPointSizeF(points);
    return f;
}

platform::PictureButton* addPictureButton(platform::SkinPictures& pictures, QWidget* parent, const char* name,
                                          QPoint twips, const QString& normal, const QString& pressed)
{
    auto* button = new platform::PictureButton(pictures, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setPictures(normal, pressed);
    button->setPicture(normal);
    button->move(platform::twipsToPixels(twips.x()), platform::twipsToPixels(twips.y()));
    button->setCursor(platform::handCursor());
    return button;
}

void shapeWindow(QWidget& form, platform::SkinPictures& pictures, int widthTwips, int heightTwips,
                 const QString& outline)
{
    form.setFixedSize(platform::twipsToPixels(widthTwips), platform::twipsToPixels(heightTwips));
    quint8 key = 1;
    platform::ShapeFormFromPicture(form, pictures.image(outline), key);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        form.move(screen->geometry().center() - form.rect().center());
}

std::optional<state::ErrorBookStore> errorBookStore(const state::GerneralModule& module)
{
    if (!module.DbConnection)
        return std::nullopt;
    return state::ErrorBookStore(*module.DbConnection);
}

void reportStoreError(const state::GerneralModule& module, const QString& message)
{
    module.dialogs().message(QStringLiteral("读取错题库失败：") + message, QStringLiteral("Kavrin_错题库"),
                             platform::MsgIcon::Exclamation);
}

}  // namespace errorbook
