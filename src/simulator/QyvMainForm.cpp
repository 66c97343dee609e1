#include "simulator/QyvMainForm.h"

#include "platform/PictureButton.h"
#include "platform/WindowRegistry.h"
#include "simulator/GerneralModule.h"

#include <QCloseEvent>
#include <QMouseEvent>

namespace simulator {

namespace {

// The normal face also on press and release, another while the mouse moves over it.
void setHoverFaces(platform::PictureButton* button, const QString& normal, const QString& hover)
{
    button->setPictures(normal, normal);
    button->setHoverPicture(hover);
    button->setPicture(normal);
}

}  // namespace

QyvMainForm::QyvMainForm(QyvServices services, QWidget* parent)
    : platform::PictureWindow(services.pictures, QStringLiteral("QyvMainForm"), quillexCaption(), {639, 454},
                              backgroundPicture(), parent),
      m_services(services)
{
    m_quit = addPictureButton(QStringLiteral("QuitCmd"), {128, 380, 120, 42});
    m_start = addPictureButton(QStringLiteral("StartCmd"), {392, 380, 119, 42});
    setHoverFaces(m_start, QStringLiteral("Image\\TestOperForm_1F_1.jpg"),
                  QStringLiteral("Image\\TestOperForm_1F_2.jpg"));
    setHoverFaces(m_quit, QStringLiteral("Image\\TestOperForm_2F_1.jpg"),
                  QStringLiteral("Image\\TestOperForm_2F_2.jpg"));
    connect(m_start, &platform::PictureButton::clicked, this, &QyvMainForm::StartCmd_Click);
    connect(m_quit, &platform::PictureButton::clicked, this, &QyvMainForm::QuitCmd_Click);
}

void QyvMainForm::StartCmd_Click()
{
    m_services.windows.show(QStringLiteral("QyvLoginForm"));
    m_services.windows.unload(objectName());
}

void QyvMainForm::QuitCmd_Click()
{
    m_services.windows.unload(objectName());
    m_services.windows.show(QStringLiteral("QyvMain"));
}

void QyvMainForm::mouseMoveEvent(QMouseEvent* event)
{
    m_start->restoreNormalPicture();
    m_quit->restoreNormalPicture();
    QWidget::mouseMoveEvent(event);
}

void QyvMainForm::closeEvent(QCloseEvent* event)
{
    // The start form is hidden while this page is up: a close request from
    // outside goes back to it, as the page's quit button does.
    event->ignore();
    m_services.windows.unload(objectName());
    m_services.windows.show(QStringLiteral("QyvMain"));
}

}  // namespace simulator
