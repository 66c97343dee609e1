#include "simulator/written/WrittenWindows.h"

#include "platform/Dialogs.h"
#include "platform/FolderGuard.h"
#include "platform/HandCursor.h"
#include "platform/PictureButton.h"
#include "platform/RichText.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"
#include "platform/WindowNavigator.h"
#include "platform/WindowRegistry.h"
#include "simulator/GerneralModule.h"
#include "simulator/QyvScreenForm.h"
#include "simulator/QyvTipForm.h"
#include "simulator/SubjectProfile.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTreeWidget>

namespace simulator {

using platform::twipsRect;
using platform::twipsToPixels;
using written::Section;

namespace {

QString image(const QString& file)
{
    return QStringLiteral("Image\\") + file;
}

QFont pointFont(const QString& face, double points, bool bold = false)
{
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

written::WrittenPaperStore paperStore(GerneralModule& gm)
{
    return written::WrittenPaperStore(*gm.DbConnection, gm.SubjectCode);
}

// The record count of a section's count query; 0 when there is no database or the query fails.
int sectionCount(GerneralModule& gm, Section section)
{
    if (!gm.DbConnection)
        return 0;
    const auto n = paperStore(gm).count(section, gm.FixedPaperNumber);
    return n ? n.value() : 0;
}

// Every question of a section, converted one by one and appended in TiID order.
void fillQuestionBox(GerneralModule& gm, Section section, QTextEdit* box)
{
    box->clear();
    if (!gm.DbConnection)
        return;
    const auto texts = paperStore(gm).questionTexts(section, gm.FixedPaperNumber);
    if (!texts)
        return;
    QTextCursor cursor(box->document());
    cursor.movePosition(QTextCursor::End);
    for (const QString& text : texts.value()) {
        QTextDocument temp;
        platform::readRtf(text, temp);
        cursor.insertFragment(QTextDocumentFragment(&temp));
        cursor.insertBlock();
    }
    box->moveCursor(QTextCursor::Start);
}

void showRichText(QTextEdit* box, const QString& rtf)
{
    QTextDocument doc;
    platform::readRtf(rtf, doc);
    box->setDocument(doc.clone(box));
}

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

}  // namespace

namespace written {

CardPlace cardPlace(int question)
{
    const int r = (question - 1) / 10;
    const int c = (question - 1) % 10;
    CardPlace place;
    place.number = QRect(410 * c + 160, 1000 * r + 120, 255, 255);
    const int tops[] = {340, 530, 720, 910};
    for (int k = 0; k < 4; ++k)
        place.letters[size_t(k)] = QPoint(410 * c + 100, 1000 * r + tops[k]);
    return place;
}

void ChoiceCard::choose(int question, int letter)
{
    if (question < 1 || question > count() || letter < 0 || letter > 3)
        return;
    m_letters[size_t(question - 1)] = letter + 1;
}

int ChoiceCard::chosen(int question) const
{
    if (question < 1 || question > count())
        return -1;
    return m_letters[size_t(question - 1)] - 1;
}

QString ChoiceCard::chosenLetter(int question) const
{
    const int k = chosen(question);
    return k < 0 ? QString() : QString(QChar(u'A' + k));
}

void clearClipboard()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->clear(QClipboard::Selection);
}

CopyGuard::CopyGuard(QWidget* box, bool onKeyDown) : QObject(box), m_onKeyDown(onKeyDown)
{
    box->installEventFilter(this);
}

bool CopyGuard::eventFilter(QObject* watched, QEvent* event)
{
    const bool down = event->type() == QEvent::KeyPress;
    if (down || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrlAlone = (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
        if (key->key() == Qt::Key_C && ctrlAlone && (!down || m_onKeyDown)) {
            if (down) {
                // Let the box copy first, then empty what it copied.
                watched->removeEventFilter(this);
                QCoreApplication::sendEvent(watched, event);
                watched->installEventFilter(this);
                clearClipboard();
                return true;
            }
            clearClipboard();
        }
        // The typed Ctrl+C character (code 3) of the scoring window's boxes.
        if (down && !m_onKeyDown && key->text() == QString(QChar(3))) {
            watched->removeEventFilter(this);
            QCoreApplication::sendEvent(watched, event);
            watched->installEventFilter(this);
            clearClipboard();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void markBarHidden(platform::WindowNavigator& windows)
{
    if (auto* bar = qobject_cast<QyvTipForm*>(windows.loaded(QStringLiteral("QyvTipForm"))))
        bar->markTestWindowHidden();
}

}  // namespace written

void registerWrittenWindows(platform::WindowRegistry& registry, const WrittenServices& services)
{
    registry.registerWindow(QStringLiteral("QyvPenForm"), [services] { return new QyvPenForm(services); });
    registry.registerWindow(QStringLiteral("QyvChFrm"), [services] { return new QyvChFrm(services); });
    registry.registerWindow(QStringLiteral("QyvCmFrm"), [services] { return new QyvCmFrm(services); });
    registry.registerWindow(QStringLiteral("QyvScFrm"), [services] { return new QyvScFrm(services); });
}

// ---- WrittenForm

WrittenForm::WrittenForm(WrittenServices services, const QString& name, QSize size, const QString& skin)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_services(services)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("VORN模拟考试软件"));
    setFixedSize(size);
    setMouseTracking(true);
    m_skin = m_services.pictures.picture(image(skin));
    m_drag = new platform::WindowDrag(this, platform::DragVariant::TopTenth);
}

platform::PictureButton* WrittenForm::addPictureButton(const QString& name, const QString& stem, QPoint at)
{
    auto* button = new platform::PictureButton(m_services.pictures, this);
    button->setObjectName(name);
    button->move(at);
    button->setPictures(image(stem + QStringLiteral("1.jpg")), image(stem + QStringLiteral("3.jpg")));
    button->setHoverPicture(image(stem + QStringLiteral("2.jpg")));
    button->setPicture(button->normalPicture());
    return button;
}

void WrittenForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_skin);
}

void WrittenForm::showEvent(QShowEvent* event)
{
    if (!m_centred) {
        m_centred = true;
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}

void WrittenForm::mouseMoveEvent(QMouseEvent* event)
{
    restorePictures();
    QWidget::mouseMoveEvent(event);
}

void WrittenForm::refuseClose()
{
    hide();
    written::markBarHidden(m_services.windows);
}

void WrittenForm::closeEvent(QCloseEvent* event)
{
    if (m_services.gm.ForceClose == 0) {
        event->ignore();
        refuseClose();
        return;
    }
    event->accept();
    m_services.windows.unload(objectName());
}

bool WrittenForm::event(QEvent* event)
{
    // The registry unloads a window by deleting it later; the program's exit deletes directly.
    if (event->type() == QEvent::DeferredDelete && !m_unloaded) {
        m_unloaded = true;
        formUnload();
    }
    return QWidget::event(event);
}

// ---- QyvPenForm

QyvPenForm::QyvPenForm(WrittenServices services)
    : WrittenForm(services, QStringLiteral("QyvPenForm"), QSize(600, 450), QStringLiteral("WrittenPen.jpg"))
{
    setFont(pointFont(QStringLiteral("宋体"), 10.5));
    m_labelLevel = new QLabel(this);
    m_labelLevel->setObjectName(QStringLiteral("LabelLevel"));
    m_labelLevel->setGeometry(twipsRect(3840, 120, 2655, 375));
    m_labelLevel->setFont(pointFont(QStringLiteral("Arial"), 14.25, true));
    setTextColour(m_labelLevel, palette().color(QPalette::Highlight));
    m_drag->addHandle(m_labelLevel);

    m_choiceCmd = addPictureButton(QStringLiteral("ChoiceCmd"), QStringLiteral("WrittenCh"),
                                   QPoint(twipsToPixels(220), twipsToPixels(740)));
    m_complCmd = addPictureButton(QStringLiteral("ComplCmd"), QStringLiteral("WrittenCm"),
                                  QPoint(twipsToPixels(1460), twipsToPixels(740)));
    m_choiceCmd->setCursor(platform::handCursor());
    m_complCmd->setCursor(platform::handCursor());
    m_offPicture = addPictureButton(QStringLiteral("OffPicture"), QStringLiteral("WrittenReturn"),
                                    QPoint(twipsToPixels(8550), twipsToPixels(60)));

    m_topicText = new QPlainTextEdit(this);
    m_topicText->setObjectName(QStringLiteral("TopicText"));
    m_topicText->setGeometry(twipsRect(240, 1240, 8535, 5000));
    m_topicText->setFont(pointFont(QStringLiteral("宋体"), 12));
    m_topicText->setReadOnly(true);
    m_topicText->setVisible(false);

    connect(m_choiceCmd, &platform::PictureButton::clicked, this, &QyvPenForm::ChoiceCmd_Click);
    connect(m_complCmd, &platform::PictureButton::clicked, this, &QyvPenForm::ComplCmd_Click);
    connect(m_offPicture, &platform::PictureButton::clicked, this, &QyvPenForm::OffPicture_Click);

    // Load.
    auto& gm = m_services.gm;
    gm.RebuildSheets = 1;
    m_labelLevel->setText(gm.SubjectTitle);
    m_topicText->setVisible(true);
    const SubjectProfileEntry* profile = findSubjectProfile(gm.SubjectCode);
    m_topicText->setPlainText(profile ? profile->writtenRules : QString());
}

void QyvPenForm::ChoiceCmd_Click()
{
    m_services.windows.show(QStringLiteral("QyvChFrm"));
    hide();
    m_services.gm.WrittenPage = 0;
}

void QyvPenForm::ComplCmd_Click()
{
    m_services.windows.show(QStringLiteral("QyvCmFrm"));
    hide();
    m_services.gm.WrittenPage = 1;
}

void QyvPenForm::OffPicture_Click()
{
    auto& gm = m_services.gm;
    if (gm.FixedPaperChosen == 1) {
        gm.dialogs().message(QStringLiteral("你未交卷，请交卷后返回软件主界面"), quillexTitle());
        return;
    }
    close();
    m_services.windows.show(QStringLiteral("QyvMain"));
}

void QyvPenForm::formUnload()
{
    m_services.windows.unload(QStringLiteral("QyvTipForm"));
    m_services.gm.ForceClose = 0;
}

void QyvPenForm::restorePictures()
{
    m_choiceCmd->restoreNormalPicture();
    m_complCmd->restoreNormalPicture();
    m_offPicture->restoreNormalPicture();
}

// ---- QyvChFrm

QyvChFrm::QyvChFrm(WrittenServices services)
    : WrittenForm(services, QStringLiteral("QyvChFrm"), QSize(800, 600), QStringLiteral("WrittenChoice.jpg"))
{
    m_topicBox = new QTextEdit(this);
    m_topicBox->setObjectName(QStringLiteral("ChoiceTopicRichTextBox"));
    m_topicBox->setGeometry(twipsRect(80, 600, 7460, 8260));
    m_topicBox->setReadOnly(true);
    new written::CopyGuard(m_topicBox, true);

    m_card_panel = new QWidget(this);
    m_card_panel->setObjectName(QStringLiteral("Picture2"));
    m_card_panel->setGeometry(twipsRect(7600, 600, 4335, 8295));
    m_card_panel->setAutoFillBackground(true);
    QPalette panel = m_card_panel->palette();
    panel.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    m_card_panel->setPalette(panel);

    m_goBack = addPictureButton(QStringLiteral("GoBack"), QStringLiteral("ChReturn"),
                                QPoint(twipsToPixels(10890), twipsToPixels(60)));
    connect(m_goBack, &platform::PictureButton::clicked, this, &QyvChFrm::GoBack_Click);

    // Load.
    auto& gm = m_services.gm;
    gm.CurChoice = 1;
    gm.ChoiceCount = qint16(countRows());
    buildCard(gm.ChoiceCount);
    MarkCurrentChoice();
    fillQuestionBox(gm, Section::Choice, m_topicBox);
}

int QyvChFrm::countRows() const
{
    return sectionCount(m_services.gm, Section::Choice);
}

void QyvChFrm::buildCard(int questions)
{
    for (QLabel* l : m_numbers)
        delete l;
    for (auto& row : m_letters)
        for (QLabel* l : row)
            delete l;
    m_numbers.clear();
    m_letters.clear();
    m_card.reset(questions);
    const QFont font = pointFont(QStringLiteral("宋体"), 9);
    for (int i = 1; i <= questions; ++i) {
        const written::CardPlace place = written::cardPlace(i);
        auto* number = new QLabel(QString::number(i), m_card_panel);
        number->setObjectName(QStringLiteral("ChoiceIDLable(%1)").arg(i));
        number->setGeometry(twipsRect(place.number.x(), place.number.y(), 255, 255));
        number->setFont(font);
        number->show();
        m_numbers.push_back(number);
        std::array<QLabel*, 4> letters{};
        for (int k = 0; k < 4; ++k) {
            const QChar letter(u'A' + k);
            auto* label = new QLabel(QStringLiteral("[") + letter + QStringLiteral("]"), m_card_panel);
            label->setObjectName(QStringLiteral("Label%1(%2)").arg(letter).arg(i));
            label->setFont(font);
            label->setAutoFillBackground(true);
            label->move(twipsToPixels(place.letters[size_t(k)].x()),
                        twipsToPixels(place.letters[size_t(k)].y()));
            label->adjustSize();
            label->installEventFilter(this);
            label->show();
            letters[size_t(k)] = label;
        }
        m_letters.push_back(letters);
        paintLetters(i);
    }
}

// The letters' colours follow the card: untouched in the panel's colours,
// the chosen one black on white text, the others white with red text.
void QyvChFrm::paintLetters(int question)
{
    const int chosen = m_card.chosen(question);
    for (int k = 0; k < 4; ++k) {
        QLabel* label = m_letters[size_t(question - 1)][size_t(k)];
        QPalette p = label->palette();
        if (chosen < 0) {
            p.setColor(QPalette::Window, palette().color(QPalette::Highlight));
            p.setColor(QPalette::WindowText, kRed);
        } else if (chosen == k) {
            p.setColor(QPalette::Window, Qt::black);
            p.setColor(QPalette::WindowText, Qt::white);
        } else {
            p.setColor(QPalette::Window, Qt::white);
            p.setColor(QPalette::WindowText, kRed);
        }
        label->setPalette(p);
    }
}

void QyvChFrm::MarkCurrentChoice()
{
    const int n = qMin(countRows(), int(m_numbers.size()));
    for (int i = 1; i <= n; ++i) {
        QLabel* label = m_numbers[size_t(i - 1)];
        setTextColour(label, Qt::black);
        QFont f = label->font();
        f.setBold(false);
        label->setFont(f);
    }
    if (QLabel* current = numberLabel(int(m_services.gm.CurChoice))) {
        setTextColour(current, kBlue);
        QFont f = current->font();
        f.setBold(true);
        current->setFont(f);
    }
}

void QyvChFrm::clickLetter(int question, int letter)
{
    if (question < 1 || question > m_card.count())
        return;
    m_card.choose(question, letter);
    paintLetters(question);
    m_services.gm.CurChoice = question;
    QLabel* number = numberLabel(question);
    setTextColour(number, kBlue);
    QFont f = number->font();
    f.setBold(true);
    number->setFont(f);
}

void QyvChFrm::Form_Activate()
{
    auto& gm = m_services.gm;
    if (gm.RebuildSheets != 1)
        return;
    gm.CurChoice = 1;
    gm.ChoiceCount = qint16(countRows());
    buildCard(gm.ChoiceCount);
    MarkCurrentChoice();
    gm.RebuildSheets = 0;
}

void QyvChFrm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    WrittenForm::changeEvent(event);
}

void QyvChFrm::GoBack_Click()
{
    hide();
    m_services.gm.WrittenPage = 2;
    m_services.windows.show(QStringLiteral("QyvPenForm"));
}

void QyvChFrm::refuseClose()
{
    hide();
    written::markBarHidden(m_services.windows);
}

void QyvChFrm::restorePictures()
{
    m_goBack->restoreNormalPicture();
}

bool QyvChFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (size_t i = 0; i < m_letters.size(); ++i)
            for (int k = 0; k < 4; ++k)
                if (m_letters[i][size_t(k)] == watched) {
                    clickLetter(int(i) + 1, k);
                    return true;
                }
    }
    return WrittenForm::eventFilter(watched, event);
}

