/*
 * Shows the frameless main window and turns mouse input on its picture buttons into changes of a
 * menu model. The menu's handlers pass a press or click to m_menu, and applyMenu() then copies the
 * model's visibility, enabling and pictures to the controls and opens the page it asks for.
 * Controls are found by name in m_controls, so the names here must match the model's. The
 * constructor builds and connects the controls; Form_Load() then loads settings and pictures, and
 * leaves the database and a helper program to finishStartUp().
 */
#include "shell/FunctionForm.h"

#include "platform/AfterFirstPaint.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/HandCursor.h"
#include "platform/Launcher.h"
#include "platform/PictureButton.h"
#include "platform/ProfileIni.h"
#include "platform/ScreenPlacement.h"
#include "platform/ShapeForm.h"
#include "platform/SkinPictures.h"
#include "platform/WindowDrag.h"
#include "platform/WindowRegistry.h"
#include "shell/ToolDetection.h"
#include "state/GerneralModule.h"
#include "state/QuestionIndexes.h"
#include "state/SubjectProfile.h"
#include "state/TarvoConfig.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

namespace shell {

namespace {

// Names are relative to the program's folder layout: img(u"OO2.bmp") gives res\img\OO2.bmp.
QString img(const char16_t* name)
{
    return QStringLiteral("res\\img\\") + QString::fromUtf16(name);
}

const QString kCaption = QStringLiteral("Kavrin模拟软件");

// The window's own icon, shown beside its caption in the task bar.
QIcon menuIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x66, 0xb5));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc() counts in sixteenths of a degree, counter-clockwise from three o'clock: from 50
    // degrees over 260 to 310, which leaves a gap of 100 degrees on the right.
    p.drawArc(QRectF(8.5, 8.5, 15, 15), 50 * 16, 260 * 16);
    p.end();
    return QIcon(pixmap);
}

}  // namespace

// The menu is built from m_services because the parameter has been moved from by then, so the
// class must declare m_services before m_menu. setupControls() has to run before the connect
// calls, which look the buttons up in m_controls.
FunctionForm::FunctionForm(FunctionFormServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      m_services(std::move(services)),
      m_menu(m_services.gm.OperMode, m_services.gm.GuideVideoKind)
{
    setObjectName(QStringLiteral("FunctionForm"));
    setWindowTitle(QStringLiteral("Kavrin"));
    setWindowIcon(menuIcon());
    setFixedSize(799, 601);
    // Without tracking, mouseMoveEvent() would run only while a button is held, and the bangzhu
    // picture would not be put back on a plain move.
    setMouseTracking(true);
    setupControls();
    connectMenu();
    connectStartButtons();
    m_drag = new platform::WindowDrag(this, platform::DragVariant::Background);
}

FunctionForm::~FunctionForm() = default;

// Creates a button owned by the form and files it under its name, the key by which the handlers
// and applyMenu() reach it. A second button of the same name would replace the first in
// m_controls.
platform::PictureButton* FunctionForm::addPicture(const QString& name, QPoint at, bool hand)
{
    auto* button = new platform::PictureButton(m_services.pictures, this);
    button->setObjectName(name);
    button->move(at);
    if (hand)
        button->setCursor(platform::handCursor());
    m_controls.insert(name, button);
    return button;
}

void FunctionForm::setupControls()
{
    addPicture(QStringLiteral("moniruanjian"), {24, 40});
    addPicture(QStringLiteral("shipinzhuanqu"), {144, 40})->setFixedPictureSize({104, 75});
    addPicture(QStringLiteral("kaoshixinxi"), {258, 40});
    auto* update = addPicture(QStringLiteral("RJGX"), {370, 40});
    update->setPictures(img(u"RJGX1.JPG"), img(u"RJGX2.JPG"));
    addPicture(QStringLiteral("bangzhu"), {480, 40});
    auto* link = addPicture(QStringLiteral("Label1"), {704, 48});
    link->setFixedPictureSize({81, 57});
    auto* minimise = addPicture(QStringLiteral("zuixiaohua"), {708, 13});
    minimise->setPictures(img(u"OO2.bmp"), img(u"OO1.bmp"));
    auto* close = addPicture(QStringLiteral("guanbi"), {747, 13});
    close->setPictures(img(u"PP2.bmp"), img(u"PP1.bmp"));
    addPicture(QStringLiteral("shangji"), {24, 123});
    addPicture(QStringLiteral("bishi"), {120, 123});
    addPicture(QStringLiteral("mstp"), {274, 238}, false);

    // Items of all four lists share the left edge 25; each brings its own top from the model.
    for (MenuList list : {MenuList::OnMachine, MenuList::Written, MenuList::Video, MenuList::ExamInfo}) {
        for (const auto& it : MainMenuModel::items(list))
            addPicture(it.name, {25, it.top});
    }
    for (const auto& b : MainMenuModel::startButtons()) {
        auto* button = addPicture(b.name, {b.left, b.top});
        button->setPictures(b.normalPicture, b.pressedPicture);
        if (b.name == QLatin1String("JXZT"))
            button->setFixedPictureSize({123, 39});
    }

    // As created: every list, start button and the browser hidden.
    for (const auto& name : m_menu.controlNames()) {
        // A name in the model may have no picture button, as WebBrowser1 has none, and is passed
        // over.
        if (auto* c = m_controls.value(name))
            c->setVisible(m_menu.control(name).visible);
    }
}

// Made when a page is first shown: a text browser loads fonts and text
// services, which the menu's first picture does not need.
QTextBrowser* FunctionForm::browser()
{
    if (m_browser)
        return m_browser;
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("WebBrowser1"));
    m_browser->setGeometry(228, 158, 552, 400);
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);
    // Outside addresses go to the user's browser; local pages stay here.
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.isLocalFile() || url.isRelative())
            return;
        m_services.launcher.openUrl(url.toString());
        // Setting a source inside this handler tells QTextBrowser that the click has been dealt
        // with; otherwise it would go on to load the outside address itself. Naming the current
        // source keeps the page.
        m_browser->setSource(m_browser->source());
    });
    m_browser->hide();
    return m_browser;
}

