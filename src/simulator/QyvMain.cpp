/*
 * Builds the start window, fills it from the subject profile and sends the candidate on to the
 * lectures, the written test or the on-machine test. The constructor only creates and connects the
 * controls; Form_Load has to follow, because it brings in the background and the caption and
 * queues the opening of the database. Both test launchers and the lecture launcher call
 * ensureDatabase themselves, so a click that comes before the queued opening still finds it done.
 * Hovering runs on mouse moves: a launcher's move swaps the description, while a move over bare
 * background puts the normal faces back.
 */
#include "simulator/QyvMain.h"

#include "platform/AfterFirstPaint.h"
#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/HandCursor.h"
#include "platform/Launcher.h"
#include "platform/PictureButton.h"
#include "platform/ScreenPlacement.h"
#include "platform/SkinPictures.h"
#include "platform/WindowDrag.h"
#include "platform/WindowRegistry.h"
#include "simulator/GerneralModule.h"
#include "simulator/QuillexConfig.h"
#include "simulator/SubjectProfile.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QUrl>

namespace simulator {

namespace {

QString image(const QString& file)
{
    return QStringLiteral("Image\\") + file;
}

// The link is blue at rest, red under the pointer and pale green while a button is held down on
// it.
const QColor kLinkBlue(0, 0, 255);
const QColor kLinkRed(255, 0, 0);
const QColor kLinkPressed(192, 255, 192);

// The window's own icon in the task bar.
QIcon startIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0b, 0x4f, 0x8c));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(8, 9), QPointF(16, 24), QPointF(24, 9)}));
    // Painting ends before the pixmap is handed to the icon, since a pixmap should not be copied
    // while a painter is still active on it.
    p.end();
    return QIcon(pixmap);
}

// Takes a fractional size because the callers pass values such as 15.75 and 10.5, which an integer
// point size would cut.
QFont pointFont(const QString& face, double points, bool underline = false)
{
    QFont font(face);
    font.setPointSizeF(points);
    font.setUnderline(underline);
    return font;
}

}  // namespace

QyvMain::QyvMain(QyvMainServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_services(std::move(services))
{
    setObjectName(QStringLiteral("QyvMain"));
    // Shown only in the task bar: the form has no caption bar.
    setWindowTitle(QStringLiteral("VORN模拟考试软件"));
    setWindowIcon(startIcon());
    setFixedSize(600, 450);
    // Without tracking, moves arrive only while a button is held, and mouseMoveEvent could not
    // reset the hover faces.
    setMouseTracking(true);
    // The controls come first: connectLaunchers and the drag handle below use the pointers that
    // this call sets.
    setupControls();
    connectLaunchers();
    m_drag = new platform::WindowDrag(this, platform::DragVariant::TopTenth);
    m_drag->addHandle(m_labPicture);
}

QyvMain::~QyvMain() = default;

// The stem selects three pictures by number: 1 is the normal face, 2 the hover face and 3 the
// pressed one. "MainMin" gives MainMin1.jpg, MainMin2.jpg and MainMin3.jpg in the Image folder.
platform::PictureButton* QyvMain::addButton(const QString& name, const QString& stem, QRect rect)
{
    auto* button = new platform::PictureButton(m_services.pictures, this);
    button->setObjectName(name);
    button->setGeometry(rect);
    button->setFixedPictureSize(rect.size());
    button->setPictures(image(stem + QStringLiteral("1.jpg")), image(stem + QStringLiteral("3.jpg")));
    button->setHoverPicture(image(stem + QStringLiteral("2.jpg")));
    return button;
}

void QyvMain::setupControls()
{
    m_labPicture = new QLabel(this);
    m_labPicture->setObjectName(QStringLiteral("LabPicture"));
    m_labPicture->setFont(pointFont(QStringLiteral("微软雅黑"), 15.75));
    QPalette white = m_labPicture->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_labPicture->setPalette(white);
    m_labPicture->move(264, 2);

    m_minPicture = addButton(QStringLiteral("MinPicture"), QStringLiteral("MainMin"), {540, 4, 21, 21});
    m_offPicture = addButton(QStringLiteral("OffPicture"), QStringLiteral("MainMax"), {570, 4, 21, 21});

    // The position in this list is the launcher's index everywhere: connectLaunchers ties 0, 1 and
    // 2 to their actions and describe uses the same number to pick the text. Reordering one means
    // reordering all.
    const QString stems[] = {QStringLiteral("MainForm_Video"), QStringLiteral("WrittenTra"),
                             QStringLiteral("PlanSimula")};
    for (int i = 0; i < 3; ++i) {
        // Rows are 48 pixels apart, so the tops are at 144, 192 and 240; a height of 31 leaves 17
        // pixels between them.
        m_launchers[size_t(i)] =
            addButton(QStringLiteral("QYVPic(%1)").arg(i), stems[i], {0, 144 + 48 * i, 134, 31});
        m_launchers[size_t(i)]->setCursor(platform::handCursor());
    }

    m_gnTxt = new QPlainTextEdit(this);
    m_gnTxt->setObjectName(QStringLiteral("GNTxt"));
    m_gnTxt->setGeometry(160, 120, 417, 289);
    m_gnTxt->setFont(pointFont(QStringLiteral("Arial"), 10.5));
    m_gnTxt->setFrameShape(QFrame::NoFrame);
    m_gnTxt->setReadOnly(true);
    m_gnTxt->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));

    auto* slogan = new QLabel(QStringLiteral("更多学习资料，请访问："), this);
    slogan->setObjectName(QStringLiteral("Label1"));
    slogan->move(176, 416);
    slogan->adjustSize();
    auto* site = new QLabel(QStringLiteral("Kavrin专业网站"), this);
    site->setObjectName(QStringLiteral("Label2"));
    site->move(160, 432);
    site->adjustSize();

    m_labWeb = new QLabel(m_services.gm.config().value(quillex_setting::WebAddress), this);
    m_labWeb->setObjectName(QStringLiteral("LabWeb"));
    m_labWeb->setFont(pointFont(QStringLiteral("Arial"), 10.5, true));
    m_labWeb->move(328, 424);
    m_labWeb->adjustSize();
    // Tracking lets the link turn red on a plain hover, and the event filter stands in for the
    // click signal that QLabel does not have.
    m_labWeb->setMouseTracking(true);
    m_labWeb->installEventFilter(this);
    setLinkColour(kLinkBlue);
}

