// Writes complete sample program folders for Tarvo and Quillex from content/.
// Usage: sample-install <content-dir> <dist-dir>
#include "SampleInstall.h"

#include <QGuiApplication>
#include <QDir>
#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv)
{
    // The skin is drawn with fonts, which need a GUI application; no display is used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: sample-install <content-dir> <dist-dir>\n");
        return 2;
    }
    const QDir dist(args.at(2));
    sample::InstallContext ctx{QDir(args.at(1)).absolutePath(),
                               dist.absoluteFilePath(QStringLiteral("Tarvo")),
                               dist.absoluteFilePath(QStringLiteral("Quillex"))};
    QDir().mkpath(ctx.tarvoDir);
    QDir().mkpath(ctx.quillexDir);
    for (const auto& step : sample::installSteps()) {
        try {
            step.run(ctx);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "sample-install: %s: %s\n", step.name, e.what());
            return 1;
        }
    }
    return 0;
}
