#pragma once

#include "platform/SkinPictures.h"

#include <QHash>
#include <QStringList>

namespace fakes {

// Pictures without files: each path gives a plain picture of the size set for
// it (8 x 8 otherwise); every load is recorded in order.
class FakeSkinPictures final : public platform::SkinPictures {
public:
    QStringList loads;
    QHash<QString, QSize> sizes;

    QImage image(const QString& systemPath) override
    {
        loads.push_back(systemPath);
        QImage img(sizes.value(systemPath, QSize(8, 8)), QImage::Format_RGB32);
        img.fill(Qt::gray);
        return img;
    }
};

}  // namespace fakes
