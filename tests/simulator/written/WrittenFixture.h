/*
 * Sets up a complete written test in a temporary folder and gives the tests short ways to act on
 * it. WrittenFixture installs the sample papers, opens the database and registers the windows;
 * startTest() then plays the choice of a paper and handIn() the end of the test, in that order.
 * Windows are created through the registry when first loaded, and they share one settings module,
 * gm, through which the tests read and set the program's state. An event filter logs what the
 * windows do, and two helpers judge widgets by the pixels they draw.
 */
#pragma once

#include "QuillexBaseStep.h"
#include "QuillexWrittenBank.h"
#include "fakes/FakeDialogs.h"
#include "fakes/FakeLauncher.h"
#include "fakes/FakeSkinPictures.h"
#include "platform/FolderGuard.h"
#include "platform/FolderWalk.h"
#include "platform/Processes.h"
#include "platform/RandomSource.h"
#include "platform/RegistryNavigator.h"
#include "platform/UserSettings.h"
#include "platform/WindowRegistry.h"
#include "simulator/GerneralModule.h"
#include "simulator/QuillexConfig.h"
#include "simulator/QyvExtractFrm.h"
#include "simulator/QyvScreenForm.h"
#include "simulator/QyvServices.h"
#include "simulator/QyvTipForm.h"
#include "simulator/written/QyvChFrm.h"
#include "simulator/written/QyvCmFrm.h"
#include "simulator/written/QyvPenForm.h"
#include "simulator/written/QyvScFrm.h"
#include "simulator/written/WrittenWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Records, in order, the showing, hiding and unloading (its deferred delete)
// of the test's windows; an unloaded window with a LabelTime also records its text.
class WindowEventLog final : public QObject {
public:
    // One line per event, such as "show QyvMain" or "unload QyvTipForm"; the tests compare whole
    // lines.
    QStringList entries;

    void clear() { entries.clear(); }
    bool contains(const QString& entry) const { return entries.contains(entry); }
    qsizetype indexOf(const QString& entry) const { return entries.indexOf(entry); }

protected:
    // Installed on the application, so the events of all its widgets pass through here; only
    // top-level windows whose name starts with Qyv are recorded. It returns false in each case,
    // because true would swallow the event and change what is being tested.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow() || !w->objectName().startsWith(QStringLiteral("Qyv")))
            return false;
        const QString name = w->objectName();
        switch (event->type()) {
        case QEvent::Show:
            entries << QStringLiteral("show ") + name;
            break;
        case QEvent::Hide:
            entries << QStringLiteral("hide ") + name;
            break;
        case QEvent::DeferredDelete:
            entries << QStringLiteral("unload ") + name;
            // The filter runs before the event is delivered, so the window and its labels still
            // exist and the last time shown can be read.
            if (auto* time = w->findChild<QLabel*>(QStringLiteral("LabelTime")))
                entries << name + QStringLiteral(".LabelTime ") + time->text();
            break;
        default:
            break;
        }
        return false;
    }
};

// The colours of the pixels in `area` (the whole widget when empty) of the
// widget as it is drawn, with its children.
inline QSet<QRgb> drawnColours(QWidget* w, QRect area = {})
{
    // A fixed format keeps the colours comparable with QColor::rgb(), whose alpha is 255; the mask
    // below sets the same alpha. The area is in the widget's coordinates and must lie within it.
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (area.isEmpty())
        area = image.rect();
    QSet<QRgb> colours;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=: a 1
    // by 1 area reads exactly one pixel.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y) | 0xff000000u);
    return colours;
}

// Whether text of the colour is among the drawn colours: a glyph's strokes
// are smoothed, so its fullest pixels come close to the colour.
inline bool showsText(const QSet<QRgb>& drawn, QRgb colour)
{
    for (const QRgb c : drawn) {
        // All three channels must be within 24 of the colour in the same pixel: for pure blue,
        // (20, 20, 255) counts and (30, 0, 255) does not.
        if (qAbs(qRed(c) - qRed(colour)) <= 24 && qAbs(qGreen(c) - qGreen(colour)) <= 24
            && qAbs(qBlue(c) - qBlue(colour)) <= 24)
            return true;
    }
    return false;
}

// Ends nothing.
class NoProcesses final : public platform::ProcessTerminator {
public:
    int terminateByName(const QString&) override { return 0; }
};

