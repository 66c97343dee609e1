// The demo list's reads of sys.ini as the window makes them when it opens:
// the count, every caption and the first video, for lists of 2,500 and
// 10,000 demos with a tooltip each.
#include "media/ReadINI.h"
#include "platform/Cp936.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString writeSysIni(const QTemporaryDir& dir, int demos)
{
    QString text = QStringLiteral("[avi3]\r\ncount=%1\r\n").arg(demos);
    for (int i = 1; i <= demos; ++i)
        text += QStringLiteral("caption%1=演示第%1项操作\r\n").arg(i);
    for (int i = 1; i <= demos; ++i)
        text += QStringLiteral(
                    "ToolTipText%1=第%1项：从“开始”菜单启动 Visual C++ 6.0 并打开考生文件夹中的 blank1.c\r\n")
                    .arg(i);
    text += QStringLiteral("filename1=Video\\demo1.wmv\r\n");
    const QString path = dir.filePath(QStringLiteral("sys.ini"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(platform::cp936::encode(text)) < 0)
        return {};
    return path;
}

void BM_OpenDemoList(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeSysIni(dir, int(state.range(0)));
    const QString section = QStringLiteral("avi3");
    for (auto _ : state) {
        // Each opening of the window reads with a reader of its own.
        media::IniFiles ini;
        const QString count = ini.ReadINI(section, QStringLiteral("count"), path);
        const int items = media::demoItemCount(count);
        for (int i = 0; i < items; ++i)
            benchmark::DoNotOptimize(ini.ReadINI(section, QStringLiteral("caption%1").arg(i + 1), path));
        benchmark::DoNotOptimize(ini.ReadINI(section, QStringLiteral("filename1"), path));
    }
}
BENCHMARK(BM_OpenDemoList)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
