#pragma once

#include <QString>

namespace written {

// The paper's 90 minutes on the program-wide RemainSeconds: the window's
// one-second timer calls tick(), which says when the time is up.
class PaperCountdown {
public:
    static constexpr qint32 kStartSeconds = 5400;

    explicit PaperCountdown(qint32& remainSeconds) : m_remainSeconds(remainSeconds) {}

    void start() { m_remainSeconds = kStartSeconds; }
    // One second less; true when that reached 0.
    bool tick();
    // What timeleft shows: "剩余时间：" before the first tick, then "剩余时间 89:59".
    QString text() const { return m_text; }

private:
    qint32& m_remainSeconds;
    QString m_text = QStringLiteral("剩余时间：");
};

}  // namespace written
