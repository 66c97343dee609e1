#pragma once

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

// Where a window's labels do not show their whole text with the fonts the
// machine has: the ink of the text, wrapped to the label's width where the
// label wraps, reaches past the label or a box around it, or a visible
// control stacked above the label lies over it. Each cut reads
// "<label>: <text> <what cuts it>".
namespace textcuts {

// The rectangle that the ink of the label's text takes, in the label's
// coordinates: the text drawn as the label draws it, but unclipped, and the
// pixels it covers by half or more. The faces' line boxes are no guide here:
// the CJK faces leave much of their line height blank.
inline QRect textInk(const QLabel& label)
{
    const int m = label.margin();
    const QRect box = label.contentsRect().adjusted(m, m, -m, -m);
    const bool rich = label.textFormat() == Qt::RichText
                      || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    const int pad = std::max(label.width(), label.height()) + QFontMetrics(label.font()).horizontalAdvance(label.text());
    QImage canvas(label.size() + QSize(2 * pad, 2 * pad), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.translate(pad, pad);
        painter.setFont(label.font());
        painter.setPen(Qt::black);
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(label.font());
            doc.setDocumentMargin(0);
            doc.setHtml(label.text());
            if (label.wordWrap())
                doc.setTextWidth(box.width());
            const QRect at =
                QStyle::alignedRect(label.layoutDirection(), label.alignment(), doc.size().toSize(), box);
            painter.translate(at.topLeft());
            doc.drawContents(&painter);
        } else {
            const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
            painter.drawText(box, flags, label.text());
        }
    }
    QRect ink;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            if (qAlpha(line[x]) >= 128)
                ink |= QRect(x - pad, y - pad, 1, 1);
        }
    }
    return ink;
}

// The widgets stacked above `w` among the children of its parent.
inline QList<QWidget*> stackedAbove(const QWidget& w)
{
    QList<QWidget*> above;
    const QWidget* parent = w.parentWidget();
    if (!parent)
        return above;
    bool past = false;
    for (QObject* o : parent->children()) {
        if (o == &w) {
            past = true;
            continue;
        }
        auto* sibling = qobject_cast<QWidget*>(o);
        if (past && sibling && !sibling->isWindow() && sibling->isVisibleTo(parent))
            above << sibling;
    }
    return above;
}

inline QString describe(const QWidget& w)
{
    return w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
}

inline QStringList cutsOf(const QLabel& label, const QWidget& window)
{
    QStringList cuts;
    if (label.text().isEmpty() || !label.isVisibleTo(&window))
        return cuts;
    const QString head = describe(label) + QStringLiteral(": ") + label.text() + u' ';
    const QRect text = textInk(label);
    if (!label.rect().contains(text))
        cuts << head + QStringLiteral("reaches %1,%2 to %3,%4 in its %5x%6")
                           .arg(text.left())
                           .arg(text.top())
                           .arg(text.right())
                           .arg(text.bottom())
                           .arg(label.width())
                           .arg(label.height());
    // A label inside a scrolling view is cut only where the view shows it.
    for (const QWidget* w = &label; w && w != &window; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (!parent || qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()))
            break;
        const QRect inParent = QRect(label.mapTo(parent, text.topLeft()), text.size());
        if (!parent->rect().contains(inParent))
            cuts << head + QStringLiteral("runs past the edge of ") + describe(*parent);
        for (const QWidget* over : stackedAbove(*w)) {
            QRect covers = over->geometry();
            // A label without a background of its own hides only its ink.
            const auto* overLabel = qobject_cast<const QLabel*>(over);
            if (overLabel && !overLabel->autoFillBackground() && overLabel->pixmap().isNull())
                covers = textInk(*overLabel).translated(over->pos()) & covers;
            if (covers.intersects(inParent))
                cuts << head + QStringLiteral("is covered by ") + describe(*over);
        }
    }
    return cuts;
}

// Every cut text of the labels of `window`.
inline QStringList cutTexts(const QWidget& window)
{
    QStringList cuts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        cuts << cutsOf(*label, window);
    return cuts;
}

}  // namespace textcuts
