// Stands in for the development tool MSDEV.EXE: a small editor of code page
// 936 text. It opens the file named by its one argument (none: an empty
// file, saved into the working folder), keeps the file's line ends and
// writes it back in code page 936.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStatusBar>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// The window holds one document and moves it between disk bytes and a text widget. Loading decodes
// the bytes, records the line-end style in m_crlf and hands the widget text with bare line feeds;
// saving reverses those steps using the same flag. m_path ties the two together, and while it is
// empty a save is diverted to the file dialog first. The document's modified flag drives both the
// star in the title and the question on closing, so load and save clear it when they succeed.
class ToolEditor final : public QMainWindow {
public:
    explicit ToolEditor(const QString& path)
    {
        setObjectName(QStringLiteral("ToolEditor"));
        m_edit = new QPlainTextEdit(this);
        m_edit->setObjectName(QStringLiteral("Source"));
        QFont mono(QStringLiteral("Noto Sans Mono CJK SC"));
        mono.setStyleHint(QFont::Monospace);
        mono.setPointSize(11);
        m_edit->setFont(mono);
        m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_edit->setTabStopDistance(QFontMetricsF(mono).horizontalAdvance(u' ') * 4);
        setCentralWidget(m_edit);

        QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
        QAction* open = file->addAction(QStringLiteral("打开(&O)..."), this, [this] { openOther(); });
        open->setShortcut(QKeySequence::Open);
        QAction* save = file->addAction(QStringLiteral("保存(&S)"), this, [this] { saveFile(); });
        save->setShortcut(QKeySequence::Save);
        file->addAction(QStringLiteral("另存为(&A)..."), this, [this] { saveAs(); });
        file->addSeparator();
        QAction* quit = file->addAction(QStringLiteral("退出(&X)"), this, [this] { close(); });
        quit->setShortcut(QKeySequence::Quit);
        // This signal fires only when the modified flag flips, so code that changes m_path also
        // has to reach updateTitle() by a direct call.
        connect(m_edit->document(), &QTextDocument::modificationChanged, this, [this] { updateTitle(); });

        if (!path.isEmpty())
            load(path);
        updateTitle();
        resize(780, 600);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (!m_edit->document()->isModified()) {
            event->accept();
            return;
        }
        const auto answer =
            QMessageBox::question(this, windowTitle(), QStringLiteral("文件已修改，是否保存？"),
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // saveFile() also returns false when its file dialog is cancelled, so backing out there
        // keeps the window open with the text intact.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !saveFile()))
            event->ignore();
        else
            event->accept();
    }

private:
    void load(const QString& path)
    {
        m_path = QFileInfo(path).absoluteFilePath();
        QFile file(m_path);
        // A name that does not exist yet is no error: m_path is already set, so the first save
        // creates the file under it.
        if (!file.exists()) {
            m_edit->clear();
            m_edit->document()->setModified(false);
            statusBar()->showMessage(QStringLiteral("新文件"));
            return;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            QMessageBox::warning(this, QStringLiteral("MSDEV"), QStringLiteral("无法打开文件：") + m_path);
            return;
        }
        const QByteArray bytes = file.readAll();
        // One CR LF is enough to select CR LF, as is having no line feed at all: "a\nb" gives
        // false, while "ab" and an empty file give true. A file with mixed ends is therefore saved
        // with CR LF throughout.
        m_crlf = bytes.contains("\r\n") || !bytes.contains('\n');
        QStringDecoder gbk("GBK");
        QString text = gbk.decode(bytes);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_edit->setPlainText(text);
        m_edit->document()->setModified(false);
        statusBar()->showMessage(QStringLiteral("代码页 936，")
                                 + (m_crlf ? QStringLiteral("CR LF") : QStringLiteral("LF")));
    }

    void updateTitle()
    {
        const QString name = m_path.isEmpty() ? QStringLiteral("新建工程") : QFileInfo(m_path).fileName();
        setWindowTitle(name + (m_edit->document()->isModified() ? QStringLiteral(" *") : QString())
                       + QStringLiteral(" - MSDEV（代码编辑器）"));
    }

    void openOther()
    {
        const QString path =
            QFileDialog::getOpenFileName(this, QStringLiteral("打开"), QDir::currentPath(),
                                         QStringLiteral("C 源文件 (*.c *.cpp *.h);;所有文件 (*)"));
        if (!path.isEmpty())
            load(path);
        updateTitle();
    }

    bool saveAs()
    {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("另存为"),
                                                          m_path.isEmpty() ? QDir::currentPath() : m_path);
        if (path.isEmpty())
            return false;
        // The path must be set before the call: saveFile() comes back here while it is empty.
        m_path = path;
        return saveFile();
    }

    bool saveFile()
    {
        if (m_path.isEmpty())
            return saveAs();
        QString text = m_edit->toPlainText();
        // The widget's text has bare line feeds, so each becomes CR LF exactly once: "a\nb" grows
        // from 3 characters to 4.
        if (m_crlf)
            text.replace(u'\n', QStringLiteral("\r\n"));
        QStringEncoder gbk("GBK");
        const QByteArray bytes = gbk.encode(text);
        // The error state is known only after encoding, and it is tested before the file is
        // opened, so unencodable text leaves the file on disk untouched.
        if (gbk.hasError()) {
            QMessageBox::warning(this, QStringLiteral("MSDEV"),
                                 QStringLiteral("文件中有代码页 936 无法表示的字符，未保存。"));
            return false;
        }
        // QSaveFile writes to a temporary file and replaces the target only in commit(), so a
        // failed open or short write keeps the old contents.
        QSaveFile file(m_path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            QMessageBox::warning(this, QStringLiteral("MSDEV"),
                                 QStringLiteral("无法保存文件：") + m_path + QStringLiteral("\n")
                                     + file.errorString());
            return false;
        }
        m_edit->document()->setModified(false);
        // Needed even though setModified() may signal: saving unmodified text under a new name
        // flips no flag, yet the title must change.
        updateTitle();
        statusBar()->showMessage(QStringLiteral("已保存"), 3000);
        return true;
    }

    QPlainTextEdit* m_edit = nullptr;
    QString m_path;
    // The initial value applies to a document that was never loaded, which is thus saved with CR
    // LF.
    bool m_crlf = true;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    // Element 0 is the program name, so the file is element 1; further arguments are ignored.
    ToolEditor editor(args.size() > 1 ? args.at(1) : QString());
    editor.show();
    return app.exec();
}
