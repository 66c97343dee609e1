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

// With three questions to a set this makes six movies.
constexpr int kMovieSets = 2;
constexpr int kSeconds = 6;
constexpr int kFramesPerSecond = 10;
// 6 * 10 = 60 frames, numbered 0 to 59.
constexpr int kFrames = kSeconds * kFramesPerSecond;

// One frame of a movie: a title card with the set and question, a marker that
// travels along the bar and the elapsed time, so a playing movie visibly moves.
QImage movieFrame(int set, int part, int index)
{
    QImage frame(640, 360, QImage::Format_RGB32);
    frame.fill(QColor(0x1f, 0x3f, 0x7f));
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 300, 640, 60, QColor(0x0f, 0x2f, 0x5f));
    const int track = 560;
    // Multiplies before dividing, as index / 59 alone would be 0 until the last frame. Frame 0
    // gives 0, frame 30 gives 16800 / 59 = 284 and frame 59 the full 560. Dividing by kFrames - 1
    // needs at least two frames.
    const int done = track * index / (kFrames - 1);
    p.fillRect(40, 240, track, 12, QColor(0x3f, 0x5f, 0x9f));
    p.fillRect(40, 240, done, 12, QColor(0xf0, 0xc0, 0x40));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPoint(40 + done, 246), 14, 14);
    // Text needs a GUI application for its fonts; without one the frame keeps only the moving marker.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The marker was drawn with the pen switched off, and text is drawn with the pen.
        p.setPen(Qt::white);
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPixelSize(36);
        p.setFont(font);
        p.drawText(QRect(0, 100, 640, 60), Qt::AlignCenter,
                   QStringLiteral("第%1套 第%2题 解题演示").arg(set).arg(part));
        font.setPixelSize(20);
        p.setFont(font);
        // Whole tenths of a second avoid floating point: frame 37 gives 37, shown as 3.7, and the
        // last frame shows 5.9.
        const int tenths = index * 10 / kFramesPerSecond;
        p.drawText(QRect(0, 300, 640, 60), Qt::AlignCenter,
                   QStringLiteral("示例视频  %1.%2 秒").arg(tenths / 10).arg(tenths % 10));
    }
    return frame;
}

// Runs one pipeline from numbered PNG files through VP8 to WebM and waits for it to end. Throws
// with the tool's error output if that fails.
void encode(const QString& gst, const QString& framePattern, const QString& out)
{
    // The arguments go to the program without a shell, so the exclamation marks need no quoting.
    // The frame rate stands in the caps because single PNG files carry no timing.
    const QStringList args{QStringLiteral("-q"),
                           QStringLiteral("multifilesrc"), QStringLiteral("location=") + framePattern,
                           QStringLiteral("caps=image/png,framerate=%1/1").arg(kFramesPerSecond),
                           QStringLiteral("!"), QStringLiteral("pngdec"),
                           QStringLiteral("!"), QStringLiteral("videoconvert"),
                           QStringLiteral("!"), QStringLiteral("vp8enc"), QStringLiteral("deadline=1"),
                           QStringLiteral("target-bitrate=1000000"),
                           QStringLiteral("!"), QStringLiteral("webmmux"),
                           QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + out};
    QProcess proc;
    proc.start(gst, args);
    // waitForFinished also returns false when the program could not be started, so that case
    // throws here too, as does a run of more than 60 seconds.
    if (!proc.waitForFinished(60000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0)
        throw std::runtime_error("gst-launch-1.0 could not encode " + out.toStdString() + ": "
                                 + proc.readAllStandardError().toStdString());
}

// A missing encoder only skips the movies with a message, while a frame that cannot be saved or a
// failed encoding throws and ends the step.
void installSolutionMovies(const InstallContext& ctx)
{
    const QString gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (gst.isEmpty()) {
        std::fprintf(stderr, "sample-install: gst-launch-1.0 not found (package gstreamer1.0-tools): "
                             "no sample movies\n");
        return;
    }
    // Removes all frames when the function is left, also by an exception.
    QTemporaryDir work;
    const QDir video(QDir(ctx.tarvoDir).filePath(QStringLiteral("Video")));
    QDir().mkpath(video.path());
    for (int set = 1; set <= kMovieSets; ++set) {
        for (int part = 1; part <= 3; ++part) {
            // Gives T01_01 to T02_03. The set is padded to two digits, but the zero before the
            // question is fixed text, so questions must stay below 10.
            const QString base = QStringLiteral("T%1_0%2").arg(set, 2, 10, QLatin1Char('0')).arg(part);
            const QDir frames(work.filePath(base));
            QDir().mkpath(frames.path());
            for (int i = 0; i < kFrames; ++i) {
                // Three digits with leading zeros, f000 to f059, to match the f%03d pattern given
                // to encode.
                const QString png = frames.filePath(QStringLiteral("f%1.png").arg(i, 3, 10, QLatin1Char('0')));
                if (!movieFrame(set, part, i).save(png))
                    throw std::runtime_error("cannot write " + png.toStdString());
            }
            // Runs once all frames of this movie exist, because multifilesrc stops at the first
            // number it cannot find.
            encode(gst, frames.filePath(QStringLiteral("f%03d.png")), video.filePath(base + QStringLiteral(".webm")));
        }
    }
}

}  // namespace

InstallStep solutionMoviesStep()
{
    return {"solution movies", &installSolutionMovies};
}

}  // namespace sample
