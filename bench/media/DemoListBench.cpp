// The demo list opened over lists of 2,500 and 10,000 demos with a tooltip
// each: the reads of sys.ini as the window makes them (the count, every
// caption and the first video), and the making of its column of items with
// their pictures read from files as the program reads them, with the pixel
// memory the items' pictures hold.
#include "fakes/FakeDialogs.h"
#include "media/ItemColumn.h"
#include "media/ReadINI.h"
#include "media/VideoForm.h"
#include "platform/Cp936.h"
#include "platform/PictureButton.h"
#include "platform/SkinPictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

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

void BM_BuildDemoColumn(benchmark::State& state)
{
    QTemporaryDir dir;
    // The item pictures of the sample skin: 169 x 33 bitmaps.
    for (const char* name : {"Vi1.bmp", "Vi3.bmp"}) {
        QImage picture(169, 33, QImage::Format_RGB32);
        picture.fill(QColor(0x3b, 0x7c, 0xc8));
        QDir().mkpath(dir.filePath(QStringLiteral("res/Video")));
        if (!picture.save(dir.filePath(QStringLiteral("res/Video/") + QLatin1String(name)), "BMP")) {
            state.SkipWithError("cannot write the pictures");
            return;
        }
    }
    fakes::FakeDialogs dialogs;
    platform::FileSkinPictures pictures(
        [&dir](const QString& systemPath) { return dir.filePath(QString(systemPath).replace(u'\\', u'/')); },
        dialogs);
    const int items = int(state.range(0));
    qint64 pixelBytes = 0;
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(802, 600);
        auto* column = new media::ItemColumn(pictures, media::VideoForm::demoLook(), window.get());
        column->setItemCount(items);
        for (int i = 0; i < items; ++i)
            column->setCaption(i, QStringLiteral("演示第%1项操作").arg(i + 1));
        state.PauseTiming();
        QSet<qint64> seen;
        pixelBytes = 0;
        for (int i = 0; i < column->count(); ++i) {
            const QPixmap& p = column->picture(i)->pixmap();
            if (!seen.contains(p.cacheKey())) {
                seen.insert(p.cacheKey());
                pixelBytes += qint64(p.width()) * p.height() * p.depth() / 8;
            }
        }
        window.reset();
        state.ResumeTiming();
    }
    if (!dialogs.messages.empty())
        state.SkipWithError("a picture could not be read");
    state.counters["picture_kb"] = double(pixelBytes) / 1024;
}
BENCHMARK(BM_BuildDemoColumn)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
