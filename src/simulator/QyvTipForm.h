#pragma once

#include "simulator/QyvServices.h"
#include "simulator/TimerBarModel.h"

#include <QPixmap>
#include <QWidget>

class QLabel;
class QTimer;

namespace simulator {

// The timer bar at the top edge of the screen during both kinds of mock
// test: ticket and name, the time left, the toggle of the test window and
// the hand-in label "交卷". At hand-in or time-out it ends the test: the
// window that grades or scores it, the grading cover, and the test windows
// closed, whose closing closes the bar.
class QyvTipForm final : public QWidget {
    Q_OBJECT
public:
    explicit QyvTipForm(QyvServices services, QWidget* parent = nullptr);

    // What each tick of TestTimer does; tests call it instead of waiting.
    void TestTimer_Timer();
    void ClosePicture_Click();
    void ShowPicture_Click();
    // A test window hid itself on a close request: the toggle now offers to show it.
    void markTestWindowHidden();

    TimerBarModel& model() { return m_model; }
    QTimer* timer() const { return m_timer; }

    static QString skinPicture() { return QStringLiteral("Image\\TipForm.jpg"); }
    static QString iconPicture() { return QStringLiteral("Image\\TipIcon.jpg"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* addLabel(const QString& name, QRect rect, double points, const QString& text);
    void setHandInColour(const QColor& colour);
    void showToggleCaption();
    QString currentTestWindow() const;
    void endTest();
    void endOnMachineTest();
    void endWrittenTest();

    QyvServices m_services;
    TimerBarModel m_model;
    QPixmap m_skin;
    QWidget* m_picture1 = nullptr;
    QLabel* m_picture2 = nullptr;
    QLabel* m_showPicture = nullptr;
    QLabel* m_testId = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_closePicture = nullptr;
    QLabel* m_labelM = nullptr;
    QTimer* m_timer = nullptr;
};

}  // namespace simulator
