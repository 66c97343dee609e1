// Short sample movies of the learning media, encoded with GStreamer at
// install time from frames drawn here: slides for the lecture series and the
// guide videos, a sketch of the development environment for the demo clips,
// and a generated tune for the background music.
#include "MediaContent.h"
#include "MediaSteps.h"
#include "SkinImages.h"
#include "platform/Paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>

namespace sample {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 360;
constexpr int kFramesPerSecond = 5;
constexpr int kSeconds = 4;
// 4 s at 5 fps make 20 frames, numbered 0 to 19. kRecipe repeats size, rate and length as plain
// text, so a change here needs a change there, or finished movies are kept as they are.
constexpr int kFrames = kFramesPerSecond * kSeconds;
// Encoders at once; each is a separate gst-launch-1.0.
constexpr int kParallel = 4;

const QColor kNavy(0x0c, 0x33, 0x63);
const QColor kBlue(0x1f, 0x66, 0xb5);
const QColor kOrange(0xf2, 0x8c, 0x1c);

using FramePainter = std::function<void(QPainter&, int frame)>;

enum class Container { WebM, Wmv };

struct Movie {
    QString out;  // real path
    Container container;
    // Called for the frames 0 to kFrames - 1 in order. It must cover the whole picture, since
    // Encoders::add reuses one image and does not clear it.
    FramePainter paint;
};

// Qt needs a QGuiApplication for fonts. Under a plain QCoreApplication the movies are still made,
// with their shapes but without text.
bool canDrawText()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void progressBar(QPainter& p, int frame)
{
    const int track = kWidth - 80;
    // Dividing by kFrames - 1 lets the last frame fill the track: frame 10 gives 400 * 10 / 19 =
    // 210 px, frame 19 gives 400.
    const int done = track * frame / (kFrames - 1);
    p.setPen(Qt::NoPen);
    p.fillRect(40, kHeight - 34, track, 6, QColor(255, 255, 255, 60));
    p.fillRect(40, kHeight - 34, done, 6, kOrange);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(40 + done, kHeight - 31), 7, 7);
    if (canDrawText()) {
        const int tenths = frame * 10 / kFramesPerSecond;
        p.setPen(QColor(255, 255, 255, 200));
        p.setFont(skinFont(12));
        p.drawText(QRect(40, kHeight - 26, track, 20), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("示例视频  %1.%2 秒").arg(tenths / 10).arg(tenths % 10));
    }
}

