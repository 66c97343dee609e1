#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace platform {
class AppPaths;
class Clock;
class Database;
class Dialogs;
}  // namespace platform

namespace media {

// The note field of the question on view: the subject's table, the set and
// the field NOTES1..NOTES3 (empty when the question part has none).
struct NoteTarget {
    QString table;
    qint32 th = 0;
    QString field;
};

struct NoteEditorDeps {
    const platform::AppPaths& paths;
    platform::Database& db;
    const platform::Clock& clock;
    platform::Dialogs& dialogs;
    // Read at every LoadNotes, ViewNotes and save, as the globals are.
    std::function<NoteTarget()> currentQuestion;
};

// The modal note editor. Both ways out close it with WA_DeleteOnClose, so
// every use starts from a fresh window; a save that fails says why and
// leaves the editor open with what was typed.
class EditNotesForm final : public QWidget {
public:
    explicit EditNotesForm(NoteEditorDeps deps, QWidget* parent = nullptr);

    bool LoadNotes();
    bool ViewNotes();

    QLineEdit* notesName() const { return m_name; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupControls();
    void loadStoredNote(bool viewMode);
    void refreshOkButton();
    void save();
    void setPicture(QLabel* label, const QString& name);

    NoteEditorDeps m_deps;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_time = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_ok = nullptr;
    QLabel* m_close = nullptr;
};

}  // namespace media
