#include "onmachine/TestNotice.h"

#include "onmachine/MockTestRules.h"
#include "platform/WindowNavigator.h"
#include "platform/PictureButton.h"
#include "platform/Twips.h"
#include "state/GerneralModule.h"

#include <QFontInfo>
#include <QLabel>

namespace onmachine {

namespace {

QLabel* addLabel(QWidget* parent, const char* name, QRect twips, const QFont& font, const QString& colour,
                 const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setMouseTracking(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!colour.isEmpty())
        label->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    if (twips.width() > 0) {
        label->setGeometry(platform::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    } else {
        label->move(platform::twipsToPixels(twips.x()), platform::twipsToPixels(twips.y()));
        label->adjustSize();
    }
    return label;
}

}  // namespace

TestNotice::TestNotice(MockTestDeps deps, QWidget* parent)
    : MockEntryWindow(deps, QStringLiteral("TestNotice"), {9615, 6795}, backgroundPicture(), parent)
{
    const auto& m = m_deps.module;
    QFont kai(QStringLiteral("楷体_GB2312"));
    kai.setPointSizeF(18);
    kai.setBold(true);
    const QFont small = songTi(10.5, true);
    addLabel(this, "Label3", {4057, 1440, 0, 0}, kai, {}, QStringLiteral("考试须知"));
    addLabel(this, "TestLoginID", {840, 2040, 3375, 255}, small, QStringLiteral("black"),
             QStringLiteral("准考证号: ") + m.TicketNumber);
    addLabel(this, "Label15", {840, 2280, 3615, 375}, small, QStringLiteral("black"),
             QStringLiteral("姓名：") + m.SubjectTitle);
    addLabel(this, "LabelTime", {5880, 2040, 3375, 255}, small, QStringLiteral("red"), NoticeTimeText(m.RemainSeconds));
    // The label breaks lines at LF; the list itself is joined by CR LF.
    QString list = NoticeQuestionList(m.SubjectCode);
    list.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    addLabel(this, "Label2", {1080, 2880, 7335, 2295}, small, {}, list);
    addLabel(this, "Label4", {840, 4800, 0, 0}, songTi(21.75, true), QStringLiteral("red"), QStringLiteral("注意："));
    auto* note = addLabel(this, "Label1", {2760, 4800, 6255, 975}, songTi(18, true),
                          QStringLiteral("rgb(253, 244, 74)"),
                          QStringLiteral("考生必须在自己的考生文件夹下进行考试，否则会影响考试成绩"));
    note->setWordWrap(true);
    // The CJK faces here space their lines almost one and a half ems apart
    // and leave a sixth of an em blank above the glyphs, so the second line
    // would run under the start button, which overlaps the box's foot. Lines
    // of a fixed height a sixth over one em keep both lines above it.
    const int linePixels = QFontInfo(note->font()).pixelSize() * 7 / 6;
    note->setTextFormat(Qt::RichText);
    note->setText(QStringLiteral("<div style=\"-qt-line-height-type:fixed; line-height:%1px\">%2</div>")
                      .arg(linePixels)
                      .arg(note->text().toHtmlEscaped()));

    m_start = addButton("TestCommand", {3120, 5640, 4020, 900});
    m_start->setPictures(QStringLiteral("res\\JSKS1_1.bmp"), QStringLiteral("res\\JSKS1_3.bmp"));
    m_start->setPicture(QStringLiteral("res\\JSKS1_1.bmp"));
    connect(m_start, &platform::PictureButton::clicked, this, &TestNotice::TestCommand_Click);
}

void TestNotice::mouseMoveEvent(QMouseEvent* event)
{
    m_start->setPicture(m_start->normalPicture());
    QWidget::mouseMoveEvent(event);
}

void TestNotice::giveUp()
{
    // The main menu is hidden while the test is entered; giving up returns to it.
    m_deps.module.ExamMode = 0;
    unloadSelf();
    m_deps.windows.show(QStringLiteral("FunctionForm"));
}

void TestNotice::TestCommand_Click()
{
    auto& m = m_deps.module;
    if (!penCountFileValid(m)) {
        m.showDataFileError();
        giveUp();
        return;
    }
    if (m.TopicID == 0) {
        const auto set = drawTestSet(m, m_deps.random);
        if (!set) {
            m.showDataFileError();
            giveUp();
            return;
        }
        m.TopicID = *set;
    }
    if (usesOfficeTestSetting(m.SubjectCode)) {
        // No mock-test window exists for the level-one subjects.
        giveUp();
        return;
    }
    unloadSelf();
    m_deps.windows.show(QStringLiteral("TestOperSubjectForm"));
    m_deps.windows.unload(QStringLiteral("LoginTestForm"));
    m_deps.windows.hide(QStringLiteral("FunctionForm"));
    SaveStoredTestValue(m, TestOperValue(m.TicketNumber, m.TopicID));
    m_deps.windows.show(QStringLiteral("TipForm"));
}

}  // namespace onmachine
