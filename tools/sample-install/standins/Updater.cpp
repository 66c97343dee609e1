// Stand-in for the updater: there is no update service, so it says so.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10));
    QMessageBox box(QMessageBox::Information, QStringLiteral("软件升级"),
                    QStringLiteral("当前已是最新版本，没有可用的更新。"));
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
    return 0;
}