// Brings the controls in line with m_menu, then opens a page if the model has one waiting. It can
// be called again at any time: a picture already on show is not set again.
void FunctionForm::applyMenu()
{
    for (const auto& name : m_menu.controlNames()) {
        const ControlView& view = m_menu.control(name);
        if (name == QLatin1String("WebBrowser1")) {
            // Hiding a browser that was never made would create it for nothing, so browser() is
            // called only to show it or once it exists.
            if (view.visible || m_browser)
                browser()->setVisible(view.visible);
            continue;
        }
        platform::PictureButton* c = m_controls.value(name);
        if (!c)
            continue;
        // The first picture needs only the pictures of what it shows; the
        // hidden controls get theirs right after it.
        if (view.visible || m_startUpFinished) {
            if (view.picture.isEmpty())
                c->clearPicture();
            else if (c->picture() != view.picture)
                c->setPicture(view.picture);
        }
        c->setEnabled(view.enabled);
        c->setVisible(view.visible);
    }
    if (const auto page = m_menu.takeNavigation()) {
        const QString path = m_services.gm.paths().path(*page);
        const QUrl url = QUrl::fromLocalFile(path);
        // Choosing the page on show again loads it afresh, from its top.
        QTextBrowser* pages = browser();
        if (pages->source() == url)
            pages->reload();
        else
            pages->setSource(url);
        // The message replaces whatever the browser made of a missing file. The name is escaped so
        // that characters such as & or < in it appear as text.
        if (!QFileInfo::exists(path))
            pages->setHtml(QStringLiteral("<p>无法显示此页：%1</p>").arg(page->toHtmlEscaped()));
    }
}

