#pragma once

#include <QString>

namespace platform {

// The time left as the exam bars show it: minutes, ":" and seconds, each at
// least two digits (89:59, 119:59, 09:05, 00:00). Time past the end shows as
// none left.
QString countdownText(qint32 seconds);

// Counts a message box as open for as long as it is on screen, so that a bar
// whose timer keeps running in the box's own event loop holds back what the
// box's answer decides.
class BoxGuard {
public:
    explicit BoxGuard(int& counter) : m_counter(counter) { ++m_counter; }
    ~BoxGuard() { --m_counter; }
    BoxGuard(const BoxGuard&) = delete;
    BoxGuard& operator=(const BoxGuard&) = delete;

private:
    int& m_counter;
};

}  // namespace platform
