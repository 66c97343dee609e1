#pragma once

#include "onmachine/DevToolLaunch.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

class QLabel;
class QTextEdit;

namespace platform {
class WindowNavigator;
class Clock;
class Launcher;
}  // namespace platform
namespace state {
class GerneralModule;
}

namespace onmachine {

class Ansparse;

struct PracticeWindowDeps {
    state::GerneralModule& module;
    platform::WindowNavigator& windows;
    platform::Launcher& launcher;
    const platform::Clock& clock;
    // Empties the candidate folder and refills it from the set's question
    // archive; false when the folder was refused and the window must close.
    std::function<bool()> prepareTestDir;
    // Puts stored rich text into a box.
    std::function<void(QTextEdit*, const QString& rtf)> setRichText;
};

// The practice question window of one on-machine set.
class ExerOperSubjectForm final : public QWidget {
public:
    explicit ExerOperSubjectForm(PracticeWindowDeps deps, QWidget* parent = nullptr);
    ~ExerOperSubjectForm() override;

    qint16 questionShown() const { return m_questionShown; }
    // What TestDirLabel paints: its path elided on the left to the label's width.
    QString testDirShown() const;
    DevToolLaunch& toolLaunch() { return m_tool; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PictureButton {
        QString normal;
        QString pressed;      // empty: no pressed picture
        QString highlighted;  // empty: no highlight
        std::function<void()> click;
    };

    void setupControls();
    QLabel* addButton(const char* name, QRect twipsRect, PictureButton button);
    void setPicture(QLabel* label, const QString& name);
    QLabel* control(const char* name) const;

    void showQuestion(int n);
    void hideFileMenu();
    void hideNotesMenu();
    void showFileMenu();
    void RefreshNotesButtons();
    void DeleteTopicNote();
    void OpenCandidateFolder();
    void launchTool(QuestionFile file);
    void addOrDeleteNote();
    void openNoteEditor(bool viewOnly, bool proposeName);
    void showAnalysis();
    void showMovie();
    void hideToBar();
    void resetBackgroundPictures();
    void collapseSelection();
    QString noteField() const;

    PracticeWindowDeps m_deps;
    DevToolLaunch m_tool;
    std::map<QLabel*, PictureButton> m_buttons;
    QTextEdit* m_question = nullptr;
    QLabel* m_testDirLabel = nullptr;
    QPointer<Ansparse> m_ansparse;
    qint16 m_setShown = 0;
    qint16 m_questionShown = 1;
};

}  // namespace onmachine
