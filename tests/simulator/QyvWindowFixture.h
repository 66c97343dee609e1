#pragma once

#include "SimulatorFixture.h"
#include "fakes/FakeLauncher.h"
#include "fakes/FakeProcesses.h"
#include "fakes/FakeRandom.h"
#include "fakes/FakeSkinPictures.h"
#include "platform/PictureButton.h"
#include "platform/Processes.h"
#include "platform/RandomSource.h"
#include "platform/WindowRegistry.h"
#include "simulator/QyvServices.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// A window of another layer or issue: it records when it was shown.
class StandInWindow : public QWidget {
public:
    // Keeps a reference to the log, so the log must outlive the window.
    explicit StandInWindow(QStringList& log) : m_log(log) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        // Uses the object name, which must therefore be set before the window is first shown.
        m_log << QStringLiteral("show ") + objectName();
        QWidget::showEvent(event);
    }
    void hideEvent(QHideEvent* event) override
    {
        m_log << QStringLiteral("hide ") + objectName();
        QWidget::hideEvent(event);
    }

private:
    QStringList& m_log;
};

// The sample Quillex folder with subject CC loaded and its database open, the
// window registry with stand-ins for the windows of other layers, and the
// recording services.
class QyvWindowFixture {
public:
    explicit QyvWindowFixture(const QByteArray& subject = "CC")
    {
        // The subject file and the setting are written before makeModule(), because the module
        // that SimulatorFixture made at its own start knows neither of them. Loading and opening
        // the database come after it.
        fx.writeSubject(subject, "12");
        fx.setSetting(simulator::quillex_setting::HolvaRoot, fx.dir.filePath(QStringLiteral("home")));
        fx.makeModule();
        fx.module->LoadSubjectFile();
        fx.module->OpenDatabase();
        standIn(QStringLiteral("QyvMain"));
    }

    ~QyvWindowFixture()
    {
        for (const QString& name : m_names)
            windows.unload(name);
        flush();
    }

    simulator::GerneralModule& gm() { return *fx.module; }
    simulator::QyvServices services() { return {*fx.module, pictures, windows, launcher, random, processes}; }

    // A window registered under its name; created at its first use.
    template <class F> void registerWindow(const QString& name, F factory)
    {
        // Remembered for the destructor. A window registered directly on the registry would not be
        // unloaded there.
        m_names << name;
        windows.registerWindow(name, std::move(factory));
    }
    StandInWindow* standIn(const QString& name)
    {
        registerWindow(name, [this, name] {
            auto* w = new StandInWindow(log);
            w->setObjectName(name);
            return w;
        });
        return nullptr;
    }

    template <class T = QWidget> T* window(const QString& name)
    {
        // Null when the window is of another type than T.
        return dynamic_cast<T*>(windows.window(name));
    }
    bool loaded(const QString& name) const { return windows.isLoaded(name); }
    bool visible(const QString& name) { return loaded(name) && windows.window(name)->isVisible(); }

    template <class T = QWidget> static T* child(QWidget* w, const char* name)
    {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    static platform::PictureButton* button(QWidget* w, const char* name)
    {
        return child<platform::PictureButton>(w, name);
    }
    static void click(QWidget* w, const char* name) { QTest::mouseClick(button(w, name), Qt::LeftButton); }

    // Unloaded windows go; queued calls run.
    static void flush()
    {
        QCoreApplication::processEvents();
        // Outside a running event loop processEvents() does not carry out deleteLater(), so these
        // deletions are sent explicitly. The last call then handles whatever the deletions posted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Runs `act` on the modal window `name` once its event loop runs.
    void whenModal(const QString& name, std::function<void(QWidget*)> act)
    {
        // Must be set up before the modal window opens: the zero timer can fire only in the event
        // loop that the window then runs. The name and the action are copied, as the call has long
        // returned by then.
        QTimer::singleShot(0, [this, name, act] {
            QWidget* w = windows.isLoaded(name) ? windows.window(name) : nullptr;
            ASSERT_NE(w, nullptr) << name.toStdString();
            act(w);
        });
    }

    QStringList texts() const
    {
        QStringList out;
        for (const auto& m : fx.dialogs.messages)
            out << m.text;
        return out;
    }

    SimulatorFixture fx;
    fakes::FakeSkinPictures pictures;
    fakes::FakeLauncher launcher;
    fakes::ScriptedRandom random;
    fakes::RecordingTerminator processes;
    platform::WindowRegistry windows;
    QStringList log;

private:
    QStringList m_names;
};
