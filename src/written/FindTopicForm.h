#pragma once

#include "written/PaperWindow.h"

#include <QDialog>

class QComboBox;

namespace written {

using PickerDeps = WindowDeps;

// The set pickers of the written tab. FindTopicForm offers the regular sets
// 1 to N - 7 by number; YearFindTopicForm the five past papers by name.
class PenPicker : public QDialog {
public:
    QComboBox* list() const { return m_list; }

protected:
    PenPicker(PickerDeps deps, const QString& name, int width, int height, int listTop, int listWidth,
              int okLeft, int buttonsTop, QWidget* parent);
    virtual qint32 chosenSet() const = 0;
    virtual bool pastPaper() const = 0;
    // The close box and Escape close the picker for good, as Cancel does.
    void reject() override;
    void leave();

    PickerDeps m_deps;
    QComboBox* m_list = nullptr;

private:
    void ok();
};

class FindTopicForm final : public PenPicker {
public:
    explicit FindTopicForm(PickerDeps deps, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    qint32 chosenSet() const override;
    bool pastPaper() const override { return false; }

private:
    bool m_badFile = false;
};

class YearFindTopicForm final : public PenPicker {
public:
    explicit YearFindTopicForm(PickerDeps deps, QWidget* parent = nullptr);

protected:
    qint32 chosenSet() const override;
    bool pastPaper() const override { return true; }
};

}  // namespace written
