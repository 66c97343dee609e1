// Every module window of Tarvo by the name the other windows know it by. A
// window of a higher layer is opened by name through the registry, so the
// layers below never link it.
#include "TarvoWindows.h"

#include "archive/CompressModule.h"
#include "errorbook/ErrorTopicForm.h"
#include "errorbook/ErrorViewForm.h"
#include "errorbook/ErrorWorkForm.h"
#include "errorbook/ResultRecordForm.h"
#include "errorbook/erranswer.h"
#include "media/MoviePath.h"
#include "media/PublicForm.h"
#include "media/ShowJKWQ.h"
#include "media/ShowNotesListForm.h"
#include "media/ShowSPZQ.h"
#include "media/StudyNoteStore.h"
#include "media/VideoForm.h"
#include "media/Videoparse.h"
#include "onmachine/ExerOperSubjectForm.h"
#include "onmachine/LoginTestForm.h"
#include "onmachine/MockEntryWindow.h"
#include "onmachine/OperScoreForm.h"
#include "onmachine/ScreenForm.h"
#include "onmachine/SetPreparation.h"
#include "onmachine/StartTest.h"
#include "onmachine/TestModule.h"
#include "onmachine/TestNotice.h"
#include "onmachine/TestOperSubjectForm.h"
#include "onmachine/TipForm.h"
#include "platform/RichText.h"
#include "platform/WindowNavigator.h"
#include "platform/WindowRegistry.h"
#include "state/GerneralModule.h"
#include "state/SubjectProfile.h"
#include "written/FindTopicForm.h"
#include "written/answerfrm.h"
#include "written/choicefrm.h"
#include "written/examfrm2.h"

#include <QTextEdit>

