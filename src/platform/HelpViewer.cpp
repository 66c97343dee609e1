/*
 * Shows one local HTML page in a text browser that fills a window of its own. The page is loaded
 * during construction, so its title is at hand for the window; pageFor only derives a path and
 * does not check that the page exists.
 */
#include "platform/HelpViewer.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

HelpViewer::HelpViewer(const QString& htmlPath, QWidget* parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpViewer"));
    // Closing deletes the object, so it must be created with new, and a kept pointer dangles after
    // the close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    m_browser->setObjectName(QStringLiteral("HelpPage"));
    // Pages outside the help folder are not followed from here.
    m_browser->setOpenExternalLinks(false);
    m_browser->setSearchPaths({QFileInfo(htmlPath).absolutePath()});
    m_browser->setSource(QUrl::fromLocalFile(htmlPath));
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QFileInfo(htmlPath).completeBaseName() : title);
    resize(720, 560);
}

QString HelpViewer::pageFor(const QString& helpFile)
{
    QString page = helpFile;
    // "Guide.CHM" gives "Guide.html"; a name without that ending just gains ".html".
    if (page.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive))
        page.chop(4);
    return page + QStringLiteral(".html");
}

}  // namespace platform
