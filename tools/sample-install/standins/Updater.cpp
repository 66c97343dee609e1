// Stand-in for the updater: there is no update service, so it says so.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, QStringLiteral("软件升级"),
                             QStringLiteral("当前已是最新版本，没有可用的更新。"));
    return 0;
}
