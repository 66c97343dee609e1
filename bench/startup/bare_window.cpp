// The baseline of the start-up bench: a bare Qt Widgets window of the main
// menu's size, shown as soon as the application object exists.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(799, 601);
    window.setWindowTitle(QStringLiteral("bare"));
    window.show();
    return app.exec();
}