// A slide: a title, a subtitle, and points that appear one after another.
FramePainter slide(const QString& title, const QString& subtitle, const QStringList& points)
{
    // Captures copies, not references: the painter runs in Encoders::add, after the arguments of
    // slide are gone.
    return [=](QPainter& p, int frame) {
        QLinearGradient g(0, 0, 0, kHeight);
        g.setColorAt(0, kNavy);
        g.setColorAt(1, kBlue);
        p.fillRect(QRect(0, 0, kWidth, kHeight), g);
        p.fillRect(QRect(32, 78, 60, 4), kOrange);
        if (canDrawText()) {
            p.setPen(Qt::white);
            p.setFont(skinFont(26, true));
            p.drawText(QRect(32, 24, kWidth - 64, 44), Qt::AlignLeft | Qt::AlignVCenter, title);
            p.setFont(skinFont(14));
            p.setPen(QColor(255, 255, 255, 190));
            p.drawText(QRect(104, 68, kWidth - 136, 24), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
            // The first point shows from frame 0, the others follow at about equal intervals. With
            // three points, the second comes at frame 7 (1 + 21 / 20 = 2) and the third at frame
            // 14 (1 + 42 / 20 = 3).
            const int shown = points.isEmpty() ? 0 : 1 + frame * int(points.size()) / kFrames;
            p.setFont(skinFont(16));
            for (int i = 0; i < qMin(shown, int(points.size())); ++i) {
                // Rows are 44 px apart from y 112, so the fifth begins at 288; a sixth would begin
                // at 332, past the top of the progress bar at 326.
                const QRect row(56, 112 + i * 44, kWidth - 88, 40);
                p.setPen(Qt::NoPen);
                p.setBrush(kOrange);
                p.drawEllipse(QPointF(42, row.top() + 12), 5, 5);
                p.setPen(Qt::white);
                p.drawText(row, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, points[i]);
            }
        }
        progressBar(p, frame);
    };
}

// A sketch of the development environment: menus, a source file being typed
// and the step the clip shows.
FramePainter ideSketch(int number, const DemoSource& demo)
{
    return [=](QPainter& p, int frame) {
        p.fillRect(QRect(0, 0, kWidth, kHeight), QColor(0xd4, 0xd0, 0xc8));
        QLinearGradient title(0, 0, kWidth, 0);
        title.setColorAt(0, QColor(0x0a, 0x24, 0x6a));
        title.setColorAt(1, QColor(0xa6, 0xca, 0xf0));
        p.fillRect(QRect(0, 0, kWidth, 20), title);
        p.fillRect(QRect(120, 46, kWidth - 124, 196), Qt::white);
        p.fillRect(QRect(4, 46, 112, 196), QColor(0xf4, 0xf4, 0xf4));
        p.fillRect(QRect(4, 246, kWidth - 8, 44), Qt::white);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRect(QRect(120, 46, kWidth - 125, 195));
        p.drawRect(QRect(4, 246, kWidth - 9, 43));
        // The pointer travels towards the part of the screen the step uses.
        const QPointF from(kWidth - 60, kHeight - 90);
        // The target depends on the clip number alone, so a clip looks the same whenever it is
        // made. Clip 1 ends at (93, 102) and clip 7 at (51, 102); the height cycles through 32,
        // 102 and 172.
        const QPointF to(40 + (number * 53) % (kWidth - 120), 32 + (number % 3) * 70);
        const qreal t = qreal(frame) / (kFrames - 1);
        const QPointF at = from + (to - from) * t;
        if (canDrawText()) {
            p.setPen(Qt::white);
            p.setFont(skinFont(11, true));
            p.drawText(QRect(6, 0, kWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("Microsoft Visual C++ - [prog1.c]"));
            p.setPen(Qt::black);
            p.setFont(skinFont(11));
            p.drawText(QRect(6, 22, kWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("文件  编辑  查看  插入  工程  组建  工具  窗口  帮助"));
            p.drawText(QRect(8, 50, 106, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("工作区"));
            const QString code = QStringLiteral("#include <stdio.h>\nint main()\n{\n    int i, s = 0;\n"
                                                "    for (i = 1; i <= 10; i++)\n        s += i;\n"
                                                "    printf(\"%d\\n\", s);\n    return 0;\n}");
            // With frame + 1 the last frame shows the whole source, and frame 0 already shows a
            // twentieth of it.
            const int typed = code.size() * (frame + 1) / kFrames;
            QFont mono(QStringLiteral("Liberation Mono"));
            mono.setPixelSize(13);
            p.setFont(mono);
            p.drawText(QRect(126, 50, kWidth - 136, 190), Qt::AlignLeft | Qt::AlignTop, code.left(typed));
            p.setFont(skinFont(12));
            p.drawText(QRect(10, 249, kWidth - 20, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                       demo.point);
        }
        p.fillRect(QRect(0, kHeight - 64, kWidth, 64), kNavy);
        if (canDrawText()) {
            p.setPen(Qt::white);
            p.setFont(skinFont(15, true));
            p.drawText(QRect(16, kHeight - 62, kWidth - 32, 26), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("演示 %1：%2").arg(number).arg(demo.caption));
        }
        progressBar(p, frame);
        // The pointer is drawn last so that nothing covers it. Its outline starts at the tip,
        // which is the point `at`.
        QPainterPath arrow;
        arrow.moveTo(at);
        arrow.lineTo(at + QPointF(0, 16));
        arrow.lineTo(at + QPointF(4, 12));
        arrow.lineTo(at + QPointF(8, 19));
        arrow.lineTo(at + QPointF(10, 18));
        arrow.lineTo(at + QPointF(6, 11));
        arrow.lineTo(at + QPointF(11, 11));
        arrow.closeSubpath();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPath(arrow);
    };
}

// Gives the part of the pipeline between videoconvert and filesink. add() supplies the "!" on both
// sides, so a list starts and ends with an element, not with a link.
QStringList encoderArgs(Container container)
{
    if (container == Container::WebM)
        return {QStringLiteral("vp8enc"), QStringLiteral("deadline=1"),
                QStringLiteral("target-bitrate=600000"), QStringLiteral("!"), QStringLiteral("webmmux")};
    // The encoder's timestamps start at 1000 hours, which the ASF muxer would
    // take as they are; as running time they start at zero.
    // The encoder keeps no bit rate; a fixed quantizer keeps the text legible.
    return {QStringLiteral("avenc_wmv2"), QStringLiteral("pass=quant"), QStringLiteral("quantizer=4"),
            QStringLiteral("!"),          QStringLiteral("identity"),   QStringLiteral("single-segment=true"),
            QStringLiteral("!"),          QStringLiteral("avmux_asf")};
}

// Runs the encoders a few at a time; each reads the raw frames from a file.
class Encoders {
public:
    Encoders(QString gst, QString work) : m_gst(std::move(gst)), m_work(std::move(work)) {}
    // After finishAll nothing is left to do here. When an exception unwinds past the object, all
    // processes are killed first and waited for afterwards, so they end side by side. The wait, up
    // to 3 s each, lets them let go of their input before the caller's work folder is removed.
    ~Encoders()
    {
        for (auto& r : m_running)
            r.process->kill();
        for (auto& r : m_running)
            r.process->waitForFinished(3000);
    }

    void add(const Movie& movie)
    {
        // Waits before drawing, so the work folder holds at most kParallel raw movies at a time.
        // One takes 480 * 360 * 4 * 20 bytes, about 13.8 MB.
        while (int(m_running.size()) >= kParallel)
            finishOldest();
        const QString raw = QDir(m_work).filePath(QStringLiteral("f%1.raw").arg(m_next++));
        QFile file(raw);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write " + raw.toStdString());
        QImage frame(kWidth, kHeight, QImage::Format_RGB32);
        for (int i = 0; i < kFrames; ++i) {
            {
                // The painter has to end before the bytes of the image are read, hence the inner
                // block.
                QPainter p(&frame);
                movie.paint(p, i);
            }
            // On a little-endian machine Format_RGB32 lies in memory as B, G, R and a filler byte,
            // the bgrx named in the arguments below. Rows of 480 * 4 bytes need no padding, so a
            // frame can be written in one piece.
            file.write(reinterpret_cast<const char*>(frame.constBits()), frame.sizeInBytes());
        }
        file.close();
        QDir().mkpath(QFileInfo(movie.out).path());
        // The encoder writes beside the final name, and finishOldest renames the file once the
        // encoder has ended well. A broken run therefore leaves no half movie under the name that
        // present() looks at.
        const QString part = movie.out + QStringLiteral(".part");
        QStringList args{QStringLiteral("-q"),
                         QStringLiteral("filesrc"),
                         QStringLiteral("location=") + raw,
                         QStringLiteral("!"),
                         QStringLiteral("rawvideoparse"),
                         QStringLiteral("width=%1").arg(kWidth),
                         QStringLiteral("height=%1").arg(kHeight),
                         QStringLiteral("format=bgrx"),
                         QStringLiteral("framerate=%1/1").arg(kFramesPerSecond),
                         QStringLiteral("!"),
                         QStringLiteral("videoconvert"),
                         QStringLiteral("!")};
        args << encoderArgs(movie.container);
        args << QStringLiteral("!") << QStringLiteral("filesink") << QStringLiteral("location=") + part;
        start(args, raw, part, movie.out);
    }

    // pcm must be 16-bit little-endian mono at kSampleRate, as tunePcm makes it, since raw data
    // has no header to say so. Unlike add, this does not wait for a free place, so the tune can
    // run as one process above kParallel. The fixed raw name allows one tune per work folder at a
    // time.
    void addTune(const QString& out, const QByteArray& pcm)
    {
        const QString raw = QDir(m_work).filePath(QStringLiteral("tune.raw"));
        QFile file(raw);
        if (!file.open(QIODevice::WriteOnly) || file.write(pcm) != pcm.size())
            throw std::runtime_error("cannot write " + raw.toStdString());
        file.close();
        QDir().mkpath(QFileInfo(out).path());
        const QString part = out + QStringLiteral(".part");
        start({QStringLiteral("-q"), QStringLiteral("filesrc"), QStringLiteral("location=") + raw,
               QStringLiteral("!"), QStringLiteral("rawaudioparse"), QStringLiteral("format=pcm"),
               QStringLiteral("pcm-format=s16le"), QStringLiteral("sample-rate=%1").arg(kSampleRate),
               QStringLiteral("num-channels=1"), QStringLiteral("!"), QStringLiteral("audioconvert"),
               QStringLiteral("!"), QStringLiteral("lamemp3enc"), QStringLiteral("target=bitrate"),
               QStringLiteral("bitrate=96"), QStringLiteral("cbr=true"), QStringLiteral("!"),
               QStringLiteral("filesink"), QStringLiteral("location=") + part},
              raw, part, out);
    }

    void finishAll()
    {
        while (!m_running.empty())
            finishOldest();
    }

    static constexpr int kSampleRate = 44100;

private:
    struct Running {
        // A QProcess can be neither copied nor moved, so the entry holds it by pointer to pass
        // through the deque.
        std::unique_ptr<QProcess> process;
        QString raw;
        QString part;
        QString out;
    };

    void start(const QStringList& args, const QString& raw, const QString& part, const QString& out)
    {
        auto process = std::make_unique<QProcess>();
        // The arguments go to the program as a list with no shell between, so "!" needs no
        // quoting.
        process->start(m_gst, args);
        if (!process->waitForStarted())
            throw std::runtime_error("cannot start gst-launch-1.0");
        m_running.push_back({std::move(process), raw, part, out});
    }

    void finishOldest()
    {
        // Taken out of the queue before the wait, so a throw below does not leave the entry for
        // the destructor. r then ends the process itself, since QProcess kills a running process
        // when it is destroyed.
        Running r = std::move(m_running.front());
        m_running.pop_front();
        // Allows two minutes. waitForFinished also returns false for a process whose end Qt has
        // already handled, so nothing may run an event loop between start() and this call.
        const bool ok = r.process->waitForFinished(120000) && r.process->exitStatus() == QProcess::NormalExit
                        && r.process->exitCode() == 0;
        QFile::remove(r.raw);
        if (!ok) {
            QFile::remove(r.part);
            throw std::runtime_error("gst-launch-1.0 could not encode " + r.out.toStdString() + ": "
                                     + r.process->readAllStandardError().toStdString());
        }
        // QFile::rename does not replace an existing file, so the old movie has to go first. It
        // goes only at this point, so a failed encoding leaves it in place.
        QFile::remove(r.out);
        if (!QFile::rename(r.part, r.out))
            throw std::runtime_error("cannot write " + r.out.toStdString());
    }

    QString m_gst;
    QString m_work;
    std::deque<Running> m_running;
    // Numbers the raw files, so that movies encoded at the same time do not share one.
    int m_next = 0;
};

// A short tune for the background music: a melody over a bass, soft sine tones.
QByteArray tunePcm()
{
    // Semitones from A4 and lengths in beats; one phrase, about eight seconds.
    const struct {
        // A note n sounds at 440 * 2^(n / 12) Hz, so -9 gives about 262 Hz.
        int note;
        int beats;
    } melody[] = {{-9, 1}, {-9, 1}, {-2, 1}, {-2, 1}, {0, 1},  {0, 1},  {-2, 2},
                  {-4, 1}, {-4, 1}, {-5, 1}, {-5, 1}, {-7, 1}, {-7, 1}, {-9, 2}};
    const int bass[] = {-21, -21, -16, -16, -17, -17, -21, -21};
    // Seconds per beat. The melody has 16 beats, which makes 8 s or 352800 samples.
    constexpr double kBeat = 0.5;
    const int rate = Encoders::kSampleRate;
    int totalBeats = 0;
    for (const auto& m : melody)
        totalBeats += m.beats;
    const int total = int(totalBeats * kBeat * rate);
    std::vector<double> wave(size_t(total), 0.0);
    // Adds a tone to what the wave already holds, so melody and bass can sound together. Samples
    // past the end are dropped.
    const auto tone = [&](int start, int length, double freq, double level) {
        for (int i = 0; i < length && start + i < total; ++i) {
            const double t = double(i) / rate;
            // The rise over 20 ms avoids a click at the start. The release falls to exp(-3), about
            // 5 percent, at the end of the tone, whatever its length.
            const double attack = qMin(1.0, t / 0.02);
            const double release = std::exp(-3.0 * t / (double(length) / rate));
            const double s = std::sin(2 * M_PI * freq * t) + 0.3 * std::sin(4 * M_PI * freq * t);
            wave[size_t(start + i)] += level * attack * release * s;
        }
    };
    int at = 0;
    for (const auto& m : melody) {
        const int length = int(m.beats * kBeat * rate);
        tone(at, length, 440.0 * std::pow(2.0, m.note / 12.0), 0.35);
        at += length;
    }
    // The eight bass notes share the time equally: 352800 / 8 = 44100 samples, one second or two
    // beats each.
    const int bassLength = total / int(std::size(bass));
    for (size_t i = 0; i < std::size(bass); ++i)
        tone(int(i) * bassLength, bassLength, 440.0 * std::pow(2.0, bass[i] / 12.0), 0.2);
    QByteArray pcm;
    pcm.reserve(total * 2);
    for (double v : wave) {
        // The tones add up to at most (0.35 + 0.2) * 1.3 = 0.715, so the bound only takes effect
        // if the levels are raised.
        const qint16 s = qint16(qBound(-1.0, v, 1.0) * 20000);
        // Low byte first on any machine, to match the s16le given to the encoder.
        pcm.append(char(s & 0xff));
        pcm.append(char((s >> 8) & 0xff));
    }
    return pcm;
}

// An empty file counts as missing, so it is made again.
bool present(const QString& path)
{
    return QFileInfo(path).isFile() && QFileInfo(path).size() > 0;
}

// Movies made earlier are kept while the recipe and the content they show are
// the same; the stamp beside them says what they were made from.
constexpr const char* kRecipe =
    "media movies 2: 480x360, 5 fps, 4 s; vp8 webm; wmv2 q4 asf from running time";

// Covers the recipe and the two tables whose text the movies show; no movie shows the basics. The
// slides with fixed texts, the drawing code and the tune are not covered, so a change to them
// needs a new kRecipe to reach an existing installation. A table that cannot be opened is left
// out, but installMediaMovies has already loaded both by then.
QByteArray movieStamp(const QString& contentDir)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray(kRecipe));
    for (const char* name : {"media/lectures.txt", "media/demos.txt"}) {
        QFile f(QDir(contentDir).filePath(QLatin1String(name)));
        if (f.open(QIODevice::ReadOnly))
            hash.addData(f.readAll());
    }
    return hash.result().toHex();
}

}  // namespace

// Without the encoder program this prints a message and returns normally, so the movies are
// optional. Unusable content or a failed encoding throws std::runtime_error instead.
void installMediaMovies(const InstallContext& ctx)
{
    const QString gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (gst.isEmpty()) {
        std::fprintf(stderr, "sample-install: gst-launch-1.0 not found (package gstreamer1.0-tools): "
                             "no learning-media movies\n");
        return;
    }
    const MediaContent content = loadMediaContent(ctx.contentDir);
    const QDir dir(ctx.tarvoDir);
    std::vector<Movie> movies;
    movies.push_back({dir.filePath(QStringLiteral("flash/begin.webm")), Container::WebM,
                      slide(QStringLiteral("Lintra 视频串讲"), QStringLiteral("C语言程序设计 · 考点逐章讲解"),
                            {QStringLiteral("覆盖考试大纲的全部内容"), QStringLiteral("重点难点逐一讲透"),
                             QStringLiteral("点击左侧章节开始学习")})});
    for (const LectureSource& l : content.lectures) {
        const QString base = QFileInfo(l.file).completeBaseName();
        movies.push_back({dir.filePath(QStringLiteral("flash/") + base + QStringLiteral(".webm")),
                          Container::WebM, slide(QStringLiteral("第%1章").arg(l.zj), l.name, l.points)});
    }
    movies.push_back(
        {dir.filePath(QStringLiteral("Video/main.wmv")), Container::Wmv,
         slide(QStringLiteral("机考误区"), QStringLiteral("上机考试最容易出错的地方"),
               {QStringLiteral("文件要保存在考生文件夹中"), QStringLiteral("不要改动或删除 found 标记行"),
                QStringLiteral("交卷前编译、运行一遍")})});
    movies.push_back({dir.filePath(QStringLiteral("Video/shuoming.wmv")), Container::Wmv,
                      slide(QStringLiteral("软件说明"), QStringLiteral("本软件各个模块的使用方法"),
                            {QStringLiteral("综合训练与模拟考试"), QStringLiteral("笔试练习与错题库"),
                             QStringLiteral("学习笔记与视频专区")})});
    for (size_t i = 0; i < content.demos.size(); ++i) {
        QString clip = demoClipName(int(i) + 1);
        // replace() edits clip in place: Video\JBCZ01.wmv becomes Video/JBCZ01.wmv. File and
        // settings entry thus get their name from the same function.
        movies.push_back({dir.filePath(clip.replace(QLatin1Char('\\'), QLatin1Char('/'))), Container::Wmv,
                          ideSketch(int(i) + 1, content.demos[i])});
    }

    const QString stampFile = dir.filePath(QStringLiteral(".media-movies"));
    const QByteArray stamp = movieStamp(ctx.contentDir);
    QFile oldStamp(stampFile);
    const bool keep = oldStamp.open(QIODevice::ReadOnly) && oldStamp.readAll() == stamp;
    oldStamp.close();

    // Declared before the encoders and so destroyed after them: the processes are ended first,
    // then their input files go.
    QTemporaryDir work;
    if (!work.isValid())
        throw std::runtime_error("cannot make a working folder");
    Encoders encoders(gst, work.path());
    for (const Movie& m : movies) {
        // A matching stamp does not show that the files are still there, so missing ones are made
        // again singly.
        if (!keep || !present(m.out))
            encoders.add(m);
    }
    const QString music = dir.filePath(QStringLiteral("music/music.mp3"));
    if (!keep || !present(music))
        encoders.addTune(music, tunePcm());
    encoders.finishAll();
    // Written last: if an encoder fails, finishAll throws and the old stamp stays, so a
    // half-finished set is not recorded as made from the new content.
    if (!platform::writeWholeFile(stampFile, stamp))
        throw std::runtime_error("cannot write " + stampFile.toStdString());
}

}  // namespace sample
