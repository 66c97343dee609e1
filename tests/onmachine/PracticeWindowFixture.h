/*
 * Builds the surroundings of the practice window for its tests: a program folder with settings, a
 * small question bank, and fake players, dialogs and windows. Windows come from named factories
 * that hand the fixture's own members to the real forms, so a test changes a member and sees the
 * form react. The callbacks given to the practice window record their calls in the fixture. The
 * picture helpers work as a pair: one writes files of known colours, the other turns a shown
 * colour back into a file name.
 */
#pragma once

#include "fakes/FakeDialogs.h"
#include "fakes/FakeLauncher.h"
#include "fakes/FakeWindows.h"
#include "fakes/QtPrinters.h"
#include "fakes/FakeMoviePlayer.h"
#include "fakes/TarvoSecrets.h"
#include "media/Videoparse.h"
#include "onmachine/ExerOperSubjectForm.h"
#include "onmachine/TipForm.h"
#include "platform/Clock.h"
#include "platform/UserSettings.h"
#include "platform/WindowNavigator.h"
#include "state/GerneralModule.h"
#include "state/TarvoConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <map>

// A Tarvo program folder with its question table and the candidate root inside.
struct PracticeFixture {
    // Declared first because the settings path below is taken from it; being destroyed last, the
    // folder also outlives the members that use files in it.
    QTemporaryDir tmp;
    fakes::FakeDialogs dialogs;
    fakes::FakeLauncher launcher;
    platform::ManualClock clock;
    platform::UserSettings userSettings{tmp.filePath(QStringLiteral("home/Vizur.ini"))};
    std::unique_ptr<state::GerneralModule> module;
    fakes::FakeMoviePlayers players;
    FakeWindows windows;
    // Counts how often the practice window asked for its set to be prepared, refused attempts
    // included.
    int prepared = 0;
    bool prepareSucceeds = true;  // false: the candidate folder was refused
    // The rich texts in the order they were loaded into boxes, so a test can see which field was
    // shown and how often.
    QStringList richTexts;

    PracticeFixture()
    {
        const QString prog = programDir();
        QDir().mkpath(prog);
        // Written before the module is made, because both its configuration and its paths are
        // taken from these settings.
        state::tarvoConfig(prog).writeAll(
            fakes::tarvoSecrets({{state::tarvo_setting::HolvaRoot, tmp.path()}}));
        module = std::make_unique<state::GerneralModule>(state::tarvoConfig(prog),
                                                         state::tarvoPaths(prog, state::tarvoConfig(prog)), dialogs,
                                                         userSettings);
        module->SubjectCode = QStringLiteral("T");
        module->SubjectTitle = QStringLiteral("Lintra");
        module->IdeName = QStringLiteral("Visual C++ 6.0");
        module->TicketNumber = QStringLiteral("3601021700012347");
        module->TopicID = 5;
        auto db = platform::Database::openOrCreate(tmp.filePath(QStringLiteral("q.mdb")), QStringLiteral("k"));
        module->DbConnection = std::shared_ptr<platform::Database>(std::move(db.value()));
        module->DbConnection->exec(QStringLiteral(
            "CREATE TABLE TWO_C_SJT (TH INTEGER, TM1 TEXT, TM2 TEXT, TM3 TEXT, PX1 TEXT, PX2 TEXT, PX3 TEXT, "
            "NOTES1 TEXT, NOTES2 TEXT, NOTES3 TEXT)"));
        // Set 5 is the current topic; 30 and 31 lie on both sides of the limit for solution
        // movies. The texts of TM carry the set number, and the notes start as NULL, that is,
        // without a note.
        for (int th : {5, 30, 31})
            module->DbConnection->exec(
                QStringLiteral("INSERT INTO TWO_C_SJT VALUES (?, ?, ?, ?, ?, ?, ?, NULL, NULL, NULL)"),
                {th, QStringLiteral("tm1 %1").arg(th), QStringLiteral("tm2 %1").arg(th),
                 QStringLiteral("tm3 %1").arg(th), QStringLiteral("px1"), QStringLiteral("px2"),
                 QStringLiteral("px3")});
        windows.factories[QStringLiteral("TipForm")] = [this] { return new onmachine::TipForm(*module, windows, clock); };
        windows.factories[QStringLiteral("Videoparse")] = [this] {
            return new media::Videoparse({module->paths(), *module, players, {}, {}});
        };
        windows.factories[QStringLiteral("ExerOperSubjectForm")] = [this] {
            return new onmachine::ExerOperSubjectForm(
                {*module, windows, launcher, clock,
                 [this] {
                     ++prepared;
                     return prepareSucceeds;
                 },
                 [this](QTextEdit* box, const QString& rtf) {
                     // Replaces the rich text reader: the string goes into the box unconverted, so
                     // a test compares the field's own text.
                     richTexts << rtf;
                     // Reading rich text leaves the cursor at the end.
                     box->setPlainText(rtf);
                     box->moveCursor(QTextCursor::End);
                 }});
        };
    }