QLabel* QyvChFrm::numberLabel(int question) const
{
    return question >= 1 && question <= int(m_numbers.size()) ? m_numbers[size_t(question - 1)] : nullptr;
}

QLabel* QyvChFrm::letterLabel(int question, int letter) const
{
    return question >= 1 && question <= int(m_letters.size())
               ? m_letters[size_t(question - 1)][size_t(letter)]
               : nullptr;
}

// ---- QyvCmFrm

QyvCmFrm::QyvCmFrm(WrittenServices services)
    : WrittenForm(services, QStringLiteral("QyvCmFrm"), QSize(800, 600), QStringLiteral("WrittenBlank.jpg"))
{
    setFont(pointFont(QStringLiteral("宋体"), 12));
    m_goBack = addPictureButton(QStringLiteral("GoBack"), QStringLiteral("ChReturn"),
                                QPoint(twipsToPixels(10890), twipsToPixels(60)));
    connect(m_goBack, &platform::PictureButton::clicked, this, &QyvCmFrm::GoBack_Click);

    m_topicBox = new QTextEdit(this);
    m_topicBox->setObjectName(QStringLiteral("CompleTopicRichTextBox"));
    m_topicBox->setGeometry(twipsRect(60, 600, 8430, 6735));
    m_topicBox->setReadOnly(true);
    new written::CopyGuard(m_topicBox, true);

    m_testList = new QTreeWidget(this);
    m_testList->setObjectName(QStringLiteral("TestList"));
    m_testList->setGeometry(twipsRect(8550, 600, 3375, 8295));
    m_testList->setRootIsDecorated(false);
    m_testList->setHeaderLabels({QStringLiteral("题型"), QStringLiteral("题目")});
    m_testList->setColumnWidth(0, twipsToPixels(2540));
    m_testList->setColumnWidth(1, twipsToPixels(2540));
    m_testList->installEventFilter(this);
    connect(m_testList, &QTreeWidget::itemClicked, this, [this] { chooseSelectedQuestion(); });

    const int labelTops[] = {7560, 7920, 8280, 8640};
    const int boxTops[] = {7440, 7800, 8160, 8520};
    for (int k = 0; k < 4; ++k) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label%1").arg(k + 1));
        label->setGeometry(twipsRect(120, labelTops[k], 375, 255));
        QFont f = pointFont(QStringLiteral("Arial"), 12, true);
        f.setItalic(true);
        label->setFont(f);
        label->setVisible(false);
        m_labels[size_t(k)] = label;
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("CompleText%1").arg(k + 1));
        box->setGeometry(twipsRect(480, boxTops[k], 7935, k == 0 ? 360 : 375));
        box->setVisible(false);
        m_boxes[size_t(k)] = box;
    }

    // Load.
    auto& gm = m_services.gm;
    gm.CurBlank = 1;
    const int b = countRows();
    gm.BlankCount = qint16(b);
    buildList(b);
    GotoBlankTopic();
    fillQuestionBox(gm, Section::Blank, m_topicBox);
}

