// Stand-in for the simulator's lecture player: a window that names the
// lectures it would play.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("<h3>考点精讲课堂</h3>"
                                 "<p>第1讲　考试环境介绍</p><p>第2讲　考试注意事项</p>"
                                 "<p>第3讲　程序填空题解题技巧</p><p>第4讲　程序改错题解题技巧</p>"
                                 "<p>第5讲　程序设计题解题技巧</p>"
                                 "<p style='color:gray'>（示例安装中没有讲解视频。）</p>"));
    window.setWindowTitle(QStringLiteral("考点精讲课堂系统"));
    window.setMargin(24);
    window.setAlignment(Qt::AlignTop | Qt::AlignLeft);
    window.resize(420, 300);
    window.show();
    return app.exec();
}