    QString programDir() const { return tmp.filePath(QStringLiteral("prog")); }
    onmachine::ExerOperSubjectForm* practice()
    {
        // The cast holds because the factory registered under this name builds that very type.
        return static_cast<onmachine::ExerOperSubjectForm*>(windows.load(QStringLiteral("ExerOperSubjectForm")));
    }
    onmachine::TipForm* bar() { return static_cast<onmachine::TipForm*>(windows.loaded(QStringLiteral("TipForm"))); }
    QLabel* label(QWidget* w, const char* name) { return w->findChild<QLabel*>(QString::fromLatin1(name)); }
    void click(QWidget* w, const char* name) { QTest::mouseClick(label(w, name), Qt::LeftButton); }
    // No value writes NULL, while an empty string stays an empty string, so both kinds of "no
    // note" can be set up. A column name cannot be bound as a parameter and is therefore put into
    // the SQL text.
    void setField(int th, const char* field, const std::optional<QString>& value)
    {
        module->DbConnection->exec(QStringLiteral("UPDATE TWO_C_SJT SET ") + QLatin1String(field)
                                       + QStringLiteral(" = ? WHERE TH = ?"),
                                   {value ? QVariant(*value) : QVariant(), th});
    }
    // Skin pictures as one-colour files, so a test can tell which one a control shows.
    static QColor pictureColour(qsizetype i)
    {
        // Counts in base 6 over red, green and blue, in steps of 40. Picture 7 gives 7 % 6 = 1, 7
        // / 6 = 1 and 7 / 36 = 0, so (60, 60, 20). Picture 215 gives (220, 220, 220); from 216 on
        // blue would pass 255, so at most 216 pictures can be told apart.
        return QColor(20 + 40 * int(i % 6), 20 + 40 * int(i / 6 % 6), 20 + 40 * int(i / 36));
    }
    void writePictures(const QStringList& names)
    {
        for (const QString& name : names) {
            QString rel = name;
            // The forms name their pictures with backslashes, which are no separators outside
            // Windows.
            rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
            const QString path = QDir(programDir()).filePath(rel);
            QDir().mkpath(QFileInfo(path).path());
            QImage img(8, 8, QImage::Format_RGB32);
            // The colour comes from the list's size before the name is added, so a picture's index
            // in pictureNames is also its colour number.
            img.fill(pictureColour(pictureNames.size()));
            img.save(path);
            pictureNames << name;
        }
    }
    // The picture of writePictures that a label shows; empty for none or another.
    QString pictureOf(QLabel* label) const
    {
        const QImage shown = label->pixmap().toImage();
        if (shown.isNull())
            return {};
        const QColor c = shown.pixelColor(0, 0);
        for (qsizetype i = 0; i < pictureNames.size(); ++i) {
            const QColor want = pictureColour(i);
            // Allows a little loss from saving and scaling. Neighbouring colours are 40 apart in
            // some channel, so a tolerance below 10 cannot match two of them.
            if (qAbs(c.red() - want.red()) < 10 && qAbs(c.green() - want.green()) < 10
                && qAbs(c.blue() - want.blue()) < 10)
                return pictureNames[i];
        }
        return {};
    }
    QStringList pictureNames;

    // Queued calls (a box a tick asks for), then deferred deletes.
    static void flush()
    {
        // A queued call may close a window or queue another call, hence several rounds. Outside an
        // event loop the plain call leaves deferred deletes waiting, so they are asked for by
        // type.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};
