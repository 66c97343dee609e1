/*
 * Creates movie players through a function resolved from a shared library, and falls back to a
 * player that does nothing when the function cannot be resolved. Callers use the same interface in
 * both cases; the fallback answers false to canPlay().
 */
#include "media/MovieModule.h"

#include <QWidget>

#include <cstdio>

namespace media {

namespace {

// A player without the module: its view shows nothing and nothing plays.
class DarkMoviePlayer final : public MoviePlayer {
public:
    explicit DarkMoviePlayer(QWidget* parent) : m_view(new QWidget(parent))
    {
        // A child widget does not fill itself with its palette's Window colour by default, so the
        // black needs this.
        m_view->setAutoFillBackground(true);
        QPalette palette = m_view->palette();
        palette.setColor(QPalette::Window, Qt::black);
        m_view->setPalette(palette);
    }
    QWidget* view() override { return m_view; }
    void play(const QString&) override {}
    void load(const QString&) override {}
    void play() override {}
    void pause() override {}
    void stop() override {}
    // 1 is MoviePlayer::Stopped, so the full-screen button of JKWQPic leaves this player alone.
    int playState() const override { return 1; }
    void setLoop(bool) override {}
    void setVolume(int) override {}
    void setFullScreen(bool) override {}
    // Nothing can play without the module: the demo list stays silent.
    bool canPlay() const override { return false; }

private:
    QWidget* m_view = nullptr;
};

}  // namespace

ModuleMoviePlayerFactory::ModuleMoviePlayerFactory(const QString& modulePath) : m_module(modulePath) {}

MoviePlayer* ModuleMoviePlayerFactory::create(QWidget* parent)
{
    if (!m_tried) {
        // Set before the attempt, so a failed load is neither retried nor reported again.
        m_tried = true;
        // Nothing checks the type of a C symbol: Entry must match the signature of
        // kavrinCreateMoviePlayer.
        m_entry = reinterpret_cast<Entry>(m_module.resolve(kMovieModuleEntry));
        if (!m_entry) {
            m_error = m_module.errorString();
            std::fprintf(stderr, "movies cannot play: %s\n", qUtf8Printable(m_error));
        }
    }
    if (m_entry)
        return m_entry(parent);
    return new DarkMoviePlayer(parent);
}

}  // namespace media
