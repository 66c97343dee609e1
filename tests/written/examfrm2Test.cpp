/*
 * Tests the set picker window through simulated button clicks, then checks what it leaves in the
 * shared module, the stored settings and the other loaded windows. A fixture writes the per-tier
 * set counts to disk and registers the window's factory, so each test picks its counts before the
 * window is loaded. Tests that close the window flush first and look at its pointer and the
 * results afterwards.
 */
#include "written/examfrm2.h"

#include "../onmachine/PracticeWindowFixture.h"
#include "fakes/FakeSkinPictures.h"
#include "platform/PictureButton.h"
#include "state/DataFiles.h"

#include <QComboBox>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The count file has to exist before picker() loads the window, so the constructor writes it. A
// test passes its own countField to change the tier sizes; the default 9, 8, 13 gives sets 1-9,
// 10-17 and 18-30.
struct PickerFixture : PracticeFixture {
    fakes::FakeSkinPictures pictures;

    explicit PickerFixture(QByteArray countField = state::datafiles::makeTierCountField(9, 8, 13))
    {
        QDir().mkpath(QDir(programDir()).filePath(QStringLiteral("data")));
        QFile f(QDir(programDir()).filePath(QStringLiteral("data/GenerCodeOper.dat")));
        f.open(QIODevice::WriteOnly);
        f.write(state::datafiles::makePaperCountFile(countField));
        f.close();
        // The lambda keeps this and hands out references to members, so a fixture must stay where
        // it was built and not be copied.
        windows.factories[QStringLiteral("examfrm2")] = [this] {
            return new written::examfrm2(*module, windows, pictures);
        };
        // Non-zero starting modes make a later reset to 0 visible.
        module->KeepFilesMode = 3;
        module->ExamMode = 1;
    }
    written::examfrm2* picker()
    {
        // The cast is unchecked and relies on the factory registered under the same name.
        return static_cast<written::examfrm2*>(windows.load(QStringLiteral("examfrm2")));
    }
    QComboBox* list(QWidget* w, const char* name)
    {
        // Matches both object name and type; findChild gives null when either differs, and callers
        // dereference the result directly.
        return w->findChild<QComboBox*>(QString::fromLatin1(name));
    }
    void press(QWidget* w, const char* name)
    {
        QTest::mouseClick(w->findChild<platform::PictureButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    QString storedOperTopic() const
    {
        return userSettings.getSetting(QStringLiteral("Startup"), QStringLiteral("OperTopicID"), QString());
    }
};

QStringList entries(QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Both ends are included; from greater than to yields an empty list.
QStringList range(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

}  // namespace

TEST(examfrm2, ListsHoldTheTiersAndOnlyTheBasicOneIsEnabled)
{
    PickerFixture fx;
    auto* w = fx.picker();
    EXPECT_EQ(entries(fx.list(w, "jichucom")), range(1, 9));
    EXPECT_EQ(entries(fx.list(w, "dabiaocom")), range(10, 17));
    EXPECT_EQ(entries(fx.list(w, "youxiucom")), range(18, 30));
    EXPECT_TRUE(fx.list(w, "jichucom")->isEnabled());
    EXPECT_FALSE(fx.list(w, "dabiaocom")->isEnabled());
    EXPECT_EQ(w->selectedTier(), 0);
}

TEST(examfrm2, OkOpensTheChosenSetOfTheSelectedTier)
{
    const struct {
        const char* name;
        const char* panel;
        // Zero-based index into the standard list, which starts at set 10: entry 2 is set 12. The
        // last row picks entry 4 (set 14) but then switches to basic, so the untouched basic list
        // decides and set 1 opens.
        int standardEntry;
        qint32 set;
    } rows[] = {{"standard entry 12", "dabiao", 2, 12},
                {"excellent first entry", "youxiu", 0, 18},
                {"standard chosen, then basic", "jichu", 4, 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A new fixture per row keeps one row's module values and windows out of the next.
        PickerFixture fx;
        // Shown beforehand so that there is a window whose hiding can be checked.
        fx.windows.show(QStringLiteral("FunctionForm"));
        // QPointer turns null when the window is destroyed, which a raw pointer could not show.
        QPointer<QWidget> w = fx.picker();
        fx.press(w, "dabiao");
        fx.list(w, "dabiaocom")->setCurrentIndex(r.standardEntry);
        fx.press(w, r.panel);
        fx.press(w, "queding");
        fx.flush();
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(fx.module->TopicID, r.set);
        EXPECT_EQ(fx.module->ExamMode, 0);
        EXPECT_EQ(fx.module->KeepFilesMode, 0);
        EXPECT_EQ(fx.storedOperTopic(), QStringLiteral("T") + QString::number(r.set));
        ASSERT_TRUE(fx.windows.loaded(QStringLiteral("FunctionForm")));
        EXPECT_TRUE(fx.windows.loaded(QStringLiteral("FunctionForm"))->isHidden());
        EXPECT_TRUE(fx.windows.loaded(QStringLiteral("ExerOperSubjectForm")));
        EXPECT_TRUE(fx.windows.loaded(QStringLiteral("TipForm")));
    }
}

TEST(examfrm2, EmptyTierIsRefused)
{
    // A count of 0 leaves the standard tier with no set to choose.
    PickerFixture fx(state::datafiles::makeTierCountField(9, 0, 13));
    QPointer<QWidget> w = fx.picker();
    fx.press(w, "dabiao");
    fx.press(w, "queding");
    fx.flush();
    ASSERT_FALSE(w.isNull());
    // Must be an ASSERT, since messages[0] is read next.
    ASSERT_EQ(fx.dialogs.messages.size(), 1u);
    EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("请选择，题目套号！"));
    EXPECT_EQ(fx.dialogs.messages[0].caption, QStringLiteral("拒绝"));
    EXPECT_EQ(fx.dialogs.messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(fx.module->TopicID, 5);
    // ExamMode drops from 1 to 0 even on this refused path, while KeepFilesMode keeps its 3.
    EXPECT_EQ(fx.module->ExamMode, 0);
    EXPECT_EQ(fx.module->KeepFilesMode, 3);
    EXPECT_FALSE(fx.windows.loaded(QStringLiteral("ExerOperSubjectForm")));
}

TEST(examfrm2, ReopeningStartsOnTheBasicTier)
{
    PickerFixture fx;
    QPointer<written::examfrm2> w = fx.picker();
    fx.press(w, "youxiu");
    EXPECT_EQ(w->selectedTier(), 2);
    fx.press(w, "quxiao");
    fx.flush();
    ASSERT_TRUE(w.isNull());
    // The first window is gone by now, so this load builds another, and tier 2 must not carry
    // over.
    w = fx.picker();
    EXPECT_EQ(w->selectedTier(), 0);
    EXPECT_TRUE(fx.list(w, "jichucom")->isEnabled());
    EXPECT_FALSE(fx.list(w, "youxiucom")->isEnabled());
    EXPECT_EQ(fx.list(w, "youxiucom")->currentIndex(), 0);
}

TEST(examfrm2, BackChangesNothing)
{
    PickerFixture fx;
    QPointer<QWidget> w = fx.picker();
    fx.press(w, "quxiao");
    fx.flush();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(fx.module->TopicID, 5);
    EXPECT_EQ(fx.module->KeepFilesMode, 3);
    EXPECT_TRUE(fx.storedOperTopic().isEmpty());
    // Passes when the form is not loaded, or loaded and not hidden; the && also keeps isHidden()
    // from being called on null.
    EXPECT_FALSE(fx.windows.loaded(QStringLiteral("FunctionForm"))
                 && fx.windows.loaded(QStringLiteral("FunctionForm"))->isHidden());
}
