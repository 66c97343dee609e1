/*
 * Builds a frameless picker with three tier panels and turns the row chosen in one of their lists
 * into a single set number. The constructor lays out the widgets, selects the first tier and then
 * fills the lists from the tier data. selectTier keeps the panel pictures, the enabled list and
 * m_selectedTier in step, and chosenSet reads them back. Accepting stores the number in the shared
 * module before the practice windows open, because those windows are opened by name alone.
 */
#include "written/examfrm2.h"

#include "platform/Dialogs.h"
#include "platform/PictureButton.h"
#include "platform/ShapeForm.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"
#include "platform/WindowNavigator.h"
#include "state/GerneralModule.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace written {

namespace {

// Object names by tier index. The same index 0 to 2 picks the entries of the two arrays below, the
// panel's left edge and its list, so all of them must keep one order.
const char* const kPanelNames[] = {"jichu", "dabiao", "youxiu"};
const char* const kListNames[] = {"jichucom", "dabiaocom", "youxiucom"};
const char* const kTierWords[] = {"基础篇", "达标篇", "优秀篇"};

// Tier 0 gives 模式选择(基础篇).bmp when selected and 模式选择(基础篇)2-2.bmp when not.
QString panelPicture(int tier, bool selected)
{
    return QStringLiteral("res\\img\\模式选择(") + QString::fromUtf8(kTierWords[tier])
           + (selected ? QStringLiteral(").bmp") : QStringLiteral(")2-2.bmp"));
}

}  // namespace

