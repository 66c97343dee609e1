#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace platform {

// The about box: the version in a fixed dialog centred on its owner (on the
// screen without one). It unloads itself when closed.
class aboutfrm final : public QDialog {
    Q_OBJECT
public:
    explicit aboutfrm(QWidget* owner = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_label1 = nullptr;
    QPushButton* m_command1 = nullptr;
};

}  // namespace platform
