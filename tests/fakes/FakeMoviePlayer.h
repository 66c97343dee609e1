#pragma once

#include "media/MoviePlayer.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

namespace fakes {

// A player that plays nothing and records every call in order: "play <file>",
// "load <file>", "play", "pause", "stop", "loop on", "volume 30",
// "fullscreen on". It keeps the state a real player would be in; a test sets
// `state` to stand for a file that ended.
class FakeMoviePlayer final : public media::MoviePlayer {
public:
    FakeMoviePlayer(QWidget* parent, QStringList& sharedLog, const bool& available)
        : m_view(new QWidget(parent)), m_sharedLog(sharedLog), m_available(available)
    {
    }

    QStringList calls;
    QString file;
    int state = Stopped;
    bool loop = false;
    int volume = 50;
    bool fullScreen = false;

    QWidget* view() override { return m_view; }
    QString name() const { return m_view ? m_view->objectName() : QString(); }

    void play(const QString& f) override
    {
        record(QStringLiteral("play ") + f);
        file = f;
        state = f.isEmpty() ? Stopped : Playing;
    }
    void load(const QString& f) override
    {
        record(QStringLiteral("load ") + f);
        file = f;
        state = Stopped;
    }
    void play() override
    {
        record(QStringLiteral("play"));
        if (!file.isEmpty())
            state = Playing;
    }
    void pause() override
    {
        record(QStringLiteral("pause"));
        if (state == Playing)
            state = Paused;
    }
    void stop() override
    {
        record(QStringLiteral("stop"));
        state = Stopped;
    }
    int playState() const override { return state; }
    void setLoop(bool on) override
    {
        record(on ? QStringLiteral("loop on") : QStringLiteral("loop off"));
        loop = on;
    }
    void setVolume(int v) override
    {
        record(QStringLiteral("volume ") + QString::number(v));
        volume = v;
    }
    void setFullScreen(bool on) override
    {
        record(on ? QStringLiteral("fullscreen on") : QStringLiteral("fullscreen off"));
        fullScreen = on;
    }
    bool canPlay() const override { return m_available; }

private:
    void record(const QString& call)
    {
        calls << call;
        m_sharedLog << call;
    }

    QPointer<QWidget> m_view;
    QStringList& m_sharedLog;
    const bool& m_available;
};

// Makes fake players and keeps them for the test to inspect; `log` holds the
// calls of all of them in order, `available` answers canPlay.
class FakeMoviePlayers final : public media::MoviePlayerFactory {
public:
    QStringList log;
    bool available = true;
    std::vector<std::unique_ptr<FakeMoviePlayer>> players;

    media::MoviePlayer* create(QWidget* parent) override
    {
        players.push_back(std::make_unique<FakeMoviePlayer>(parent, log, available));
        return players.back().get();
    }
    // The last player whose view carries that objectName, or nullptr.
    FakeMoviePlayer* named(const QString& name) const
    {
        for (auto it = players.rbegin(); it != players.rend(); ++it) {
            if ((*it)->name() == name)
                return it->get();
        }
        return nullptr;
    }
};

}  // namespace fakes