examfrm2::examfrm2(state::GerneralModule& module, platform::WindowNavigator& windows,
                   platform::SkinPictures& pictures, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), m_module(module), m_windows(windows),
      m_pictures(pictures)
{
    setObjectName(QStringLiteral("examfrm2"));
    setWindowTitle(QStringLiteral("Kavrin模拟软件"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Twips at 15 to the pixel: 8535 / 15 = 569 wide and 5160 / 15 = 344 high.
    setFixedSize(8535 / 15, 5160 / 15);

    quint8 key = 1;
    platform::ShapeFormFromPicture(*this, m_pictures.image(QStringLiteral("res\\img\\模式背景(黑).bmp")),
                                   key);
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, m_pictures.picture(QStringLiteral("res\\img\\模式背景.bmp")));
    setPalette(pal);
    setAutoFillBackground(true);
    new platform::WindowDrag(this, platform::DragVariant::Background);

    const int lefts[] = {270, 3000, 5730};
    for (int tier = 0; tier < 3; ++tier) {
        auto* panel = new platform::PictureButton(m_pictures, this);
        panel->setObjectName(QString::fromLatin1(kPanelNames[tier]));
        panel->setFixedPictureSize(platform::twipsRect(0, 0, 2535, 3660).size());
        panel->setGeometry(platform::twipsRect(lefts[tier], 680, 2535, 3660));
        connect(panel, &platform::PictureButton::clicked, this, [this, tier] { selectTier(tier); });
        m_panels[size_t(tier)] = panel;
        // The list is a child of its panel, so its position is measured from the panel's corner,
        // not the window's.
        auto* list = new QComboBox(panel);
        list->setObjectName(QString::fromLatin1(kListNames[tier]));
        list->setEditable(false);
        list->setGeometry(platform::twipsRect(120, 600, 2295, 300));
        list->setStyleSheet(QStringLiteral("QComboBox { background-color: #FFE0C0; }"));
        m_lists[size_t(tier)] = list;
    }
    auto* ok = new platform::PictureButton(m_pictures, this);
    ok->setObjectName(QStringLiteral("queding"));
    ok->setFixedPictureSize(platform::twipsRect(0, 0, 1290, 495).size());
    ok->setGeometry(platform::twipsRect(5760, 4420, 1290, 495));
    ok->setPictures(QStringLiteral("res\\img\\模式(确定)1-2.bmp"),
                    QStringLiteral("res\\img\\模式(确定)2-2.bmp"));
    connect(ok, &platform::PictureButton::clicked, this, &examfrm2::accept);
    auto* back = new platform::PictureButton(m_pictures, this);
    back->setObjectName(QStringLiteral("quxiao"));
    back->setFixedPictureSize(platform::twipsRect(0, 0, 1290, 495).size());
    back->setGeometry(platform::twipsRect(7080, 4420, 1290, 495));
    back->setPictures(QStringLiteral("res\\img\\模式(返回)1-2.bmp"),
                      QStringLiteral("res\\img\\模式(返回)2-2.bmp"));
    connect(back, &platform::PictureButton::clicked, this, &examfrm2::cancel);
    // The buttons' own face until their first press.
    ok->setPicture(ok->normalPicture());
    back->setPicture(back->normalPicture());

    // Needs every panel and list to exist, as it touches all three pairs. Running before the tier
    // data is read, it also gives the panels their pictures when that read fails.
    selectTier(0);
    auto tiers = state::tongGuanMode::create(m_module);
    if (!tiers) {
        // An unreadable tier file: the data-file message, then the picker closes.
        m_module.showDataFileError();
        // The close waits for the event loop, so the constructor can finish first. Until then
        // m_tiers stays empty and chosenSet returns nothing.
        QTimer::singleShot(0, this, &QWidget::close);
    } else {
        m_tiers = tiers.value();
        const auto lists = m_tiers->showQuest();
        const QStringList* entries[] = {&lists.jichu, &lists.dabiao, &lists.youxiu};
        for (size_t i = 0; i < 3; ++i) {
            m_lists[i]->addItems(*entries[i]);
            // An empty tier gets index -1, which chosenSet treats as no choice.
            m_lists[i]->setCurrentIndex(entries[i]->isEmpty() ? -1 : 0);
        }
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

// Expects a tier from 0 to 2. Lists that are disabled keep their current row, so returning to a
// tier brings back its earlier choice.
void examfrm2::selectTier(int tier)
{
    for (int i = 0; i < 3; ++i) {
        m_panels[size_t(i)]->setPicture(panelPicture(i, i == tier));
        m_lists[size_t(i)]->setEnabled(i == tier);
    }
    m_selectedTier = qint16(tier);
}

std::optional<qint32> examfrm2::chosenSet() const
{
    if (!m_tiers)
        return std::nullopt;
    const int p = m_lists[size_t(m_selectedTier)]->currentIndex();
    // An empty tier has nothing selected: refuse it rather than open the
    // first set of the next tier.
    if (p < 0)
        return std::nullopt;
    // Sets are numbered from 1 straight through the tiers, so the counts of the earlier tiers are
    // added to the row. If getjichuCode() gives 10 and getdabiaoCode() gives 5, row 2 of the third
    // list is 10 + 5 + 2 + 1 = 18.
    qint32 base = 0;
    if (m_selectedTier >= 1)
        base += m_tiers->getjichuCode();
    if (m_selectedTier >= 2)
        base += m_tiers->getdabiaoCode();
    return base + p + 1;
}

void examfrm2::accept()
{
    // Cleared before the choice is checked, so a refused OK resets it too.
    m_module.ExamMode = 0;
    const auto set = chosenSet();
    if (!set || *set <= 0) {
        m_module.dialogs().message(QStringLiteral("请选择，题目套号！"), QStringLiteral("拒绝"),
                                   platform::MsgIcon::Critical);
        return;
    }
    m_module.KeepFilesMode = 0;
    m_module.TopicID = *set;
    m_windows.unload(QStringLiteral("examfrm2"));
    // WA_DeleteOnClose makes close() queue the deletion for the event loop, which lets the steps
    // below still use the members.
    close();
    // The main menu stays loaded for the whole run; hiding it needs no load.
    if (QWidget* menu = m_windows.load(QStringLiteral("FunctionForm")))
        menu->hide();
    m_windows.show(QStringLiteral("ExerOperSubjectForm"));
    m_module.SaveOperTopicID(m_module.TopicID);
    m_windows.show(QStringLiteral("TipForm"));
}

// Leaves without writing to the module, so an earlier TopicID stays in force.
void examfrm2::cancel()
{
    m_windows.unload(QStringLiteral("examfrm2"));
    close();
}

}  // namespace written