// Connects the buttons to the model and to the commands. The control names must already be in
// m_controls, since a missing one would give connect() a null sender.
void FunctionForm::connectMenu()
{
    using platform::PictureButton;
    const auto control = [this](const char* name) { return m_controls.value(QString::fromLatin1(name)); };
    // The helpers live only during this call, so the action is copied into the connected lambda,
    // which outlives them.
    const auto onPress = [&](const char* name, std::function<void()> action) {
        connect(control(name), &PictureButton::mousePressed, this, [action](Qt::MouseButton) { action(); });
    };
    const auto onClick = [&](const char* name, std::function<void()> action) {
        connect(control(name), &PictureButton::clicked, this, action);
    };

    onPress("moniruanjian", [this] {
        if (m_menu.pressSimulationArea())
            applyMenu();
    });
    onPress("shipinzhuanqu", [this] {
        if (m_menu.pressVideoArea())
            applyMenu();
    });
    onPress("kaoshixinxi", [this] {
        if (m_menu.pressExamInfoArea())
            applyMenu();
    });
    onClick("shangji", [this] {
        if (m_menu.clickOnMachineTab())
            applyMenu();
    });
    // The model is asked first, so that a click it would ignore does not run LoadPenPaperCount();
    // the count is loaded before the tab changes and is drawn.
    onClick("bishi", [this] {
        if (!m_menu.writtenTabTakesClick())
            return;
        m_services.gm.LoadPenPaperCount();
        m_menu.clickWrittenTab();
        applyMenu();
    });
    for (MenuList list : {MenuList::OnMachine, MenuList::Written, MenuList::Video, MenuList::ExamInfo}) {
        for (const auto& it : MainMenuModel::items(list)) {
            // The lambdas keep their own copy of the name, as they run long after the loop. Both
            // signals are connected for each item, and the model decides by its return value which
            // of them redraws the menu.
            const QString name = it.name;
            connect(m_controls.value(name), &PictureButton::clicked, this, [this, name] {
                if (m_menu.clickItem(name))
                    applyMenu();
            });
            connect(m_controls.value(name), &PictureButton::mousePressed, this, [this, name](Qt::MouseButton) {
                if (m_menu.pressItem(name))
                    applyMenu();
            });
        }
    }

    onPress("bangzhu", [this] {
        m_services.launcher.startProgram(m_services.gm.paths().path(QStringLiteral("help\\lintra_Help.exe")), {});
    });
    // The press starts the program; the release only puts the picture back, as mouseMoveEvent()
    // does too.
    connect(control("bangzhu"), &PictureButton::mouseReleased, this,
            [this](Qt::MouseButton) { m_controls.value(QStringLiteral("bangzhu"))->setPicture(img(u"F2.bmp")); });
    onClick("RJGX", [this] {
        m_services.launcher.startProgram(m_services.gm.paths().path(QStringLiteral("升级程序.exe")), {});
        platform::endProgram(0);
    });
    onClick("Label1", [this] {
        // An address that is empty or only spaces makes the click do nothing.
        const QString address = m_services.gm.config().value(state::tarvo_setting::WebAddress).trimmed();
        if (!address.isEmpty())
            m_services.launcher.openUrl(address);
    });
    onClick("zuixiaohua", [this] { showMinimized(); });
    onClick("guanbi", [] { platform::endProgram(0); });
}

void FunctionForm::paintEvent(QPaintEvent*)
{
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

// Puts the bangzhu picture back when the pointer moves over the form itself. Nothing is done
// before Form_Load() has set the background, or while the window is being dragged.
void FunctionForm::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_background.isNull() && !m_drag->isMovingByHand())
        m_controls.value(QStringLiteral("bangzhu"))->setPicture(img(u"F2.bmp"));
    QWidget::mouseMoveEvent(event);
}

void FunctionForm::showEvent(QShowEvent* event)
{
    // Only the first show centres the window; a later one, after hiding or minimising, keeps the
    // place the user gave it.
    if (!m_centred) {
        m_centred = true;
        platform::centreOnScreen(*this, platform::ScreenArea::Available);
    }
    QWidget::showEvent(event);
}

