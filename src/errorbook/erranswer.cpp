/*
 * Builds a frameless window that shows answer text in one reading box. The constructor does nearly
 * everything: it lays out the controls, then reads the current point's entries from the error book
 * store and puts their text in the box. A failed read goes to reportStoreError and sets no text.
 * Later, text() hands back what the box holds, and the buttons minimise or unload the window.
 */
#include "errorbook/erranswer.h"

#include "errorbook/PointEntries.h"
#include "platform/GuardedRichTextBox.h"
#include "platform/PictureButton.h"
#include "platform/ReadingBox.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"
#include "platform/WindowNavigator.h"
#include "state/ErrorBookStore.h"
#include "state/GerneralModule.h"

#include <QLabel>
#include <QPainter>

namespace errorbook {

erranswer::erranswer(ErrorBookDeps deps, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_deps(deps)
{
    setObjectName(QStringLiteral("erranswer"));
    setWindowTitle(QStringLiteral("Kavrin模拟软件"));
    setFont(face("宋体", 10.5));
    shapeWindow(*this, m_deps.pictures, 11985, 9000, img("背景.bmp"));
    // Loaded once and kept, because paintEvent draws it again at every repaint.
    m_background = m_deps.pictures.picture(img("答题解析(背景).gif"));
    new platform::WindowDrag(this, platform::DragVariant::Background);

    m_da = written::addReadingBox(this, QStringLiteral("DA"), QRect(360, 1140, 11310, 6945));
    m_da->setFont(face("宋体", 10.5));

    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("Picture1"));
    // The band runs from 720 to 1135 twips down, ending just above the reading box at 1140.
    band->setGeometry(platform::twipsRect(360, 720, 11055, 415));
    band->setAutoFillBackground(true);
    auto* title = new QLabel(QStringLiteral("参考答案及解析"), band);
    title->setObjectName(QStringLiteral("Label1"));
    title->setFont(face("宋体", 12));
    title->setAttribute(Qt::WA_TranslucentBackground);
    // No layout manages this label, so it must take its size from the text, after the font is set.
    title->adjustSize();
    title->move(platform::twipsToPixels(4560), platform::twipsToPixels(80));

    auto* fh = addPictureButton(m_deps.pictures, this, "FH", {10440, 8160}, img("返回1-2(笔试解析).bmp"),
                                img("返回2-2(笔试解析).bmp"));
    auto* minimise =
        addPictureButton(m_deps.pictures, this, "zuixiaohua", {11160, 195}, img("OO2.bmp"), img("OO1.bmp"));
    connect(fh, &platform::PictureButton::clicked, this,
            [this] { m_deps.windows.unload(QStringLiteral("erranswer")); });
    connect(minimise, &platform::PictureButton::clicked, this, &QWidget::showMinimized);

    const state::GerneralModule& gm = m_deps.module;
    // Without a store the box gets no text, and nothing is reported here.
    if (const auto store = errorBookStore(gm)) {
        const auto entries =
            readPointEntries(*store, gm.CurrentPoint, state::errorBookChoiceTable(gm.SubjectCode));
        if (entries)
            m_da->setPlainText(answersText(entries.value()));
        else
            reportStoreError(gm, entries.error().message);
    }
    // Must follow setPlainText, so that it acts on the final text.
    platform::showFromStart(m_da);
}

QString erranswer::text() const
{
    return m_da->toPlainText();
}

void erranswer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

}  // namespace errorbook
