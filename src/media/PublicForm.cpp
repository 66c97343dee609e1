/*
 * Shows a column of chapters beside a box with the chosen chapter's text. The constructor builds
 * the controls and fills the column from the avi6 section of sys1.ini. A click on an item goes to
 * showChapter(), which reads one database row and loads its RTF into the box. The item index ties
 * these together: item i has the caption key numbered i + 1 and the row with TH = i + 1.
 */
#include "media/PublicForm.h"

#include "media/ItemColumn.h"
#include "media/ReadINI.h"
#include "platform/RichText.h"
#include "platform/Twips.h"
#include "state/GerneralModule.h"

#include <QLabel>
#include <QTextBrowser>

namespace media {

namespace {

const QString kSection = QStringLiteral("avi6");

ItemColumnLook chapterLook()
{
    ItemColumnLook look;
    look.firstPicture = {570, 2220, 2535, 495};
    look.firstLabel = {780, 2310, 2055, 300};
    // Item 0's label starts 90 twips below the top of its picture (2310 - 2220), later ones 105.
    // With the gap below, picture 1 starts at 2220 + 495 + 100 = 2815 and its label at 2920.
    look.labelBelowPicture = 105;
    look.gap = 100;
    look.normalText = Qt::white;
    look.pressedText = Qt::black;
    look.releasedText = Qt::white;
    // From just above the first item to the lower edge of the window's panel.
    look.area = QRect(30, 144, 200, 440);
    return look;
}

}  // namespace

PublicForm::PublicForm(MediaWindowDeps deps, QWidget* parent)
    : MediaWindow(deps, QStringLiteral("PublicForm"), QStringLiteral("Kavrin模拟软件"), {12045, 9060},
                  platform::DragVariant::TopTenth, parent)
{
    // Closing deletes the window, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    shapeAndSetBackground(QStringLiteral("res\\img\\xuexibijibei.gif"));

    auto* heading = new QLabel(QStringLiteral("章 节 知 识"), this);
    heading->setObjectName(QStringLiteral("Lab_One"));
    heading->setGeometry(platform::twipsRect(1110, 1680, 1320, 240));
    heading->setFont(mediaFont(QStringLiteral("黑体"), 12));

    m_book = new QTextBrowser(this);
    m_book->setObjectName(QStringLiteral("BookRTB"));
    m_book->setGeometry(platform::twipsRect(4050, 1380, 7710, 7320));
    m_book->setReadOnly(true);
    // A click on a link must not replace the chapter with the link's target.
    m_book->setOpenLinks(false);

    addWindowButtons(QStringLiteral("Image1"), {10560, 150, 555, 345}, QStringLiteral("Image2"),
                     {11160, 150, 540, 345}, QStringLiteral("res\\img\\pp1.bmp"),
                     QStringLiteral("res\\img\\pp2.bmp"));

    const QString sys1 = m_deps.gm.paths().path(QStringLiteral("sys1.ini"));
    IniFiles ini;
    m_items = new ItemColumn(m_deps.pictures, chapterLook(), this);
    m_items->setCaption(0, ini.ReadINI(kSection, QStringLiteral("caption1"), sys1));
    // The items must exist before the loop sets their captions; item 0 is there from the start, so
    // its caption can come earlier.
    m_items->setItemCount(chapterItemCount(ini.ReadINI(kSection, QStringLiteral("count"), sys1)));
    for (int i = 1; i < m_items->count(); ++i)
        m_items->setCaption(i, ini.ReadINI(kSection, QStringLiteral("caption%1").arg(i + 1), sys1));
    connect(m_items, &ItemColumn::itemClicked, this, &PublicForm::showChapter);

    // Opens on the first chapter; this needs m_book to be built already.
    showChapter(0);
}

void PublicForm::showChapter(int index)
{
    m_book->setVisible(true);
    QString text;
    if (m_deps.gm.DbConnection) {
        const auto rows =
            m_deps.gm.DbConnection->query(QStringLiteral("SELECT TM2 FROM TWO_GJ WHERE TH = ?"), {index + 1});
        // A failed query counts as a missing row, and without a connection the text stays empty as
        // well, so the previous chapter never remains on view.
        if (rows && !rows->empty())
            text = rows->front().text(QStringLiteral("TM2"));
    }
    // No row, or an empty one: an empty box.
    m_book->clear();
    if (!text.isEmpty())
        platform::readRtf(text, *m_book->document());
    // Brings the view back to the top of the newly loaded text.
    m_book->moveCursor(QTextCursor::Start);
}

}  // namespace media
