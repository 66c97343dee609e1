/*
 * Builds the surroundings of a media window inside a temporary folder and opens windows in it. The
 * constructor makes the program folder, the module state with subject T and a database. A test
 * then fills tables with exec() and ini text with write() before it calls open(), since a window
 * can read both while it opens. Windows get the state and the fakes through deps(), so a test can
 * look at the same objects afterwards.
 */
#pragma once

#include "fakes/FakeDialogs.h"
#include "fakes/FakeMoviePlayer.h"
#include "fakes/FakeWindows.h"
#include "fakes/FakeSkinPictures.h"
#include "media/MediaWindow.h"
#include "platform/Cp936.h"
#include "platform/PictureButton.h"
#include "platform/UserSettings.h"
#include "platform/WindowNavigator.h"
#include "state/GerneralModule.h"
#include "state/TarvoConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using RecordingNavigator = FakeWindows;

// A Tarvo program folder with the media tables, sys.ini and sys1.ini, fake
// players, pictures and dialogs; the window under test is made by name.
struct MediaFixture {
    // Members are destroyed in reverse order: windows goes first, while gm, pictures and players,
    // which deps() hands out, still exist. tmp stands first because userSettings builds its path
    // from it.
    QTemporaryDir tmp;
    fakes::FakeDialogs dialogs;
    fakes::FakeSkinPictures pictures;
    fakes::FakeMoviePlayers players;
    platform::UserSettings userSettings{tmp.filePath(QStringLiteral("home/Vizur.ini"))};
    std::unique_ptr<state::GerneralModule> gm;
    RecordingNavigator windows;

    MediaFixture()
    {
        const QString prog = programDir();
        // write() creates no folders, so the program folder has to exist before its first call.
        QDir().mkpath(prog);
        gm = std::make_unique<state::GerneralModule>(state::tarvoConfig(prog),
                                                     state::tarvoPaths(prog, state::tarvoConfig(prog)),
                                                     dialogs, userSettings);
        gm->SubjectCode = QStringLiteral("T");
        auto db =
            platform::Database::openOrCreate(tmp.filePath(QStringLiteral("q.mdb")), QStringLiteral("k"));
        gm->DbConnection = std::shared_ptr<platform::Database>(std::move(db.value()));
    }

    media::MediaWindowDeps deps() { return {*gm, windows, pictures, players}; }
    QString programDir() const { return tmp.filePath(QStringLiteral("prog")); }
    QString file(const QString& relative) const { return QDir(programDir()).filePath(relative); }
    void write(const QString& relative, const QString& text)
    {
        QFile f(file(relative));
        f.open(QIODevice::WriteOnly);
        // Code page 936 is what IniFiles decodes, so Chinese captions survive the round trip.
        f.write(platform::cp936::encode(text));
    }
    void exec(const QString& sql, const QVariantList& params = {}) { gm->DbConnection->exec(sql, params); }

    // Makes the window through the navigator, shown, as the menu's start button does.
    template <class W> W* open(const QString& name)
    {
        // Set before show(), which needs it to make the window. The lambda holds this, so the
        // fixture must outlive its use. W must be the type loaded under name, since the
        // static_cast below checks nothing.
        windows.factories[name] = [this] { return new W(deps()); };
        windows.show(name);
        QCoreApplication::processEvents();
        return static_cast<W*>(windows.loaded(name));
    }

    static platform::PictureButton* button(QWidget* w, const QString& name)
    {
        return w->findChild<platform::PictureButton*>(name);
    }
    static void click(QWidget* w, const QString& name, Qt::MouseButton b = Qt::LeftButton)
    {
        QWidget* c = w->findChild<QWidget*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        if (c)
            QTest::mouseClick(c, b, {}, c->rect().center());
    }
    static void moveOver(QWidget* c, QPoint at = QPoint(-1, -1))
    {
        // A negative x means that no point was given and picks the centre.
        if (at.x() < 0)
            at = c->rect().center();
        QMouseEvent move(QEvent::MouseMove, QPointF(at), c->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(c, &move);
    }
    // deleteLater() takes effect when its event is delivered. This delivers such events at once,
    // and the further rounds take deletes that earlier ones posted.
    static void flush()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
