#pragma once

#include "errorbook/ErrorBookWindow.h"

#include <QPixmap>
#include <QWidget>

namespace platform {
class GuardedRichTextBox;
}

namespace errorbook {

// The reference answers and analyses of the entries of CurrentPoint, built
// once when the window loads; it opens over the viewer or the redo paper and
// its back button unloads it.
class erranswer final : public QWidget {
public:
    explicit erranswer(ErrorBookDeps deps, QWidget* parent = nullptr);

    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ErrorBookDeps m_deps;
    QPixmap m_background;
    platform::GuardedRichTextBox* m_da = nullptr;
};

}  // namespace errorbook
