#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTreeWidget;

namespace platform {
class AppPaths;
class Dialogs;
class GuardedRichTextBox;
class PictureButton;
class SkinPictures;
class WindowNavigator;
}  // namespace platform
namespace state {
struct ProgramState;
}

namespace errorbook {

struct ReplayDeps {
    const state::ProgramState& state;
    const platform::AppPaths& paths;
    platform::Dialogs& dialogs;
    platform::SkinPictures& pictures;
    // Shows the main menu again when the replay goes.
    platform::WindowNavigator& windows;
};

// The answer replay (答题再现): the saved graded papers by time of saving, the
// header line of the selected one, the whole paper on request, and deletion.
// Each entry stands for its own file.
class ResultRecordForm final : public QWidget {
public:
    explicit ResultRecordForm(ReplayDeps deps, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupControls();
    platform::PictureButton* addButton(const char* name, QPoint at, const QString& normal,
                                       const QString& pressed);
    void LoadRecordList();
    void ShowRecordHeader();
    void viewPaper();
    void deletePaper();
    void leave();
    QString selectedPath() const;

    ReplayDeps m_deps;
    QPixmap m_picture;
    bool m_leaving = false;
    QLabel* m_userId = nullptr;
    QLabel* m_modelType = nullptr;
    QTreeWidget* m_list = nullptr;
    platform::PictureButton* m_view = nullptr;
    QLineEdit* m_header = nullptr;
    platform::PictureButton* m_delete = nullptr;
    platform::GuardedRichTextBox* m_paper = nullptr;
    platform::PictureButton* m_minimise = nullptr;
    platform::PictureButton* m_close = nullptr;
};

}  // namespace errorbook