void QyvMain::connectLaunchers()
{
    using platform::PictureButton;
    for (int i = 0; i < 3; ++i)
        connect(m_launchers[size_t(i)], &PictureButton::mouseMoved, this, [this, i] { describe(i); });
    connect(m_launchers[0], &PictureButton::clicked, this, &QyvMain::startLectures);
    connect(m_launchers[1], &PictureButton::clicked, this, &QyvMain::startWrittenTest);
    connect(m_launchers[2], &PictureButton::clicked, this, &QyvMain::startOnMachineTest);
    connect(m_minPicture, &PictureButton::clicked, this, [this] { showMinimized(); });
    connect(m_offPicture, &PictureButton::clicked, this, [] { platform::endProgram(0); });
}

// The subject file must be loaded before the caption is read from the profile. The description box
// starts with the text of launcher 0.
void QyvMain::Form_Load()
{
    auto& gm = m_services.gm;
    m_background = m_services.pictures.picture(image(QStringLiteral("MainForm.jpg")));
    update();
    gm.LoadSubjectFile();
    m_labPicture->setText(gm.profile().startCaption);
    m_labPicture->adjustSize();
    m_gnTxt->setPlainText(launcherDescriptions()[0]);
    // Deferred so that the window is already drawn while the slow opening runs.
    platform::runAfterFirstPaint(*this, [this] { ensureDatabase(); });

    m_minPicture->setPicture(m_minPicture->normalPicture());
    m_offPicture->setPicture(m_offPicture->normalPicture());
    for (auto* launcher : m_launchers)
        launcher->setPicture(launcher->normalPicture());
}

// Can be called repeatedly: once DbConnection is set, later calls do nothing.
void QyvMain::ensureDatabase()
{
    if (!m_services.gm.DbConnection)
        m_services.gm.OpenDatabase();
}

// Called for each mouse move over a launcher, with an index from 0 to 2. The text is set only when
// it differs, as setPlainText would otherwise reset the box's cursor and scroll position on every
// move.
void QyvMain::describe(int launcher)
{
    const QString& text = launcherDescriptions()[size_t(launcher)];
    if (m_gnTxt->toPlainText() != text)
        m_gnTxt->setPlainText(text);
    m_gnTxt->setVisible(true);
}

void QyvMain::restoreNormalPictures()
{
    for (auto* launcher : m_launchers)
        launcher->restoreNormalPicture();
    m_minPicture->restoreNormalPicture();
    m_offPicture->restoreNormalPicture();
    setLinkColour(kLinkBlue);
}