namespace apps {

// No window is constructed here: a lambda builds one when it is called, which can be long after
// this function has returned. For that reason the lambdas capture s and the local bundles by
// value, and a new factory should do the same. The services handed over by the caller must outlive
// the registry's use.
void registerTarvoWindows(const TarvoServices& s)
{
    platform::WindowRegistry& registry = s.registry;
    // Lets a window fill a text box from RTF through a callback. The box is dereferenced at once,
    // so it must not be null.
    const auto setRichText = [](QTextEdit* box, const QString& rtf) {
        platform::readRtf(rtf, *box->document());
    };
    // Touches the test and archive modules only when a window calls it. The exercise window and
    // the mock-test question window share it, so both prepare the folder by the same route.
    const auto prepareTestDir = [s] { return onmachine::PrepareTestDir(s.gm, s.testModule, s.compress); };
    const onmachine::MockTestDeps mockTest{s.gm, s.navigator, s.pictures, s.random};
    // Bundle for the four media windows registered last. Videoparse is given the same
    // moviePlayers, but through its own list.
    const media::MediaWindowDeps media{s.gm, s.navigator, s.pictures, s.moviePlayers};

    registry.registerWindow(QStringLiteral("TipForm"),
                            [s] { return new onmachine::TipForm(s.gm, s.navigator, s.clock); });
    // The braces fill the dependencies by position, so their order has to follow the declaration.
    // Compared with TestOperSubjectForm below, this window also takes the clock.
    registry.registerWindow(QStringLiteral("ExerOperSubjectForm"), [s, prepareTestDir, setRichText] {
        return new onmachine::ExerOperSubjectForm(
            {s.gm, s.navigator, s.launcher, s.clock, prepareTestDir, setRichText});
    });
    // Receives two functions in place of a navigator and a database reader: one shows a window by
    // name, the other fills a text box with one part of the current topic.
    registry.registerWindow(QStringLiteral("Videoparse"), [s, setRichText] {
        return new media::Videoparse(
            {s.paths, s.gm, s.moviePlayers, [s](const QString& name) { s.navigator.show(name); },
             [s, setRichText](QTextEdit* box, int part) {
                 // The subject and the part choose the column, the subject alone chooses the
                 // table, and TopicID chooses the row. They are read at each call, so the text
                 // follows the topic that is current then.
                 const QString field = media::movieQuestionField(s.gm.SubjectCode, part);
                 const QString table = state::sjtTable(s.gm.SubjectCode);
                 // Without a column, a table or a connection the box keeps what it had. The last
                 // test also protects the dereference of DbConnection in the next statement.
                 if (field.isEmpty() || table.isEmpty() || !s.gm.DbConnection)
                     return;
                 // The result has two levels: ok() tells whether the read worked, and the optional
                 // inside tells whether there was a value. A failed read leaves the box alone,
                 // while a successful read without a value passes on an empty text.
                 const auto text = media::SetRowFields(*s.gm.DbConnection, table).read(s.gm.TopicID, field);
                 if (text.ok())
                     setRichText(box, text.value().value_or(QString()));
             }});
    });
    registry.registerWindow(QStringLiteral("examfrm2"),
                            [s] { return new written::examfrm2(s.gm, s.navigator, s.pictures); });
    registry.registerWindow(QStringLiteral("choicefrm"),
                            [s] { return new written::choicefrm({s.gm, s.navigator, s.pictures, s.clock}); });
    registry.registerWindow(QStringLiteral("answerfrm"),
                            [s] { return new written::answerfrm({s.gm, s.navigator, s.pictures}); });
    registry.registerWindow(QStringLiteral("FindTopicForm"),
                            [s] { return new written::FindTopicForm({s.gm, s.navigator, s.pictures}); });
    registry.registerWindow(QStringLiteral("YearFindTopicForm"),
                            [s] { return new written::YearFindTopicForm({s.gm, s.navigator, s.pictures}); });
    // Gets the registry itself instead of the navigator, as OperScoreForm does below.
    registry.registerWindow(QStringLiteral("ScreenForm"),
                            [s] { return new onmachine::ScreenForm(s.registry); });
    // The only window here that is handed the grading libraries. It also takes testModule and
    // compress directly, where the question windows get just the prepareTestDir callback.
    registry.registerWindow(QStringLiteral("OperScoreForm"), [s] {
        return new onmachine::OperScoreForm({s.gm, s.paths, s.dialogs, s.pictures, s.registry, s.launcher,
                                             s.testModule, s.compress, s.gradingLibraries});
    });

    // The mock test: entry, login, notice and its question window.
    registry.registerWindow(QStringLiteral("StartTest"),
                            [mockTest] { return new onmachine::StartTest(mockTest); });
    registry.registerWindow(QStringLiteral("LoginTestForm"),
                            [mockTest] { return new onmachine::LoginTestForm(mockTest); });
    registry.registerWindow(QStringLiteral("TestNotice"),
                            [mockTest] { return new onmachine::TestNotice(mockTest); });
    // Not built from mockTest like the three windows before it, because it needs the launcher and
    // both callbacks and takes neither pictures nor random.
    registry.registerWindow(QStringLiteral("TestOperSubjectForm"), [s, prepareTestDir, setRichText] {
        return new onmachine::TestOperSubjectForm(
            {s.gm, s.navigator, s.launcher, prepareTestDir, setRichText});
    });

    // Study notes and answer replay.
    registry.registerWindow(QStringLiteral("ShowNotesListForm"), [s] {
        return new media::ShowNotesListForm({s.gm, s.pictures, s.navigator, s.clock});
    });
    // Needs paths and dialogs, which the errorBook bundle below does not carry, so it has its own
    // list.
    registry.registerWindow(QStringLiteral("ResultRecordForm"), [s] {
        return new errorbook::ResultRecordForm({s.gm, s.paths, s.dialogs, s.pictures, s.navigator});
    });

    // The error book.
    const errorbook::ErrorBookDeps errorBook{s.gm, s.navigator, s.pictures};
    // errorBook is a local, so each of the four error-book factories keeps a copy of it.
    registry.registerWindow(QStringLiteral("ErrorTopicForm"),
                            [errorBook] { return new errorbook::ErrorTopicForm(errorBook); });
    registry.registerWindow(QStringLiteral("ErrorViewForm"),
                            [errorBook] { return new errorbook::ErrorViewForm(errorBook); });
    registry.registerWindow(QStringLiteral("ErrorWorkForm"),
                            [errorBook] { return new errorbook::ErrorWorkForm(errorBook); });
    registry.registerWindow(QStringLiteral("erranswer"), [errorBook] { return new errorbook::erranswer(errorBook); });

    // Learning media.
    registry.registerWindow(QStringLiteral("ShowSPZQ"), [media] { return new media::ShowSPZQ(media); });
    registry.registerWindow(QStringLiteral("ShowJKWQ"), [media] { return new media::ShowJKWQ(media); });
    registry.registerWindow(QStringLiteral("VideoForm"), [media] { return new media::VideoForm(media); });
    registry.registerWindow(QStringLiteral("PublicForm"), [media] { return new media::PublicForm(media); });
}

}  // namespace apps