int QyvCmFrm::countRows() const
{
    return sectionCount(m_services.gm, Section::Blank);
}

void QyvCmFrm::buildList(int questions)
{
    m_testList->clear();
    m_store.assign(size_t(qMax(0, questions)), {});
    for (int n = 1; n <= questions; ++n)
        new QTreeWidgetItem(m_testList, {QStringLiteral("填空题"),
                                         QStringLiteral("第 ") + QString::number(n) + QStringLiteral(" 题")});
}

void QyvCmFrm::SaveBlankAnswers()
{
    const qint32 n = m_services.gm.CurBlank;
    if (n < 1 || n > qint32(m_store.size()))
        return;
    for (int k = 0; k < m_inUse; ++k)
        m_store[size_t(n - 1)][size_t(k)] = m_boxes[size_t(k)]->text();
}

void QyvCmFrm::GotoBlankTopic()
{
    const qint32 n = m_services.gm.CurBlank;
    if (n >= 1 && n <= m_testList->topLevelItemCount())
        m_testList->setCurrentItem(m_testList->topLevelItem(n - 1));
    ShowBlankTopic();
}

void QyvCmFrm::ShowBlankTopic()
{
    auto& gm = m_services.gm;
    const qint32 n = gm.CurBlank;
    int e = 0;
    int s = 0;
    if (gm.DbConnection) {
        const auto row = paperStore(gm).blankRow(gm.FixedPaperNumber, n);
        if (row && row.value()) {
            e = row.value()->Empty_Number;
            s = row.value()->Space_ID;
        }
    }
    m_inUse = e >= 1 && e <= 4 ? e : 0;
    for (int k = 0; k < 4; ++k) {
        m_labels[size_t(k)]->setText(QString::number(s + k));
        m_labels[size_t(k)]->setVisible(k < m_inUse);
        m_boxes[size_t(k)]->setVisible(k < m_inUse);
        m_boxes[size_t(k)]->setText(storedAnswer(n, k + 1));
    }
}

