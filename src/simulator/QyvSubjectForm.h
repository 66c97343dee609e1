#pragma once

#include "simulator/QyvServices.h"
#include "simulator/TestDirectory.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTextEdit;

namespace platform {
class FolderWalk;
class RegistryStandIn;
}  // namespace platform

namespace simulator {

struct QyvSubjectFormServices {
    QyvServices base;
    // Lists the candidate folder for the done marks.
    const platform::FolderWalk& walk;
    // Where GetVisualStudioDir reads the tools' folder.
    const platform::RegistryStandIn& registry;
    // Rebuilds the candidate folder; the file times after the unpack, or
    // nothing after a message when the folder could not be rebuilt.
    std::function<std::optional<FileTimes>()> prepareTestDir;
};

// The on-machine test window: the question texts of the paper one at a time,
// the answer menu that opens the question files in the development tool with
// their done marks, the current question's analysis, help and about, and the
// candidate folder. Its close only hides it; the timer bar ends the test.
class QyvSubjectForm final : public QWidget {
    Q_OBJECT
public:
    explicit QyvSubjectForm(QyvSubjectFormServices services, QWidget* parent = nullptr);
    ~QyvSubjectForm() override;

    // Kind button k (1 to 3).
    void showQuestion(int k);
    // What opening the answer menu does: the done marks of the candidate folder's files.
    void refreshDoneMarks();
    // A click on answer-menu item i (0 to 2).
    void Launch_Click(int i);
    void Help_One_Click();
    void openCandidateFolder();

    QString candidateFolder() const { return m_candidateFolder; }
    QMenuBar* menuBar() const { return m_menuBar; }
    QAction* launchItem(int i) const { return m_launch[size_t(i)]; }
    bool prepared() const { return m_prepared; }

    static QString skinPicture() { return QStringLiteral("Image\\SubjectForm.jpg"); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupMenus();
    void setupControls(QWidget* client);
    void closeRefused();

    QyvSubjectFormServices m_services;
    QString m_candidateFolder;
    FileTimes m_unpackTimes;
    bool m_prepared = false;
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_testSubject = nullptr;
    std::array<QAction*, 3> m_launch{};
    std::array<QPushButton*, 3> m_kindButtons{};
    QLabel* m_label1 = nullptr;
    QLabel* m_testDirLabel = nullptr;
    QTextEdit* m_question = nullptr;
    QLineEdit* m_text1 = nullptr;
};

// The paper row's field of a question (1 to 3) or its analysis, as stored;
// empty when the row or the field is missing.
QString paperField(const GerneralModule& gm, const QString& field);

}  // namespace simulator
