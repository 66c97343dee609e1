/*
 * Takes one second off the shared counter and rebuilds the displayed text from the new value.
 */
#include "written/PaperCountdown.h"

#include "onmachine/ExamBarModel.h"

namespace written {

bool PaperCountdown::tick()
{
    --m_remainSeconds;
    m_text = QStringLiteral("剩余时间 ") + onmachine::ExamBarModel::timeText(m_remainSeconds);
    return m_remainSeconds <= 0;
}

}  // namespace written