QString QyvCmFrm::storedAnswer(int question, int blank) const
{
    if (question < 1 || question > int(m_store.size()) || blank < 1 || blank > 4)
        return QString();
    return m_store[size_t(question - 1)][size_t(blank - 1)];
}

void QyvCmFrm::chooseSelectedQuestion()
{
    QTreeWidgetItem* item = m_testList->currentItem();
    if (!item || !item->isSelected())
        return;
    SaveBlankAnswers();
    const QString text = item->text(1);
    m_services.gm.CurBlank = text.mid(2, text.size() - 4).toInt();
    GotoBlankTopic();
}

void QyvCmFrm::Form_Activate()
{
    auto& gm = m_services.gm;
    if (gm.RebuildSheets != 1)
        return;
    gm.CurBlank = 1;
    const int b = countRows();
    gm.BlankCount = qint16(b);
    buildList(b);
    GotoBlankTopic();
    gm.RebuildSheets = 0;
}

void QyvCmFrm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    WrittenForm::changeEvent(event);
}

void QyvCmFrm::GoBack_Click()
{
    SaveBlankAnswers();
    hide();
    m_services.gm.WrittenPage = 2;
    m_services.windows.show(QStringLiteral("QyvPenForm"));
}

void QyvCmFrm::refuseClose()
{
    SaveBlankAnswers();
    hide();
    written::markBarHidden(m_services.windows);
}

