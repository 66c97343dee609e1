#pragma once

#include "QuillexBaseStep.h"
#include "QuillexWrittenBank.h"
#include "fakes/FakeDialogs.h"
#include "fakes/FakeSkinPictures.h"
#include "fakes/FakeWindows.h"
#include "platform/UserSettings.h"
#include "simulator/GerneralModule.h"
#include "simulator/QuillexConfig.h"
#include "simulator/written/WrittenWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// A sample Quillex folder with the written papers, the settings module over it
// (subject CC, paper 1, database open), and the written windows registered
// with a recording registry. The timer bar and the cover are stand-ins with
// the labels the written windows use.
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
        gm->FixedPaperNumber = 1;
        gm->FixedPaperChosen = 1;
        const simulator::WrittenServices services{*gm, pictures, windows};
        windows.factories[QStringLiteral("QyvPenForm")] = [services] {
            return new simulator::QyvPenForm(services);
        };
        windows.factories[QStringLiteral("QyvChFrm")] = [services] {
            return new simulator::QyvChFrm(services);
        };
        windows.factories[QStringLiteral("QyvCmFrm")] = [services] {
            return new simulator::QyvCmFrm(services);
        };
        windows.factories[QStringLiteral("QyvScFrm")] = [services] {
            return new simulator::QyvScFrm(services);
        };
        windows.factories[QStringLiteral("QyvTipForm")] = [] {
            auto* bar = new QWidget;
            bar->setObjectName(QStringLiteral("QyvTipForm"));
            (new QLabel(QStringLiteral("S"), bar))->setObjectName(QStringLiteral("LabelM"));
            (new QLabel(QStringLiteral("隐藏窗体"), bar))->setObjectName(QStringLiteral("ShowPicture"));
            return bar;
        };
        windows.factories[QStringLiteral("QyvScreenForm")] = [] {
            auto* cover = new QWidget;
            cover->setObjectName(QStringLiteral("QyvScreenForm"));
            (new QLabel(QStringLiteral("3"), cover))->setObjectName(QStringLiteral("LabelTime"));
            return cover;
        };
    }

    // The chooser's OK: the home, then the timer bar.
    simulator::QyvPenForm* startTest()
    {
        windows.show(QStringLiteral("QyvPenForm"));
        windows.show(QStringLiteral("QyvTipForm"));
        return pen();
    }

    // The timer bar's hand-in and time-out, in their order.
    simulator::QyvScFrm* handIn()
    {
        gm->FixedPaperChosen = 0;
        gm->ForceClose = -1;
        gm->RemainSeconds = 0;
        windows.show(QStringLiteral("QyvScreenForm"));
        windows.show(QStringLiteral("QyvScFrm"));
        windows.hide(QStringLiteral("QyvPenForm"));
        windows.unload(QStringLiteral("QyvChFrm"));
        windows.unload(QStringLiteral("QyvCmFrm"));
        gm->ForceClose = 0;
        auto* sc = qobject_cast<simulator::QyvScFrm*>(windows.loaded(QStringLiteral("QyvScFrm")));
        settle();
        return sc;
    }

    // Lets deferred deletes run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    QLabel* barLabel(const char* name) const
    {
        QWidget* bar = windows.loaded(QStringLiteral("QyvTipForm"));
        return bar ? bar->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
    }

    simulator::QyvPenForm* pen()
    {
        return qobject_cast<simulator::QyvPenForm*>(windows.loaded(QStringLiteral("QyvPenForm")));
    }
    simulator::QyvChFrm* ch()
    {
        return qobject_cast<simulator::QyvChFrm*>(windows.load(QStringLiteral("QyvChFrm")));
    }
    simulator::QyvCmFrm* cm()
    {
        return qobject_cast<simulator::QyvCmFrm*>(windows.load(QStringLiteral("QyvCmFrm")));
    }
    bool loaded(const char* name) const { return windows.loaded(QString::fromLatin1(name)) != nullptr; }

    QTemporaryDir dir;
    QString program;
    fakes::FakeDialogs dialogs;
    platform::UserSettings userSettings{dir.filePath(QStringLiteral("home/Vizur/Vizur.ini"))};
    fakes::FakeSkinPictures pictures;
    std::unique_ptr<simulator::GerneralModule> gm;
    FakeWindows windows;
};
