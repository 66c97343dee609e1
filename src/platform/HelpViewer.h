#pragma once

#include <QWidget>

class QTextBrowser;

namespace platform {

// Stands in for the help program that showed the compiled help files: the
// HTML page of the same name beside the help file, in a window of its own.
// Links to other local pages open in it; the window goes when it is closed.
class HelpViewer final : public QWidget {
public:
    explicit HelpViewer(const QString& htmlPath, QWidget* parent = nullptr);

    QTextBrowser* browser() const { return m_browser; }

    // The page that stands for a help file: the same path ending in ".html"
    // in place of ".chm".
    static QString pageFor(const QString& helpFile);

private:
    QTextBrowser* m_browser = nullptr;
};

}  // namespace platform
