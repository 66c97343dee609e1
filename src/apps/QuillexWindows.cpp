/*
 * Gives the window registry factories under window names, so that a window is built when its
 * factory runs and not at registration. The factories are used after the registering function has
 * returned, so they copy the service bundles and take references only to objects that belong to
 * the caller. Preparing the test folder is wrapped in a callback in the same way, and the test
 * window receives it.
 */
#include "QuillexWindows.h"

#include "archive/CompressModule.h"
#include "platform/WindowRegistry.h"
#include "simulator/FrmTxt.h"
#include "simulator/GerneralModule.h"
#include "simulator/QuillexConfig.h"
#include "simulator/QyvAboutFrm.h"
#include "simulator/QyvEvaluationForm.h"
#include "simulator/QyvExtractFrm.h"
#include "simulator/QyvLoginForm.h"
#include "simulator/QyvMainForm.h"
#include "simulator/QyvNoticeForm.h"
#include "simulator/QyvScreenForm.h"
#include "simulator/QyvSubjectForm.h"
#include "simulator/QyvTipForm.h"
#include "simulator/QyvTopicForm.h"
#include "simulator/TestDirectory.h"
#include "simulator/written/WrittenForm.h"
#include "simulator/written/WrittenWindows.h"

namespace apps {

void registerQuillexWindows(const QuillexServices& s)
{
    // These two references are bound to the caller's objects. A lambda that captures them by
    // reference refers to those objects and not to this function's locals, so it stays valid after
    // the return.
    platform::WindowRegistry& windows = s.windows;
    simulator::GerneralModule& gm = s.gm;
    windows.registerWindow(QStringLiteral("QyvAboutFrm"), [&gm] { return new simulator::QyvAboutFrm(gm); });
    // The written test: home, answer sheets and scoring window.
    simulator::registerWrittenWindows(windows, {gm, s.pictures, s.navigator, s.walk});

    // The timer bar shows it at hand-in and time-out; its load ends the
    // development tool, marks the grading cover and grades.
    windows.registerWindow(QStringLiteral("QyvEvaluationForm"), [s] {
        auto* form = new simulator::QyvEvaluationForm(
            {s.gm, s.pictures, s.windows, s.processes, s.launcher, s.archives});
        // The load completes inside the factory, before the caller gets the form.
        form->Form_Load();
        return form;
    });

    // The on-machine test: entry, login, notice, fixed-paper dialog, test
    // window with its analysis, timer bar and grading cover; the written-paper dialog.
    const simulator::QyvServices services{gm, s.pictures, windows, s.launcher, s.random, s.processes};
    // Each call makes a new archive module and test directory and reads the password setting then.
    // Both work with the same folder walk.
    const auto prepareTestDir = [s] {
        archive::CompressModule compress({s.archives,
                                          s.gm.dialogs(),
                                          s.gm.requiredSetting(simulator::quillex_setting::ArchivePassword),
                                          {},
                                          &s.walk});
        simulator::TestDirectory directory(s.walk, compress, s.gm.dialogs());
        return simulator::PrepareTestDir(s.gm, directory);
    };
    windows.registerWindow(QStringLiteral("QyvMainForm"),
                           [services] { return new simulator::QyvMainForm(services); });
    windows.registerWindow(QStringLiteral("QyvLoginForm"),
                           [services] { return new simulator::QyvLoginForm(services); });
    windows.registerWindow(QStringLiteral("QyvNoticeForm"),
                           [services] { return new simulator::QyvNoticeForm(services); });
    windows.registerWindow(QStringLiteral("QyvTopicForm"), [&gm] { return new simulator::QyvTopicForm(gm); });
    windows.registerWindow(QStringLiteral("QyvExtractFrm"),
                           [services] { return new simulator::QyvExtractFrm(services); });
    windows.registerWindow(QStringLiteral("QyvTipForm"),
                           [services] { return new simulator::QyvTipForm(services); });
    windows.registerWindow(simulator::QyvScreenForm::name(),
                           [&gm, &windows] { return new simulator::QyvScreenForm(gm, windows); });
    windows.registerWindow(QStringLiteral("QyvSubjectForm"), [services, s, prepareTestDir] {
        return new simulator::QyvSubjectForm({services, s.walk, s.registry, prepareTestDir});
    });
    windows.registerWindow(QStringLiteral("FrmTxt"), [services] { return new simulator::FrmTxt(services); });
}

}  // namespace apps