void QyvCmFrm::formUnload()
{
    m_services.windows.unload(QStringLiteral("QyvTipForm"));
}

void QyvCmFrm::restorePictures()
{
    m_goBack->restoreNormalPicture();
}

bool QyvCmFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_testList && event->type() == QEvent::KeyRelease)
        chooseSelectedQuestion();
    return WrittenForm::eventFilter(watched, event);
}

// ---- QyvScFrm

QyvScFrm::QyvScFrm(WrittenServices services)
    : WrittenForm(services, QStringLiteral("QyvScFrm"), QSize(800, 600), QStringLiteral("WrittenScore.jpg"))
{
    setFont(pointFont(QStringLiteral("Arial"), 10.5));
    const auto heading = [this](const QString& name, const QString& text, int left, int top) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setFont(pointFont(QStringLiteral("微软雅黑"), 12));
        setTextColour(label, Qt::white);
        label->move(twipsToPixels(left), twipsToPixels(top));
        label->adjustSize();
        return label;
    };
    heading(QStringLiteral("Label2"), QStringLiteral("评分结果"), 120, 615);
    heading(QStringLiteral("Label1"), QStringLiteral("总分："), 2040, 615);
    m_label3 = heading(QStringLiteral("Label3"), QStringLiteral("题目文件"), 5660, 615);
    m_label4 = heading(QStringLiteral("Label4"), QStringLiteral("解析"), 5660, 4680);
    m_scoreLabel = new QLabel(this);
    m_scoreLabel->setObjectName(QStringLiteral("ScoreLabel"));
    m_scoreLabel->setFont(pointFont(QStringLiteral("微软雅黑"), 14.25, true));
    setTextColour(m_scoreLabel, kRed);
    m_scoreLabel->move(twipsToPixels(3000), twipsToPixels(600) - 4);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ScoreListView"));
    m_list->setGeometry(twipsRect(80, 930, 5415, 7935));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("题目类型"), QStringLiteral("题号"), QStringLiteral("分值"),
                             QStringLiteral("单项得分"), QStringLiteral("标准答案"),
                             QStringLiteral("考生答案")});
    const int widths[] = {1589, 1075, 1075, 1605, 1781, 1781};
    for (int c = 0; c < 6; ++c)
        m_list->setColumnWidth(c, twipsToPixels(widths[c]));
    m_list->installEventFilter(this);
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowTopicInfo(m_list->indexOfTopLevelItem(item) + 1); });

    m_divider = new QPushButton(this);
    m_divider->setObjectName(QStringLiteral("Command1"));
    m_divider->setGeometry(twipsRect(5495, 950, 90, 7935));
    m_divider->setCursor(Qt::SplitHCursor);
    m_divider->installEventFilter(this);

    m_topicText = new QTextEdit(this);
    m_topicText->setObjectName(QStringLiteral("TopicRichText"));
    m_topicText->setGeometry(twipsRect(5560, 960, 6360, 3735));
    m_topicText->setReadOnly(true);
    new written::CopyGuard(m_topicText, false);
    m_resultText = new QTextEdit(this);
    m_resultText->setObjectName(QStringLiteral("ResultRichText"));
    m_resultText->setGeometry(twipsRect(5560, 5040, 6360, 3855));
    m_resultText->setReadOnly(true);
    new written::CopyGuard(m_resultText, false);

    m_offPicture = addPictureButton(QStringLiteral("OffPicture"), QStringLiteral("ChReturn"),
                                    QPoint(twipsToPixels(10890), twipsToPixels(60)));
    connect(m_offPicture, &platform::PictureButton::clicked, this, &QyvScFrm::OffPicture_Click);

    scoreAndList();
    releaseCover();
}

