#pragma once

#include "onmachine/GradingRun.h"

#include <QPixmap>
#include <QTextEdit>
#include <QWidget>

class QLabel;
class QTreeWidget;

namespace archive {
class CompressModule;
}
namespace platform {
class AppPaths;
class Dialogs;
class GuardedRichTextBox;
class Launcher;
class PictureButton;
class SkinPictures;
class WindowRegistry;
} // namespace platform
namespace state {
struct ProgramState;
}

namespace onmachine {

class GradingEntryPoints;
class TestModule;

struct OperScoreDeps {
    state::ProgramState& state;
    const platform::AppPaths& paths;
    platform::Dialogs& dialogs;
    platform::SkinPictures& pictures;
    platform::WindowRegistry& windows;
    platform::Launcher& launcher;
    TestModule& testModule;
    archive::CompressModule& compress;
    GradingEntryPoints& entryPoints;
};

// The result window of a set: it grades the set while it loads, then shows
// each question's full marks, kind and points, the total, and for the chosen
// row the question, the grader's messages and the analysis. 生成答案 exports
// the set's reference answers into the folder 答案 of the candidate folder.
class OperScoreForm final : public QWidget {
    Q_OBJECT
  public:
    explicit OperScoreForm(OperScoreDeps deps, QWidget* parent = nullptr);
    // Unloading ends the mock-test mode and resets the countdowns.
    ~OperScoreForm() override;

    void ShowTopicInfo(const qint32& Row);
    void ShowOperAnalysis(const qint32& n);
    // The click on 生成答案.
    void ExportAnswers();

    // The subject's kinds of question, rows 1 to 3; empty texts for a code
    // without a question table in this window.
    static std::array<QString, 3> QuestionKinds(const QString& subjectCode);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setupControls();
    QLabel* addCaption(const QString& name, const QString& text, QPoint at);
    void loadSkin();
    void gradeAndFill();
    void showSelectedRow();
    // Unloads the window and brings the main menu back, as its close button does.
    void closeWindow();
    QString& errorText(int question) const;

    OperScoreDeps m_deps;
    QPixmap m_picture;
    platform::PictureButton* m_minPicture = nullptr;
    platform::PictureButton* m_offPicture = nullptr;
    platform::PictureButton* m_operCommand1 = nullptr;
    QLabel* m_scoreLabel = nullptr;
    platform::GuardedRichTextBox* m_question = nullptr;
    platform::GuardedRichTextBox* m_analysis = nullptr;
    QTreeWidget* m_scoreList = nullptr;
    QTextEdit* m_messages = nullptr;
};

} // namespace onmachine
