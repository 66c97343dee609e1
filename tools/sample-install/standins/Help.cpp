// Stand-in for the help program: shows the local help page beside it.
#include <QApplication>
#include <QDir>
#include <QTextBrowser>
#include <QUrl>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextBrowser browser;
    browser.setWindowTitle(QStringLiteral("帮助"));
    browser.setOpenExternalLinks(true);
    browser.setSource(QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath())
                                              .filePath(QStringLiteral("帮助.htm"))));
    browser.resize(760, 560);
    browser.showMaximized();
    return app.exec();
}
