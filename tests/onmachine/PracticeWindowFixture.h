#pragma once

#include "fakes/FakeDialogs.h"
#include "fakes/FakeLauncher.h"
#include "fakes/QtPrinters.h"
#include "media/MoviePlayer.h"
#include "media/Videoparse.h"
#include "onmachine/ExerOperSubjectForm.h"
#include "onmachine/TipForm.h"
#include "platform/WindowNavigator.h"
#include "platform/Clock.h"
#include "platform/UserSettings.h"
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

// A window registry over factories, recording what was shown, hidden and unloaded.
class FakeWindows final : public platform::WindowNavigator {
public:
    std::map<QString, std::function<QWidget*()>> factories;
    std::map<QString, QPointer<QWidget>> windows;
    QStringList log;

    QWidget* load(const QString& name) override
    {
        if (QWidget* w = loaded(name))
            return w;
        const auto f = factories.find(name);
        if (f == factories.end()) {
            // Windows other helpers build: a plain stand-in with the name.
            auto* w = new QWidget;
            w->setObjectName(name);
            windows[name] = w;
            return w;
        }
        QWidget* w = f->second();
        windows[name] = w;
        return w;
    }
    QWidget* loaded(const QString& name) const override
    {
        const auto it = windows.find(name);
        return it == windows.end() ? nullptr : it->second.data();
    }
    void show(const QString& name) override
    {
        log << QStringLiteral("show ") + name;
        if (QWidget* w = load(name))
            w->show();
    }
    void hide(const QString& name) override
    {
        log << QStringLiteral("hide ") + name;
        if (QWidget* w = loaded(name))
            w->hide();
    }
    void unload(const QString& name) override
    {
        log << QStringLiteral("unload ") + name;
        if (QWidget* w = loaded(name)) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            if (!w->close())
                return;
            windows.erase(name);
        }
    }
    ~FakeWindows() override
    {
        for (auto& [name, w] : windows)
            delete w.data();
    }
};

// Movie players that play nothing.
class SilentPlayers final : public media::MoviePlayerFactory {
    class Player final : public media::MoviePlayer {
    public:
        explicit Player(QWidget* parent) : m_view(new QWidget(parent)) {}
        QWidget* view() override { return m_view; }
        void play(const QString&) override {}
        void stop() override {}

    private:
        QWidget* m_view;
    };

public:
    media::MoviePlayer* create(QWidget* parent) override
    {
        m_players.push_back(std::make_unique<Player>(parent));
        return m_players.back().get();
    }

private:
    std::vector<std::unique_ptr<Player>> m_players;
};

// A Tarvo program folder with its question table and the candidate root inside.
struct PracticeFixture {
    QTemporaryDir tmp;
    fakes::FakeDialogs dialogs;
    fakes::FakeLauncher launcher;
    platform::ManualClock clock;
    platform::UserSettings userSettings{tmp.filePath(QStringLiteral("home/Vizur.ini"))};
    std::unique_ptr<state::GerneralModule> module;
    SilentPlayers players;
    FakeWindows windows;
    int prepared = 0;
    QStringList richTexts;

    PracticeFixture()
    {
        const QString prog = programDir();
        QDir().mkpath(prog);
        state::tarvoConfig(prog).writeAll({{state::tarvo_setting::HolvaRoot, tmp.path()}});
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
                {*module, windows, launcher, clock, [this] { ++prepared; },
                 [this](QTextEdit* box, const QString& rtf) {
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
        return static_cast<onmachine::ExerOperSubjectForm*>(windows.load(QStringLiteral("ExerOperSubjectForm")));
    }
    onmachine::TipForm* bar() { return static_cast<onmachine::TipForm*>(windows.loaded(QStringLiteral("TipForm"))); }
    QLabel* label(QWidget* w, const char* name) { return w->findChild<QLabel*>(QString::fromLatin1(name)); }
    void click(QWidget* w, const char* name) { QTest::mouseClick(label(w, name), Qt::LeftButton); }
    void setNote(int th, const char* field, const std::optional<QString>& value)
    {
        module->DbConnection->exec(QStringLiteral("UPDATE TWO_C_SJT SET ") + QLatin1String(field)
                                       + QStringLiteral(" = ? WHERE TH = ?"),
                                   {value ? QVariant(*value) : QVariant(), th});
    }
    // Skin pictures as one-colour files, so a test can tell which one a control shows.
    static QColor pictureColour(qsizetype i)
    {
        return QColor(20 + 40 * int(i % 6), 20 + 40 * int(i / 6 % 6), 20 + 40 * int(i / 36));
    }
    void writePictures(const QStringList& names)
    {
        for (const QString& name : names) {
            QString rel = name;
            rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
            const QString path = QDir(programDir()).filePath(rel);
            QDir().mkpath(QFileInfo(path).path());
            QImage img(8, 8, QImage::Format_RGB32);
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
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};