void QyvScFrm::scoreAndList()
{
    auto& gm = m_services.gm;
    written::PaperRows paper;
    written::HandedInAnswers answers;
    const int c = sectionCount(gm, Section::Choice);
    const int b = sectionCount(gm, Section::Blank);
    // The sheets hold the answers; one the candidate never opened is loaded hidden for the reading.
    auto* cm = qobject_cast<QyvCmFrm*>(m_services.windows.load(QStringLiteral("QyvCmFrm")));
    if (cm)
        cm->SaveBlankAnswers();
    auto* ch = qobject_cast<QyvChFrm*>(m_services.windows.load(QStringLiteral("QyvChFrm")));
    if (gm.DbConnection) {
        const auto store = paperStore(gm);
        for (int i = 1; i <= c; ++i) {
            const auto row = store.choiceRow(gm.FixedPaperNumber, i);
            paper.choice.push_back(row ? row.value() : std::nullopt);
            answers.letters.push_back(ch ? ch->chosenLetter(i) : QString());
        }
        for (int h = 1; h <= b; ++h) {
            const auto row = store.blankRow(gm.FixedPaperNumber, h);
            paper.blank.push_back(row ? row.value() : std::nullopt);
            std::array<QString, 4> typed;
            for (int k = 1; k <= 4; ++k)
                typed[size_t(k - 1)] = cm ? cm->storedAnswer(h, k) : QString();
            answers.blanks.push_back(typed);
        }
    }
    m_scored = written::scorePaper(paper, answers);

    for (const written::ScoreRow& row : m_scored.rows) {
        auto* item = new QTreeWidgetItem(m_list);
        if (row.heading) {
            item->setText(0, row.columns[0]);
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
            continue;
        }
        for (int col = 0; col < 6; ++col)
            item->setText(col, row.columns[size_t(col)]);
        item->setForeground(0, row.right ? kBlue : kRed);
    }
    m_scoreLabel->setText(m_scored.total.text());
    m_scoreLabel->adjustSize();
}

