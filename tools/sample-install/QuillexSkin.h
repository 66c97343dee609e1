#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QSize>
#include <QString>

// The look of Quillex's own windows (start form, evaluation window, written
// test): a light page under a blue caption band with a gold rule.
namespace sample::quillexskin {

inline const QColor kNavy(0x0b, 0x2a, 0x5c);
inline const QColor kBlue(0x1c, 0x4f, 0xa3);
inline const QColor kGold(0xf5, 0xc4, 0x3a);

constexpr int kBannerHeight = 40;

// The caption band's vertical gradient as seen from a picture whose top
// stands `offset` pixels below the band's top, so a button drawn on the band
// matches it at any place.
QLinearGradient bannerGradient(int offset);

// A window face: the page, the caption band with the title and its gold rule.
QImage windowPage(QSize size, const QString& title);

}  // namespace sample::quillexskin
