#include "WrittenFixture.h"
#include "simulator/SubjectProfile.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>

TEST(QyvPenForm, RulesTextByCode)
{
    WrittenFixture fx;
    for (const char* code : {"CC", "WL", "VB", "SJ"}) {
        fx.gm->SubjectCode = QString::fromLatin1(code);
        simulator::QyvPenForm pen(fx.services());
        EXPECT_EQ(pen.topicText()->toPlainText(),
                  simulator::findSubjectProfile(fx.gm->SubjectCode)->writtenRules);
        EXPECT_TRUE(pen.topicText()->isVisibleTo(&pen));
        EXPECT_EQ(pen.labelLevel()->text(), fx.gm->SubjectTitle);
        EXPECT_EQ(fx.gm->RebuildSheets, 1);
    }
    fx.gm->SubjectCode = QStringLiteral("CC");
    simulator::QyvPenForm cc(fx.services());
    EXPECT_TRUE(cc.topicText()->toPlainText().contains(QStringLiteral("选择题共40题")));
    EXPECT_TRUE(cc.topicText()->toPlainText().contains(QStringLiteral("90分钟")));
}

// The subject's title in the highlighted-text colour (white by default), not
// in the selection colour.
TEST(QyvPenForm, TheTitleIsDrawnInTheHighlightedTextColour)
{
    WrittenFixture fx;
    auto* pen = fx.startTest();
    const QPalette system = QApplication::palette();
    ASSERT_EQ(system.color(QPalette::HighlightedText), QColor(Qt::white));
    QLabel* title = pen->labelLevel();
    EXPECT_EQ(title->palette().color(title->foregroundRole()), QColor(Qt::white));
    const QSet<QRgb> drawn = drawnColours(pen, title->geometry());
    EXPECT_TRUE(showsText(drawn, QColor(Qt::white).rgb()));
    EXPECT_FALSE(drawn.contains(system.color(QPalette::Highlight).rgb()));
}

TEST(QyvPenForm, ReturnAndCloseOverPaperAndForceClose)
{
    WrittenFixture fx;
    auto* pen = fx.startTest();
    // A paper under test: only the refusal.
    pen->OffPicture_Click();
    ASSERT_EQ(fx.dialogs.messages.size(), 1u);
    EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("你未交卷，请交卷后返回软件主界面"));
    EXPECT_EQ(fx.dialogs.messages[0].caption, QStringLiteral("Quillex"));
    EXPECT_EQ(fx.dialogs.messages[0].icon, platform::MsgIcon::None);
    EXPECT_TRUE(pen->isVisible());

    // Alt+F4 while ForceClose is 0 only hides; the bar stays.
    EXPECT_FALSE(pen->close());
    EXPECT_FALSE(pen->isVisible());
    EXPECT_TRUE(fx.loaded("QyvPenForm"));
    EXPECT_TRUE(fx.loaded("QyvTipForm"));
    // As after the sheets' close, the bar's switch offers to show the home again.
    auto* bar = fx.windows.loaded(QStringLiteral("QyvTipForm"));
    EXPECT_EQ(bar->findChild<QLabel*>(QStringLiteral("LabelM"))->text(), QStringLiteral("H"));
    EXPECT_EQ(bar->findChild<QLabel*>(QStringLiteral("ShowPicture"))->text(), QStringLiteral("显示窗体"));

    // No paper: the return button hides the home and shows the start form.
    fx.gm->FixedPaperChosen = 0;
    fx.windows.show(QStringLiteral("QyvPenForm"));
    fx.log.clear();
    pen->OffPicture_Click();
    EXPECT_FALSE(pen->isVisible());
    EXPECT_TRUE(fx.log.contains(QStringLiteral("show QyvMain")));
    EXPECT_TRUE(fx.loaded("QyvPenForm"));
    EXPECT_TRUE(fx.loaded("QyvTipForm"));

    // With ForceClose set the close unloads the home and with it the bar.
    fx.gm->ForceClose = -1;
    EXPECT_TRUE(pen->close());
    WrittenFixture::settle();
    EXPECT_FALSE(fx.loaded("QyvPenForm"));
    EXPECT_FALSE(fx.loaded("QyvTipForm"));
    EXPECT_EQ(fx.gm->ForceClose, 0);
}

TEST(QyvPenForm, SheetButtonsSetTheWrittenPage)
{
    WrittenFixture fx;
    auto* pen = fx.startTest();
    pen->ChoiceCmd_Click();
    EXPECT_EQ(fx.gm->WrittenPage, 0);
    EXPECT_FALSE(pen->isVisible());
    EXPECT_TRUE(fx.ch()->isVisible());
    fx.ch()->GoBack_Click();
    EXPECT_EQ(fx.gm->WrittenPage, 2);
    EXPECT_TRUE(pen->isVisible());
    pen->ComplCmd_Click();
    EXPECT_EQ(fx.gm->WrittenPage, 1);
    EXPECT_TRUE(fx.cm()->isVisible());
    EXPECT_EQ(pen->findChild<QWidget*>(QStringLiteral("ChoiceCmd"))->cursor().shape(), Qt::BitmapCursor);
}
