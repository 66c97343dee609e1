// The error book's and the answer replay's guarded boxes under an X server.
#include "../state/PenTables.h"
#include "../written/PaperModule.h"
#include "PaperFiles.h"
#include "errorbook/ErrorViewForm.h"
#include "errorbook/ErrorWorkForm.h"
#include "errorbook/ResultRecordForm.h"
#include "errorbook/erranswer.h"
#include "fakes/CopyRoutes.h"
#include "fakes/FakeDialogs.h"
#include "fakes/FakeSkinPictures.h"
#include "fakes/FakeWindows.h"
#include "platform/PictureButton.h"
#include "platform/UserSettings.h"
#include "state/ErrorBookStore.h"
#include "state/GerneralModule.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// With another program holding the clipboard and the selection (see
// CMakeLists.txt), no route takes a question, an answer or a graded paper out.
TEST(ErrorBookCopyGuard, NoCopyRouteTakesTheTextToAnotherProgram)
{
    // Checked before any fixture is built: on a platform where the clipboard isn't shared between
    // programs, the routes below would show nothing about another program.
    if (!fakes::ClipboardHolder::available())
        GTEST_SKIP() << "only an X server shares the clipboard between programs";
    QTemporaryDir tmp;
    fakes::FakeDialogs dialogs;
    platform::UserSettings userSettings{tmp.filePath(QStringLiteral("home/Vizur.ini"))};
    // Declared after tmp, dialogs and userSettings, so it is destroyed before them; keep this
    // order, since the module is built from all three.
    std::unique_ptr<state::GerneralModule> module = paperModule(tmp, dialogs, userSettings);
    fakes::FakeSkinPictures pictures;
    FakeWindows windows;
    platform::Database& db = *module->DbConnection;
    pentables::paper(db, 3, 10, {1, 3});
    ASSERT_TRUE(
        db.exec(QStringLiteral("CREATE TABLE TWO_C_ERROR (TH INTEGER, TY INTEGER, XH INTEGER, POINT TEXT)"))
            .ok());
    const QString point = QStringLiteral("指针");
    // One choice row (TY 1, question 2) and one fill-in row (TY 2, question 11) of paper 3. Both
    // carry the point that becomes CurrentPoint, so the forms opened later have entries of each
    // kind to list.
    ASSERT_TRUE(state::ErrorBookStore(db).file({{3, 1, 2, point}, {3, 2, 11, point}}).ok());
    module->CurrentPoint = point;
    const errorbook::ErrorBookDeps deps{*module, windows, pictures};
    // deps is captured by value, so each factory keeps its own copy. The keys must equal the names
    // that show, loaded and unload use below.
    windows.factories[QStringLiteral("ErrorViewForm")] = [deps] {
        return new errorbook::ErrorViewForm(deps);
    };
    windows.factories[QStringLiteral("ErrorWorkForm")] = [deps] {
        return new errorbook::ErrorWorkForm(deps);
    };
    windows.factories[QStringLiteral("erranswer")] = [deps] { return new errorbook::erranswer(deps); };
    const platform::AppPaths& paths = module->paths();
    writePaperFile(paths.path(QStringLiteral("save")), QStringLiteral("100_sav.dat"),
                   paperBytes(QStringLiteral("87"), QStringLiteral("2026/3/7 9:05:02"),
                              QStringLiteral("（1）选择题一\n考生答案:  A\n正确答案:  B\n")));
    windows.factories[QStringLiteral("ResultRecordForm")] = [&] {
        return new errorbook::ResultRecordForm({*module, paths, dialogs, pictures, windows});
    };

    // Gives null when the window isn't loaded or has no text box of that name, whereas click
    // dereferences both and needs the window loaded with its button.
    const auto box = [&windows](const char* window, const char* name) -> QTextEdit* {
        QWidget* w = windows.loaded(QString::fromLatin1(window));
        return w ? w->findChild<QTextEdit*>(QString::fromLatin1(name)) : nullptr;
    };
    const auto click = [&windows](const char* window, const char* button) {
        QTest::mouseClick(windows.loaded(QString::fromLatin1(window))
                              ->findChild<platform::PictureButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    };
    // The routes depend on their order, as each lambda starts from the windows the one before it
    // left open.
    fakes::expectNoCopyRoute({
        {"ErrorViewForm.tm",
         [&] {
             windows.show(QStringLiteral("ErrorViewForm"));
             return box("ErrorViewForm", "tm");
         }},
        {"erranswer.DA (viewer)",
         [&] {
             // Needs ErrorViewForm still loaded from the first route, because the answer window is
             // opened through that form's own button.
             click("ErrorViewForm", "DAJX");
             return box("erranswer", "DA");
         }},
        {"ErrorWorkForm.tm",
         [&] {
             // The viewer's answer window is unloaded first, so it is no longer open when the redo
             // form comes up.
             windows.unload(QStringLiteral("erranswer"));
             windows.show(QStringLiteral("ErrorWorkForm"));
             return box("ErrorWorkForm", "tm");
         }},
        {"ResultRecordForm.RecordRichText",
         [&] {
             windows.show(QStringLiteral("ResultRecordForm"));
             // The record written to the save folder above is asked for with this button, and the
             // box is fetched only after the click.
             click("ResultRecordForm", "ShowResultCommand");
             return box("ResultRecordForm", "RecordRichText");
         }},
    });
}

}  // namespace