void QyvScFrm::releaseCover()
{
    auto* cover = qobject_cast<QyvScreenForm*>(m_services.windows.loaded(QyvScreenForm::name()));
    if (!cover)
        return;
    cover->mark();
    m_services.windows.unload(QyvScreenForm::name());
}

void QyvScFrm::ShowTopicInfo(int row)
{
    if (row < 1 || row > int(m_scored.rows.size()))
        return;
    const written::ScoreRow& r = m_scored.rows[size_t(row - 1)];
    m_topicText->clear();
    m_resultText->clear();
    auto& gm = m_services.gm;
    if (r.heading || !gm.DbConnection)
        return;
    const auto store = paperStore(gm);
    if (r.section == Section::Choice) {
        const auto q = store.choiceRow(gm.FixedPaperNumber, r.number);
        if (q && q.value()) {
            showRichText(m_topicText, q.value()->Question_Name);
            showRichText(m_resultText, q.value()->Analysis);
        }
    } else {
        const auto q = store.blankRow(gm.FixedPaperNumber, r.number);
        if (q && q.value()) {
            showRichText(m_topicText, q.value()->Question_Name);
            showRichText(m_resultText, q.value()->Analysis);
        }
    }
}

void QyvScFrm::moveDivider(int dx)
{
    // The list and the boxes keep a width of at least 0.
    dx = qMax(dx, -m_list->width());
    dx = qMin(dx, qMin(m_topicText->width(), m_resultText->width()));
    if (dx == 0)
        return;
    m_divider->move(m_divider->x() + dx, m_divider->y());
    for (QWidget* w : {static_cast<QWidget*>(m_topicText), static_cast<QWidget*>(m_resultText)})
        w->setGeometry(w->x() + dx, w->y(), w->width() - dx, w->height());
    m_label3->move(m_label3->x() + dx, m_label3->y());
    m_label4->move(m_label4->x() + dx, m_label4->y());
    m_list->resize(m_list->width() + dx, m_list->height());
}

