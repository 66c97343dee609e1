#pragma once

#include "onmachine/DevToolLaunch.h"

#include <QWidget>
#include <functional>

class QLabel;
class QMenuBar;
class QPushButton;
class QTextEdit;

namespace platform {
class WindowNavigator;
class Launcher;
}  // namespace platform
namespace state {
class GerneralModule;
}

namespace onmachine {

struct MockTestWindowDeps {
    state::GerneralModule& module;
    platform::WindowNavigator& windows;
    platform::Launcher& launcher;
    // Empties the candidate folder and refills it from the set's question
    // archive; false when the folder was refused and the window must close.
    std::function<bool()> prepareTestDir;
    // Puts stored rich text into a box.
    std::function<void(QTextEdit*, const QString& rtf)> setRichText;
};

// The question window of the mock test: a bordered window with a menu bar,
// the ticket's candidate folder, three question buttons and the question
// text. Its close only hides it; the exam bar ends the test.
class TestOperSubjectForm final : public QWidget {
public:
    explicit TestOperSubjectForm(MockTestWindowDeps deps, QWidget* parent = nullptr);
    ~TestOperSubjectForm() override;

    void showQuestion(int n);
    DevToolLaunch& toolLaunch() { return m_tool; }
    QMenuBar* menuBar() const { return m_menuBar; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupMenus();
    void setupControls(QWidget* client);
    void launchTool(QuestionFile file);
    void collapseSelection();

    MockTestWindowDeps m_deps;
    DevToolLaunch m_tool;
    QMenuBar* m_menuBar = nullptr;
    QLabel* m_testDirLabel = nullptr;
    QPushButton* m_operButtons[3] = {};
    QTextEdit* m_question = nullptr;
};

}  // namespace onmachine