// A sample Quillex folder with the written papers, the settings module over it
// (subject CC, written test, paper 1, database open), and the program's window
// registry with the written windows as the program registers them, the real
// paper chooser, timer bar and grading cover, and a stand-in start form.
class WrittenFixture {
public:
    WrittenFixture()
    {
        program = dir.filePath(QStringLiteral("Quillex"));
        QDir().mkpath(program);
        const sample::InstallContext ctx{QStringLiteral(KAVRIN_CONTENT_DIR),
                                         dir.filePath(QStringLiteral("Tarvo")), program};
        sample::installQuillexBase(ctx);
        sample::quillexWrittenStep().run(ctx);
        const auto config = simulator::quillexConfig(program);
        gm = std::make_unique<simulator::GerneralModule>(config, simulator::quillexPaths(program, config),
                                                         dialogs, userSettings);
        gm->SubjectCode = QStringLiteral("CC");
        gm->SubjectTitle = QStringLiteral("二级C语言");
        gm->OpenDatabase();
        gm->OperMode = 0;
        // 2 stands for the home; the choice sheet sets 0 and the fill-in sheet 1.
        gm->WrittenPage = 2;
        gm->FixedPaperNumber = 1;
        // Marks a paper as under test, which makes the home's return button refuse to leave; a
        // test sets it to 0 to get past that.
        gm->FixedPaperChosen = 1;
        folders = platform::programFolderWalk(gm->paths());

        simulator::registerWrittenWindows(registry, services());
        registry.registerWindow(QStringLiteral("QyvMain"), [] {
            auto* start = new QWidget;
            start->setObjectName(QStringLiteral("QyvMain"));
            return start;
        });
        // This factory and the next two run later, when a window is first loaded, and hold this
        // fixture's address. The fixture must therefore stay where it was built.
        registry.registerWindow(QStringLiteral("QyvExtractFrm"),
                                [this] { return new simulator::QyvExtractFrm(barServices()); });
        registry.registerWindow(QStringLiteral("QyvTipForm"),
                                [this] { return new simulator::QyvTipForm(barServices()); });
        registry.registerWindow(simulator::QyvScreenForm::name(),
                                [this] { return new simulator::QyvScreenForm(*gm, registry); });
        QCoreApplication::instance()->installEventFilter(&log);
    }

    ~WrittenFixture()
    {
        // The filter goes first so that the teardown is not logged. The windows are then deleted
        // here, while gm, the pictures and the registry they were given still exist. Each is
        // looked up just before its delete, since an earlier one may have taken it along, and
        // deleting null does nothing.
        QCoreApplication::instance()->removeEventFilter(&log);
        settle();
        for (const char* name : {"QyvScFrm", "QyvChFrm", "QyvCmFrm", "QyvPenForm", "QyvTipForm",
                                 "QyvScreenForm", "QyvExtractFrm", "QyvMain"})
            delete windows.loaded(QString::fromLatin1(name));
    }

    simulator::WrittenServices services() { return {*gm, pictures, windows, folders}; }
    simulator::QyvServices barServices() { return {*gm, pictures, registry, launcher, random, processes}; }

    // The chooser's OK: the home, then the timer bar.
    simulator::QyvPenForm* startTest()
    {
        windows.hide(QStringLiteral("QyvMain"));
        windows.show(QStringLiteral("QyvPenForm"));
        windows.show(QStringLiteral("QyvTipForm"));
        return pen();
    }

    // The timer bar's hand-in; the scoring window it leaves.
    simulator::QyvScFrm* handIn()
    {
        // Needs the bar that startTest() loads, since bar() is null without it. The result is null
        // when no scoring window is left.
        bar()->ClosePicture_Click();
        settle();
        return qobject_cast<simulator::QyvScFrm*>(windows.loaded(QStringLiteral("QyvScFrm")));
    }

    // Lets deferred deletes run.
    static void settle()
    {
        // Without a running event loop processEvents() leaves deferred deletes waiting, so they
        // are sent explicitly. Several rounds are made because one window's deletion can post
        // another's, as when the home takes the bar with it.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    simulator::QyvTipForm* bar() const
    {
        return qobject_cast<simulator::QyvTipForm*>(windows.loaded(QStringLiteral("QyvTipForm")));
    }
    QLabel* barLabel(const char* name) const
    {
        QWidget* w = bar();
        // Null while the bar is not loaded, so callers start a test before they use the label.
        return w ? w->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
    }

    simulator::QyvPenForm* pen()
    {
        return qobject_cast<simulator::QyvPenForm*>(windows.loaded(QStringLiteral("QyvPenForm")));
    }
    // Unlike pen() and bar(), which only find a loaded window, this and cm() load it when needed,
    // without startTest() and without showing it.
    simulator::QyvChFrm* ch()
    {
        return qobject_cast<simulator::QyvChFrm*>(windows.load(QStringLiteral("QyvChFrm")));
    }
    simulator::QyvCmFrm* cm()
    {
        return qobject_cast<simulator::QyvCmFrm*>(windows.load(QStringLiteral("QyvCmFrm")));
    }
    bool loaded(const char* name) const { return windows.loaded(QString::fromLatin1(name)) != nullptr; }
    bool visible(const char* name) const
    {
        QWidget* w = windows.loaded(QString::fromLatin1(name));
        return w && w->isVisible();
    }

    // Members are built in this order and destroyed in reverse. The folder comes first because
    // userSettings takes its path from it and the open database lies in it; registry must precede
    // windows, which is built on it.
    QTemporaryDir dir;
    QString program;
    fakes::FakeDialogs dialogs;
    platform::UserSettings userSettings{dir.filePath(QStringLiteral("home/Vizur/Vizur.ini"))};
    fakes::FakeSkinPictures pictures;
    fakes::FakeLauncher launcher;
    // A fixed seed gives the same draws in each run.
    platform::SeededRandom random{1};
    NoProcesses processes;
    std::unique_ptr<simulator::GerneralModule> gm;
    platform::FolderWalk folders;
    platform::WindowRegistry registry;
    platform::RegistryNavigator windows{registry};
    WindowEventLog log;
};
