#pragma once

#include "SampleInstall.h"

#include <QByteArray>
#include <QDir>
#include <QImageReader>
#include <QSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace sampletest {

// The Tarvo and Quillex program folders in `dir`, both made, over the
// repository's content.
inline sample::InstallContext stagingContext(const QTemporaryDir& dir)
{
    const sample::InstallContext ctx{QStringLiteral(KAVRIN_CONTENT_DIR),
                                     dir.filePath(QStringLiteral("Tarvo")),
                                     dir.filePath(QStringLiteral("Quillex"))};
    QDir().mkpath(ctx.tarvoDir);
    QDir().mkpath(ctx.quillexDir);
    return ctx;
}

struct PictureSize {
    const char* name;  // UTF-8, below the folder checked
    QSize size;
};

// Each picture below `folder` reads with its size and, when `format` is
// given, in that format.
inline void expectPictures(const QString& folder, const std::vector<PictureSize>& pictures,
                           const QByteArray& format = {})
{
    for (const PictureSize& p : pictures) {
        SCOPED_TRACE(p.name);
        QImageReader reader(QDir(folder).filePath(QString::fromUtf8(p.name)));
        if (!format.isEmpty()) {
            EXPECT_EQ(reader.format(), format);
        }
        EXPECT_EQ(reader.size(), p.size);
    }
}

}  // namespace sampletest
