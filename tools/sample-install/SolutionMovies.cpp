// Short solution movies for the first sets, encoded with GStreamer at install
// time: Video\T01_01.webm beside the Flash name the movie window asks for.
#include "SampleInstall.h"

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace sample {

namespace {

constexpr int kMovieSets = 2;
constexpr int kSeconds = 3;

QImage movieFrame(int set, int part)
{
    QImage frame(640, 360, QImage::Format_RGB32);
    frame.fill(QColor(0x1f, 0x3f, 0x7f));
    QPainter p(&frame);
    p.fillRect(0, 300, 640, 60, QColor(0x0f, 0x2f, 0x5f));
    p.fillRect(40, 80, 560 * part / 3, 16, QColor(0xf0, 0xc0, 0x40));
    // Text needs a GUI application for its fonts; without one the frame stays plain.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        p.setPen(Qt::white);
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPixelSize(36);
        p.setFont(font);
        p.drawText(QRect(0, 120, 640, 60), Qt::AlignCenter,
                   QStringLiteral("第%1套 第%2题 解题演示").arg(set).arg(part));
        font.setPixelSize(20);
        p.setFont(font);
        p.drawText(QRect(0, 300, 640, 60), Qt::AlignCenter, QStringLiteral("示例视频"));
    }
    return frame;
}

void encode(const QString& gst, const QString& png, const QString& out)
{
    const QStringList args{QStringLiteral("-q"),
                           QStringLiteral("filesrc"), QStringLiteral("location=") + png,
                           QStringLiteral("!"), QStringLiteral("pngdec"),
                           QStringLiteral("!"), QStringLiteral("imagefreeze"),
                           QStringLiteral("num-buffers=%1").arg(kSeconds * 10),
                           QStringLiteral("!"), QStringLiteral("video/x-raw,framerate=10/1"),
                           QStringLiteral("!"), QStringLiteral("videoconvert"),
                           QStringLiteral("!"), QStringLiteral("vp8enc"), QStringLiteral("deadline=1"),
                           QStringLiteral("!"), QStringLiteral("webmmux"),
                           QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + out};
    QProcess proc;
    proc.start(gst, args);
    if (!proc.waitForFinished(60000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0)
        throw std::runtime_error("gst-launch-1.0 could not encode " + out.toStdString() + ": "
                                 + proc.readAllStandardError().toStdString());
}

void installSolutionMovies(const InstallContext& ctx)
{
    const QString gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (gst.isEmpty()) {
        std::fprintf(stderr, "sample-install: gst-launch-1.0 not found (package gstreamer1.0-tools): "
                             "no sample movies\n");
        return;
    }
    QTemporaryDir work;
    const QDir video(QDir(ctx.tarvoDir).filePath(QStringLiteral("Video")));
    QDir().mkpath(video.path());
    for (int set = 1; set <= kMovieSets; ++set) {
        for (int part = 1; part <= 3; ++part) {
            const QString base = QStringLiteral("T%1_0%2").arg(set, 2, 10, QLatin1Char('0')).arg(part);
            const QString png = work.filePath(base + QStringLiteral(".png"));
            if (!movieFrame(set, part).save(png))
                throw std::runtime_error("cannot write " + png.toStdString());
            encode(gst, png, video.filePath(base + QStringLiteral(".webm")));
        }
    }
}

}  // namespace

InstallStep solutionMoviesStep()
{
    return {"solution movies", &installSolutionMovies};
}

}  // namespace sample
