#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace simulator {

class GerneralModule;

// The about box: an ordinary resizable window captioned "关于系统" without
// minimise and maximise boxes; its first line is the subject's about-box
// title. Not modal; it unloads itself when closed.
class QyvAboutFrm final : public QWidget {
    Q_OBJECT
public:
    explicit QyvAboutFrm(const GerneralModule& gm, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QWidget* m_rule = nullptr;
    QPushButton* m_okButton = nullptr;
    bool m_centred = false;
};

}  // namespace simulator
