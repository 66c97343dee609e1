// The start buttons of the main menu and the checks in front of them. The
// windows they open are named to the window registry; a window that is not
// registered leaves its button inert (pictures only).
#include "shell/FunctionForm.h"

#include "media/StudyNoteStore.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/PictureButton.h"
#include "platform/WindowRegistry.h"
#include "state/ErrorBookStore.h"
#include "state/GerneralModule.h"
#include "state/SubjectProfile.h"

#include <QMetaObject>

namespace shell {

namespace {
QString img(const char16_t* name)
{
    return QStringLiteral("res\\img\\") + QString::fromUtf16(name);
}
}  // namespace

bool FunctionForm::windowExists(const QString& name) const
{
    return m_services.windows.has(name);
}

void FunctionForm::hideMenu()
{
    hide();
}

void FunctionForm::connectStartButtons()
{
    // The click handlers outlive this method. They may capture gm and windows by reference because
    // both names refer to objects held by m_services; a local copy here would leave the handlers
    // dangling.
    auto& gm = m_services.gm;
    auto& windows = m_services.windows;
    // Buttons are looked up by control name, so m_controls must be filled before this method runs.
    // Passing this as the context ends the connections together with the form.
    const auto onClick = [this](const char* button, std::function<void()> action) {
        connect(m_controls.value(QString::fromLatin1(button)), &platform::PictureButton::clicked, this, action);
    };
    // A button whose window is not there yet shows its pictures and does nothing.
    const auto when = [this](const char* window, std::function<void()> action) {
        // The window name is fixed now, but the registry is asked at each click, so a window
        // registered later still gets a working button.
        return [this, name = QString::fromLatin1(window), action] {
            if (!windowExists(name))
                return;
            // Opening comes after the window check, so an inert button never triggers the key
            // derivation, and before the action, because errorBookCheck() and notesCheck()
            // dereference DbConnection.
            ensureDatabase();
            action();
        };
    };

    onClick("qidongzonghexunlian", when("examfrm2", [&windows] { windows.showModal(QStringLiteral("examfrm2")); }));
    onClick("JXZT", when("ExerOperSubjectForm", [this] { resume(); }));
    onClick("qdmnks", when("StartTest", [this, &gm, &windows] {
                gm.ExamMode = 1;
                windows.show(QStringLiteral("StartTest"));
                hideMenu();
            }));
    onClick("qdxxbj", when("ShowNotesListForm", [this] { notesCheck(); }));
    onClick("qdqhxl", when("FindTopicForm", [&windows] { windows.showModal(QStringLiteral("FindTopicForm")); }));
    onClick("qdctk", when("ErrorTopicForm", [this] { errorBookCheck(); }));
    onClick("qddtzx", when("ResultRecordForm", [this, &windows] {
                hideMenu();
                windows.show(QStringLiteral("ResultRecordForm"));
            }));
    // The menu is not hidden here, although the window is opened with show() and not showModal().
    onClick("QDLNZT", when("YearFindTopicForm", [&gm, &windows] {
                gm.OperMode = 0;
                windows.show(QStringLiteral("YearFindTopicForm"));
            }));
    onClick("QDGGJCZS", when("PublicForm", [this, &windows] {
                windows.show(QStringLiteral("PublicForm"));
                hideMenu();
            }));
    onClick("qdspcj2", when("ShowSPZQ", [this, &windows] {
                windows.show(QStringLiteral("ShowSPZQ"));
                hideMenu();
            }));
    // Code "P", for example, gives res\img\vf机考误区.gif. A code outside C, V, B and P leaves the
    // picture empty, and showGuideVideo() then keeps the window's own.
    onClick("qdjkwq2", when("ShowJKWQ", [this, &gm] {
                QString picture;
                if (gm.SubjectCode == QLatin1String("C"))
                    picture = img(u"vC机考误区.gif");
                else if (gm.SubjectCode == QLatin1String("V"))
                    picture = img(u"vc机考误区.gif");
                else if (gm.SubjectCode == QLatin1String("B"))
                    picture = img(u"vb机考误区.bmp");
                else if (gm.SubjectCode == QLatin1String("P"))
                    picture = img(u"vf机考误区.gif");
                showGuideVideo(picture, 1);
            }));
    onClick("qdrjsm2", when("ShowJKWQ", [this] { showGuideVideo(img(u"VF软件说明.gif"), 2); }));
    onClick("QDJCCZSC", when("VideoForm", [this, &windows] {
                windows.show(QStringLiteral("VideoForm"));
                hideMenu();
            }));
}

// The guide-video window loads (and reads GuideVideoKind) before the picture
// replaces its own; it takes the picture through its invokable setPicture.
void FunctionForm::showGuideVideo(const QString& picture, qint16 kind)
{
    auto& windows = m_services.windows;
    // setPicture is invoked by name, so no type beyond QWidget is needed here. It comes before
    // show(), so the window appears with the picture already replaced.
    if (!picture.isEmpty()) {
        if (QWidget* w = windows.window(QStringLiteral("ShowJKWQ")))
            QMetaObject::invokeMethod(w, "setPicture", Q_ARG(QString, picture));
    }
    windows.show(QStringLiteral("ShowJKWQ"));
    hideMenu();
    m_services.gm.GuideVideoKind = kind;
}

// Offers to go on with the set that GetOperTopicID() returns. Both mode fields are written first
// and keep their new values even when the record is refused or the answer is no.
void FunctionForm::resume()
{
    auto& gm = m_services.gm;
    gm.KeepFilesMode = 3;
    gm.ExamMode = 0;
    const qint32 set = gm.GetOperTopicID();
    // A record counts only for the current subject: with LastOperSubject "C" and SubjectCode "B",
    // set 12 is refused just as a set of 0 is.
    if (gm.LastOperSubject != gm.SubjectCode || set <= 0) {
        gm.dialogs().message(QStringLiteral("没有找到抽题纪录"), QStringLiteral("拒绝"), platform::MsgIcon::Critical);
        return;
    }
    const auto answer = gm.dialogs().message(QStringLiteral("您将继续做第（%1）套").arg(set), QStringLiteral("Kavrin"),
                                             platform::MsgIcon::Information, platform::MsgButtons::YesNo);
    if (answer != platform::MsgAnswer::Yes)
        return;
    gm.TopicID = set;
    hideMenu();
    m_services.windows.show(QStringLiteral("ExerOperSubjectForm"));
}

void FunctionForm::errorBookCheck()
{
    auto& gm = m_services.gm;
    const auto entries = state::ErrorBookStore(*gm.DbConnection).count();
    // A failed count is not an empty book: stop() does not return, so value() below is read only
    // from a good result.
    if (!entries)
        stop(QStringLiteral("读取错题库失败：%1").arg(entries.error().message));
    if (entries.value() <= 0) {
        gm.dialogs().message(QStringLiteral("系统无错题纪录！"), QStringLiteral("提示"), platform::MsgIcon::Information);
        return;
    }
    QWidget* form = m_services.windows.window(QStringLiteral("ErrorTopicForm"));
    m_services.windows.show(QStringLiteral("ErrorTopicForm"));
    // ArrangeList is invoked by name, after show(), because the window is known here only as a
    // QWidget.
    QMetaObject::invokeMethod(form, "ArrangeList");
    hideMenu();
}

// Runs the query before hiding the menu, so when there are no rows the user gets a message and is
// still on the menu. A failed query ends the program instead.
void FunctionForm::notesCheck()
{
    auto& gm = m_services.gm;
    // The browser lists what this same query finds.
    auto rows = gm.DbConnection->query(media::notesQuery(gm.SubjectCode));
    if (!rows)
        stop(QStringLiteral("读取学习笔记失败：%1").arg(rows.error().message));
    if (rows->empty()) {
        gm.dialogs().message(QStringLiteral("系统无学习笔记记录！"), QStringLiteral("提示"),
                             platform::MsgIcon::Information);
        return;
    }
    hideMenu();
    m_services.windows.show(QStringLiteral("ShowNotesListForm"));
}

}  // namespace shell
