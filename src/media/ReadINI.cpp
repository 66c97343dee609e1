#include "media/ReadINI.h"

#include "platform/NumberText.h"
#include "platform/ProfileIni.h"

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

QString ReadINI(const QString& AppName, const QString& KeyName, const QString& FileName)
{
    return platform::ProfileIni::fromFile(FileName).value(AppName, KeyName, QString(), kBufferBytes);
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
