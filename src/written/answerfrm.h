#pragma once

#include "written/PaperWindow.h"

#include <QPixmap>
#include <QWidget>

namespace written {

using AnswerFormDeps = WindowDeps;

// The reference answers and analyses of the open paper's set, over the
// paper; its back button unloads it and brings the paper forward.
class answerfrm final : public QWidget {
public:
    explicit answerfrm(AnswerFormDeps deps, QWidget* parent = nullptr);

    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void back();

    AnswerFormDeps m_deps;
    QPixmap m_background;
    platform::GuardedRichTextBox* m_da = nullptr;
};

}  // namespace written
