#include "media/ReadINI.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>

namespace media {

namespace {

constexpr int kBufferBytes = 255;
// Beyond any list a window could show; keeps a wild count from building controls without end.
constexpr double kMostItems = 10000;

int itemsAfterFirst(double more)
{
    const double rounded = std::nearbyint(more);  // halves to the even neighbour
    if (!(rounded > 0))
        return 0;
    return int(std::min(rounded, kMostItems));
}

}  // namespace

QString IniFiles::ReadINI(const QString& AppName, const QString& KeyName, const QString& FileName)
{
    auto file = m_files.find(FileName);
    if (file == m_files.end())
        file = m_files.emplace(FileName, platform::ProfileIni::fromFile(FileName)).first;
    return file->second.value(AppName, KeyName, QString(), kBufferBytes);
}

int demoCount(const QString& countValue)
{
    return int(std::clamp(std::nearbyint(platform::readNumber(countValue)), -kMostItems, kMostItems));
}

int demoItemCount(const QString& countValue)
{
    return 1 + itemsAfterFirst(double(demoCount(countValue)) - 1);
}

int chapterItemCount(const QString& countValue)
{
    return 1 + itemsAfterFirst(platform::readNumber(countValue) - 1);
}

}  // namespace media
