#pragma once

#include "simulator/OperGradingRun.h"

#include <QPixmap>
#include <QWidget>

#include <array>

class QLabel;
class QTextEdit;
class QTreeWidget;

namespace archive {
class ArchiveBackend;
}
namespace platform {
class Launcher;
class PictureButton;
class ProcessTerminator;
class SkinPictures;
class WindowDrag;
class WindowRegistry;
}  // namespace platform

namespace simulator {

class GerneralModule;

// What the evaluation window works with, chosen by the composition root.
struct QyvEvaluationServices {
    GerneralModule& gm;
    platform::SkinPictures& pictures;
    platform::WindowRegistry& windows;
    platform::ProcessTerminator& processes;
    platform::Launcher& launcher;
    // The extraction library; the export unpacks with Quillex's archive password.
    archive::ArchiveBackend& archives;
    GradeEntry grade = &GradeQuestion;
};

// The result window of the on-machine test: its load ends the development
// tool, marks the grading cover, grades the test and fills in the scores;
// the candidate then reads each question, its analysis and the grader's
// messages, exports the reference answers into HOLVA\答案 and returns to the
// start form. Every close (OffPicture, Alt+F4) unloads it.
class QyvEvaluationForm final : public QWidget {
    Q_OBJECT
public:
    explicit QyvEvaluationForm(QyvEvaluationServices services, QWidget* parent = nullptr);
    ~QyvEvaluationForm() override;

    void Form_Load();
    void ShowOperTopic(int question);
    // The export of the reference answers (EndCommand).
    void exportAnswers();

    const OperScores& scores() const { return m_scores; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setupControls();
    platform::PictureButton* addButton(const QString& name, const QString& stem, QRect rect);
    QTextEdit* addRichTextBox(const QString& name, QRect rect, bool guarded = false);
    void fillScores();
    void resetQuestionPictures();
    void restoreNormalPictures();
    void toggleHeight();
    void unload();
    void centre();

    QyvEvaluationServices m_services;
    OperScores m_scores{};
    QPixmap m_background;
    QLabel* m_labelLevel = nullptr;
    QLabel* m_labScore = nullptr;
    QTreeWidget* m_list = nullptr;
    QTextEdit* m_topic = nullptr;
    QTextEdit* m_error = nullptr;
    QTextEdit* m_analysis = nullptr;
    QTextEdit* m_rtbTemp = nullptr;
    platform::PictureButton* m_offPicture = nullptr;
    platform::PictureButton* m_picAnswer = nullptr;
    std::array<platform::PictureButton*, 3> m_questionButtons{};
    platform::PictureButton* m_endCommand = nullptr;
    platform::WindowDrag* m_drag = nullptr;
    bool m_unloaded = false;
};

}  // namespace simulator
