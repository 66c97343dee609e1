#pragma once

#include "simulator/written/WrittenRows.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QWidget>

class QTextEdit;

namespace platform {
class FolderWalk;
class PictureButton;
class SkinPictures;
class WindowDrag;
class WindowNavigator;
}  // namespace platform

namespace simulator {

class GerneralModule;

// What the written-test windows work with, chosen by the composition root.
struct WrittenServices {
    GerneralModule& gm;
    platform::SkinPictures& pictures;
    platform::WindowNavigator& windows;
    // Removes the program's Temp when the scoring window unloads.
    const platform::FolderWalk& folders;
};

// The program's own title, the caption of the home's refusal.
inline QString quillexTitle()
{
    return QStringLiteral("Quillex");
}

namespace written {

// Tells the timer bar, when it is loaded, that the window it toggles hid itself.
void markBarHidden(platform::WindowNavigator& windows);

// What the windows of the written test share.
QFont pointFont(const QString& face, double points, bool bold = false);
void setTextColour(QWidget* w, const QColor& colour);
WrittenPaperStore paperStore(GerneralModule& gm);
// The record count of a section's count query; 0 when there is no database or the query fails.
int sectionCount(GerneralModule& gm, Section section);
// Every question of a section, converted one by one and appended in TiID order.
void fillQuestionBox(GerneralModule& gm, Section section, QTextEdit* box);

inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(0, 0, 255);

}  // namespace written

// A borderless window of the written test: skin picture, drag by the top
// tenth, and the query-unload rule. Its unload steps run when the registry
// unloads it (or a close goes through while ForceClose is set), never at exit.
class WrittenForm : public QWidget {
    Q_OBJECT
public:
    WrittenForm(WrittenServices services, const QString& name, QSize size, const QString& skin);

    WrittenServices& services() { return m_services; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    // The close request while ForceClose is 0; the close is cancelled.
    virtual void refuseClose();
    virtual void formUnload() {}
    virtual void restorePictures() {}

    platform::PictureButton* addPictureButton(const QString& name, const QString& stem, QPoint at);

    WrittenServices m_services;
    platform::WindowDrag* m_drag = nullptr;

private:
    QPixmap m_skin;
    bool m_centred = false;
    bool m_unloaded = false;
};

}  // namespace simulator