// Reports a fatal error and ends with exit code 1, where the ordinary exits use 0. Callers rely on
// it not returning: OpenDatabase() uses db.value() straight after it.
void FunctionForm::stop(const QString& text)
{
    m_services.gm.dialogs().message(text, kCaption, platform::MsgIcon::Critical);
    platform::endProgram(1);
}

// Run once the form is constructed, since it sets pictures on existing controls. Settings come
// first because the later steps read the configuration, and the instance check comes before the
// menu is shown.
void FunctionForm::Form_Load()
{
    auto& gm = m_services.gm;
    gm.requireSettings();
    quint8 key = 1;
    platform::ShapeFormFromPicture(*this, m_services.pictures.image(img(u"背景.bmp")), key);
    m_background = m_services.pictures.picture(img(u"主界面背景2.gif"));
    update();
    gm.LoadLevelFile();
    CheckEnvironment();
    gm.FillYearPaperNames();

    // The top bar's starting state and the on-machine tab; the commands show
    // their normal pictures until first pressed.
    m_controls.value(QStringLiteral("RJGX"))->setPicture(img(u"RJGX1.JPG"));
    m_controls.value(QStringLiteral("zuixiaohua"))->setPicture(img(u"OO2.bmp"));
    m_controls.value(QStringLiteral("guanbi"))->setPicture(img(u"PP2.bmp"));
    m_menu.load();
    // m_startUpFinished is still false here, so only visible controls get their pictures.
    applyMenu();
    platform::runAfterFirstPaint(*this, [this] { finishStartUp(); });
}

void FunctionForm::finishStartUp()
{
    if (m_startUpFinished)
        return;
    // Set before applyMenu(), which reads it: this second pass gives the hidden controls their
    // pictures too. It also makes a repeated call return at once.
    m_startUpFinished = true;
    applyMenu();
    ensureDatabase();
    startWakeUp();
}

// Leaves a connection that is already set alone, so the file is opened at most once while it stays
// set.
void FunctionForm::ensureDatabase()
{
    if (!m_services.gm.DbConnection)
        OpenDatabase();
}

void FunctionForm::OpenDatabase()
{
    auto& gm = m_services.gm;
    const QString systemPath = QStringLiteral("data\\Ziruvad.mdb");
    const QString path = gm.paths().path(systemPath);
    auto db = platform::Database::open(path, gm.config().value(state::tarvo_setting::DatabasePassword));
    if (!db)
        stop(QStringLiteral("无法打开题库数据库：%1\n%2\n请重新安装程序。").arg(path, db.error().message));
    // A database installed before its lookups had indexes gains them here.
    platform::addLookupIndexes(*db.value(), state::questionIndexes());
    // Assigned last, so a connection set here has already been through addLookupIndexes().
    // Ownership moves to the shared pointer, which keeps the database open for its other holders.
    gm.DbConnection = std::shared_ptr<platform::Database>(std::move(db.value()));
}

void FunctionForm::CheckEnvironment()
{
    auto& gm = m_services.gm;
    // The check is optional: when no function was supplied, the first test skips the call.
    if (m_services.anotherInstanceRunning && m_services.anotherInstanceRunning()) {
        gm.dialogs().message(QStringLiteral("程序已运行"), kCaption, platform::MsgIcon::Information);
        platform::endProgram(0);
    }
    gm.LoadLevelFile();
    const platform::RegistryStandIn registry(state::registryFilePath(gm.paths(), gm.config()));
    detectTool(gm.SubjectCode, gm.config().value(state::tarvo_setting::ToolFileName), registry, gm.paths());
}

// Tells two failures apart for the user, a missing file and one that will not start; both end the
// program. isFile() also turns down a folder of that name.
void FunctionForm::startWakeUp()
{
    const QString path = m_services.gm.paths().path(QStringLiteral("WakeUpExe.exe"));
    if (!QFileInfo(path).isFile())
        stop(QStringLiteral("找不到程序文件：%1\n请重新安装程序。").arg(path));
    if (!m_services.launcher.startProgram(path, {}, m_services.gm.paths().bareAppDir()))
        stop(QStringLiteral("无法启动程序：%1").arg(path));
}

}  // namespace shell