void QyvMain::setLinkColour(const QColor& colour)
{
    QPalette palette = m_labWeb->palette();
    // Mouse moves call this again and again, so an unchanged colour returns before the palette is
    // touched.
    if (palette.color(QPalette::WindowText) == colour)
        return;
    palette.setColor(QPalette::WindowText, colour);
    m_labWeb->setPalette(palette);
}

void QyvMain::startLectures()
{
    auto& gm = m_services.gm;
    // A profile without a lecture player makes the click do nothing, without a message; a named
    // player that is missing or fails to start is reported.
    const QString player = gm.profile().lecturePlayer;
    if (player.isEmpty())
        return;
    ensureDatabase();
    const QString path = gm.paths().path(player);
    if (!QFileInfo(path).isFile()) {
        gm.dialogs().message(QStringLiteral("找不到考点精讲课堂程序：%1").arg(path), quillexCaption(),
                             platform::MsgIcon::Exclamation);
        return;
    }
    // The player runs beside the program and is not waited for.
    if (!m_services.launcher.startProgram(path, {}, QFileInfo(path).absolutePath()))
        gm.dialogs().message(QStringLiteral("无法启动考点精讲课堂程序：%1").arg(path), quillexCaption(),
                             platform::MsgIcon::Exclamation);
}

// The written-paper dialog and the entry page are named to the window
// registry; until they are registered their launchers show pictures only.
void QyvMain::startWrittenTest()
{
    auto& gm = m_services.gm;
    const QString dialog = QStringLiteral("QyvExtractFrm");
    if (!m_services.windows.has(dialog))
        return;
    ensureDatabase();
    // Both values are set before showModal, so they already hold when the dialog opens.
    // OnMachineSession is cleared after that call.
    gm.OperMode = 0;
    gm.WrittenPage = 2;
    m_services.windows.showModal(dialog);
    gm.OnMachineSession = 0;
}

void QyvMain::startOnMachineTest()
{
    auto& gm = m_services.gm;
    const QString entry = QStringLiteral("QyvMainForm");
    if (!m_services.windows.has(entry))
        return;
    ensureDatabase();
    // The mode is set before the entry page appears. OnMachineSession becomes 1 here, and the
    // grading cover later reads it to decide whether to show its closing message.
    gm.OperMode = 1;
    m_services.windows.show(entry);
    hide();
    gm.OnMachineSession = 1;
}

void QyvMain::openWebPage()
{
    const QString address = m_services.gm.config().value(quillex_setting::WebAddress).trimmed();
    // Only a strictly valid http or https address with a host is opened. A setting without a
    // scheme parses as a mere path with an empty host, so the click is ignored.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return;
    m_services.launcher.openUrl(address);
}

// Handles the link's mouse events itself and returns true for them, so the label does not see
// them; other events take the normal route.
bool QyvMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_labWeb)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        setLinkColour(kLinkRed);
        return true;
    case QEvent::MouseButtonPress:
        setLinkColour(kLinkPressed);
        return true;
    case QEvent::MouseButtonRelease: {
        setLinkColour(kLinkBlue);
        auto* me = static_cast<QMouseEvent*>(event);
        // The label keeps receiving the mouse after a press, even outside its bounds. Checking the
        // position lets the user cancel by dragging off before letting go.
        if (me->button() == Qt::LeftButton && m_labWeb->rect().contains(me->position().toPoint()))
            openWebPage();
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void QyvMain::paintEvent(QPaintEvent*)
{
    // The background is null until Form_Load has fetched it, so earlier paints draw no picture.
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_background);
}

// Resets the hover faces when the pointer is over no child control, but leaves them alone while
// the window is being dragged.
void QyvMain::mouseMoveEvent(QMouseEvent* event)
{
    // Moves that a control passed on are not over the background.
    if (!childAt(event->position().toPoint()) && !m_drag->isMovingByHand())
        restoreNormalPictures();
    QWidget::mouseMoveEvent(event);
}

void QyvMain::showEvent(QShowEvent* event)
{
    // Centres on the first show only, so coming back from a test or from the task bar keeps the
    // place the user moved the window to.
    if (!m_centred) {
        m_centred = true;
        platform::centreOnScreen(*this, platform::ScreenArea::Available);
    }
    QWidget::showEvent(event);
}

}  // namespace simulator
