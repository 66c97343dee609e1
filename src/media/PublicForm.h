#pragma once

#include "media/MediaWindow.h"

class QTextBrowser;

namespace media {

class ItemColumn;

// The common-basics reader (公共基础知识): chapter items from sys1.ini on the
// left, the chosen chapter of table TWO_GJ on the right. Opens on chapter 1.
class PublicForm final : public MediaWindow {
    Q_OBJECT
public:
    explicit PublicForm(MediaWindowDeps deps, QWidget* parent = nullptr);

    // A click on img1(i) or lab(i): the chapter with TH = i + 1.
    void showChapter(int index);

    ItemColumn& items() const { return *m_items; }
    QTextBrowser* book() const { return m_book; }

private:
    ItemColumn* m_items = nullptr;
    QTextBrowser* m_book = nullptr;
};

}  // namespace media
