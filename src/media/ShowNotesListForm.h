#pragma once

#include "media/NotesBrowserState.h"

#include <QPixmap>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class Clock;
class GuardedRichTextBox;
class PictureButton;
class SkinPictures;
class WindowNavigator;
}  // namespace platform
namespace state {
class GerneralModule;
}

namespace media {

class SetRowFields;
struct NoteEntry;

struct NotesBrowserDeps {
    state::GerneralModule& module;
    platform::SkinPictures& pictures;
    // Opens the main menu and the practice window, which live in higher layers.
    platform::WindowNavigator& windows;
    const platform::Clock& clock;
};

// The notes browser: every study note of the subject in a tree and a list;
// one note is shown beside its question, modified, saved or deleted, and the
// practice window opens on its set. Typed text is never dropped without a
// question, and a write that fails says why and changes nothing else.
class ShowNotesListForm final : public QWidget {
public:
    explicit ShowNotesListForm(NotesBrowserDeps deps, QWidget* parent = nullptr);

    const NotesBrowserState& state() const { return m_state; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupControls();
    platform::PictureButton* addButton(const char* name, QPoint at);

    void LoadNotesTree();
    void AddNoteEntry(const NoteEntry& entry);
    void UpdateEditButtons();
    void rebuild();

    void nodeClicked(QTreeWidgetItem* node);
    void modifyClicked();
    void saveClicked();
    void deleteClicked();
    void listItemClicked(QTreeWidgetItem* row);
    void listDoubleClicked();
    void goToQuestion();
    void closeBrowser();
    void editButtonPressed(NoteButton held);

    // The pending edit saved; false when the write failed (the edit stays).
    bool savePendingEdit();
    // While editing, asks whether to save: OK saves, Cancel drops. False when
    // the save failed and nothing that was to follow may happen.
    bool settlePendingEdit();
    // Unloads the browser, then shows the named window.
    void leaveFor(const QString& window);

    void showNote(const QString& key);
    void setEditing(bool editing);
    void showPane(NotesPane pane);
    void setGoTo(bool enabled);
    void selectNodes(const QString& key);
    void selectNodesOfListRow();
    QString selectedNodeKey() const;
    QString selectedRowTag() const;
    SetRowFields rowFields() const;
    bool reportFailure(const QString& what, const QString& reason);

    NotesBrowserDeps m_deps;
    NotesBrowserState m_state;
    QPixmap m_picture;
    bool m_leaving = false;
    platform::PictureButton* m_off = nullptr;
    platform::PictureButton* m_minimise = nullptr;
    platform::PictureButton* m_goTo = nullptr;
    platform::PictureButton* m_modify = nullptr;
    platform::PictureButton* m_save = nullptr;
    platform::PictureButton* m_delete = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_time = nullptr;
    QTreeWidget* m_tree = nullptr;
    QTreeWidget* m_list = nullptr;
    QPlainTextEdit* m_text = nullptr;
    platform::GuardedRichTextBox* m_topic = nullptr;
};

}  // namespace media