void QyvScFrm::OffPicture_Click()
{
    close();
}

void QyvScFrm::closeEvent(QCloseEvent* event)
{
    event->accept();
    m_services.windows.unload(objectName());
}

void QyvScFrm::formUnload()
{
    auto& gm = m_services.gm;
    // Removed without following links; a folder that cannot be removed ends nothing.
    platform::DeleteFolderTree(m_services.folders, gm.paths().path(QStringLiteral("Temp")));
    const QString& code = gm.SubjectCode;
    const bool long_ = code == u"SJ" || code == u"WL" || code == u"XX";
    gm.RemainSeconds = long_ ? (gm.OperMode == 0 ? 7200 : 3600) : 5400;
    gm.CurChoice = 0;
    gm.CurBlank = 0;
    // Every close brings the start form back, not only the return button.
    m_services.windows.show(QStringLiteral("QyvMain"));
}

void QyvScFrm::restorePictures()
{
    m_offPicture->restoreNormalPicture();
}

bool QyvScFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_divider && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() == Qt::LeftButton)
            moveDivider(qRound(move->position().x()));
        return false;
    }
    if (watched == m_list && event->type() == QEvent::KeyRelease) {
        QTreeWidgetItem* item = m_list->currentItem();
        if (item && item->isSelected())
            ShowTopicInfo(m_list->indexOfTopLevelItem(item) + 1);
    }
    return WrittenForm::eventFilter(watched, event);
}

}  // namespace simulator
