#pragma once

#include "simulator/QyvServices.h"

#include <QDialog>
#include <QPixmap>

class QComboBox;

namespace platform {
class PictureButton;
}

namespace simulator {

// The written-paper dialog: the list of written papers; its OK opens the
// written test on the chosen paper with the timer bar. It is destroyed when
// it closes.
class QyvExtractFrm final : public QDialog {
    Q_OBJECT
public:
    explicit QyvExtractFrm(QyvServices services, QWidget* parent = nullptr);

    // A dialog whose paper count could not be read closes without showing.
    int exec() override;

    void OKButton_Click();
    void CancelButton_Click();

    bool loaded() const { return m_loaded; }

    static QString backgroundPicture() { return QStringLiteral("Image\\ExtractFrm.jpg"); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::PictureButton* addButton(const QString& name, const QString& stem, QPoint at);

    QyvServices m_services;
    QPixmap m_background;
    bool m_loaded = false;
    QComboBox* m_combo = nullptr;
    platform::PictureButton* m_ok = nullptr;
    platform::PictureButton* m_cancel = nullptr;
};

}  // namespace simulator
