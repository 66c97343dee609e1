/*
 * Runs a window that plays background music in a loop beside a movie area fed by a chapter tree
 * from the database. The constructor builds the controls, the music face and the tree;
 * ensurePlayers makes both players later, and the click handlers and the timer reach them through
 * movie() and music(). m_table carries the chosen table from loadTree to TreeView1_NodeClick, and
 * m_musicFile ties the file choice to the player and the face. Paused and stopped are kept apart:
 * the timer restarts a stopped player but leaves a paused one silent.
 */
#include "media/ShowSPZQ.h"

#include "media/LectureSeries.h"
#include "media/MoviePath.h"
#include "media/MoviePlayer.h"
#include "platform/AfterFirstPaint.h"
#include "platform/Dialogs.h"
#include "platform/ItemViewChoice.h"
#include "platform/ItemViewCopy.h"
#include "platform/PictureButton.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "state/GerneralModule.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace media {

namespace {

QString img(const char16_t* name)
{
    return QStringLiteral("res\\img\\") + QString::fromUtf16(name);
}

const QString kRootKey = QStringLiteral("X1");
// The tree's image list: closed and open root, chapter file.
const QString kClosedImage = QStringLiteral("res\\img\\spcj_close.bmp");
const QString kOpenImage = QStringLiteral("res\\img\\spcj_open.bmp");
const QString kFileImage = QStringLiteral("res\\img\\spcj_file.bmp");

}  // namespace

ShowSPZQ::ShowSPZQ(MediaWindowDeps deps, QWidget* parent)
    : MediaWindow(deps, QStringLiteral("ShowSPZQ"), QStringLiteral("Kavrin模拟软件"), {12000, 9015},
                  platform::DragVariant::Background, parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    shapeAndSetBackground(img(u"串讲背景.gif"));
    // The order from here on counts: setupControls makes the labels showMusicFace writes to and
    // the tree loadTree fills, and m_musicFile has to be set before its name can be shown.
    setupControls();
    m_musicFile = m_deps.gm.paths().path(QStringLiteral("music\\music.mp3"));
    showMusicFace();
    loadTree();
    // Loading the movie module and the first movie takes seconds: the window
    // is drawn first, and the introduction and the music start after it.
    platform::runAfterFirstPaint(*this, [this] { ensurePlayers(); });
}

void ShowSPZQ::ensurePlayers()
{
    // m_movie doubles as the sign that both players exist, so m_music is made before it. setMovie
    // below comes back here through movie(); as m_movie is set by then, that inner call returns at
    // once instead of recursing.
    if (m_movie)
        return;
    m_music = m_deps.players.create(this);
    m_music->view()->setObjectName(QStringLiteral("wmpVideo"));
    // The music has no picture to show; the face built in setupControls takes the place of this
    // view.
    m_music->view()->hide();

    m_movie = m_deps.players.create(this);
    m_movie->view()->setObjectName(QStringLiteral("SK"));
    m_movie->view()->setGeometry(platform::twipsRect(3240, 1320, 8175, 6975));
    m_movie->view()->show();
    m_movie->setLoop(true);

    setMovie(QStringLiteral("flash\\begin.swf"));
    m_music->setVolume(30);
    m_music->setLoop(true);
    m_music->play(m_musicFile);
    showMusicFace();
    // Started only here because Timer1_Timer goes through music(): a tick before this point would
    // make the players too early.
    m_timer->start();
}

MoviePlayer& ShowSPZQ::movie()
{
    ensurePlayers();
    return *m_movie;
}

// After one call the handlers can use m_music directly, since nothing here resets it.
MoviePlayer& ShowSPZQ::music()
{
    ensurePlayers();
    return *m_music;
}

void ShowSPZQ::setupControls()
{
    // TZ and BF share one rectangle and take turns in it. The music starts by itself, so BF begins
    // hidden. TZ_Click and BF_Click look both up by these names, and findChild gives null for an
    // unknown one, so a rename has to be made there too.
    auto* tz = addButton(QStringLiteral("TZ"), {240, 600, 1740, 540}, img(u"视频串讲停止音乐1-2.bmp"),
                         img(u"视频串讲停止音乐2-2.bmp"));
    auto* bf = addButton(QStringLiteral("BF"), {240, 600, 1740, 540}, img(u"视频串讲播放音乐1-2.bmp"),
                         img(u"视频串讲播放音乐2-2.bmp"));
    bf->hide();
    auto* file = addButton(QStringLiteral("file"), {1920, 600, 2175, 540}, img(u"视频串讲其他音乐1-2.bmp"),
                           img(u"视频串讲其他音乐2-2.bmp"));
    connect(tz, &platform::PictureButton::clicked, this, &ShowSPZQ::TZ_Click);
    connect(bf, &platform::PictureButton::clicked, this, &ShowSPZQ::BF_Click);
    connect(file, &platform::PictureButton::clicked, this, &ShowSPZQ::file_Click);

    // The music player's own face: what plays and how.
    m_face = new QFrame(this);
    m_face->setObjectName(QStringLiteral("wmp"));
    m_face->setGeometry(platform::twipsRect(360, 1320, 2655, 3255));
    m_face->setStyleSheet(QStringLiteral("QFrame#wmp { background: #1d2b3c; border: 1px solid #0c3363; }"
                                         "QLabel { color: white; }"));
    auto* layout = new QVBoxLayout(m_face);
    auto* title = new QLabel(QStringLiteral("♪ 背景音乐"), m_face);
    title->setFont(mediaFont(QStringLiteral("黑体"), 12));
    m_faceFile = new QLabel(m_face);
    m_faceFile->setObjectName(QStringLiteral("wmpFile"));
    m_faceFile->setWordWrap(true);
    m_faceState = new QLabel(m_face);
    m_faceState->setObjectName(QStringLiteral("wmpState"));
    for (QLabel* l : {title, m_faceFile, m_faceState})
        l->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(m_faceFile);
    layout->addWidget(m_faceState);
    layout->addStretch();

    // The face reaches down to 1320 + 3255 = 4575 twips and this box begins at 3600. As the later
    // sibling it is stacked on top and covers the lower part of the face.
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("Picture1"));
    box->setGeometry(platform::twipsRect(360, 3600, 2655, 4815));
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, Qt::white);
    box->setPalette(pal);
    m_tree = new QTreeWidget(box);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    platform::copyNothing(*m_tree);
    // The negative x puts the tree's first 16 pixels outside the box, which clips them.
    m_tree->setGeometry(-16, 0, platform::twipsToPixels(2865), platform::twipsToPixels(4695));
    m_tree->setHeaderHidden(true);
    // Long chapter titles scroll sideways rather than lose their ends.
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setFont(mediaFont(QStringLiteral("宋体"), 9));
    // The key stored under Qt::UserRole, not the visible text, identifies the node.
    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { TreeView1_NodeClick(item->data(0, Qt::UserRole).toString()); });
    // Only the root swaps pictures; the chapter nodes keep the file icon they get in loadTree.
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (item == m_root)
            m_root->setIcon(0, QIcon(m_deps.pictures.picture(kOpenImage)));
    });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (item == m_root)
            m_root->setIcon(0, QIcon(m_deps.pictures.picture(kClosedImage)));
    });

    addWindowButtons(QStringLiteral("zuixiaohua"), {10600, 180, 555, 345}, QStringLiteral("guanbi"),
                     {11180, 180, 540, 345}, img(u"PP1.bmp"), img(u"PP2.bmp"));

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &ShowSPZQ::Timer1_Timer);
}

void ShowSPZQ::setMovie(const QString& swf)
{
    // A Flash movie cannot play here; a playable file of the same name stands in.
    movie().play(playableMovieFor(m_deps.gm.paths().path(swf)));
}

// Without a table for the subject, a connection or readable rows the tree holds just the root, and
// no error is shown. An empty m_table also makes later node clicks do nothing.
void ShowSPZQ::loadTree()
{
    const auto table = lectureTableFor(m_deps.gm.SubjectCode);
    m_table = table ? table->table : QString();
    m_root = new QTreeWidgetItem(m_tree, QStringList{table ? table->rootText : QString()});
    m_root->setData(0, Qt::UserRole, kRootKey);
    m_root->setIcon(0, QIcon(m_deps.pictures.picture(kClosedImage)));
    if (!m_table.isEmpty() && m_deps.gm.DbConnection) {
        const auto rows = readLectureRows(*m_deps.gm.DbConnection, m_table);
        if (rows) {
            const QIcon file(m_deps.pictures.picture(kFileImage));
            for (const LectureChapter& chapter : lectureChapters(rows.value())) {
                auto* node = new QTreeWidgetItem(m_root, QStringList{chapter.text});
                node->setData(0, Qt::UserRole, chapter.key);
                node->setIcon(0, file);
                // Scrolling to a child expands its collapsed parent, so the first chapter opens
                // the root and the itemExpanded handler gives it the open picture. m_root must
                // therefore be set before this loop.
                m_tree->scrollToItem(node);
            }
        }
    }
    // The loop leaves the view at the last chapter; this brings it back to the top.
    m_tree->scrollToItem(m_root);
    platform::clearChoice(m_tree);
}

void ShowSPZQ::TreeView1_NodeClick(const QString& key)
{
    if (m_table.isEmpty() || !m_deps.gm.DbConnection)
        return;
    // The rows are read again on each click, so a file name changed in the table since loadTree
    // takes effect. If the read fails or the key has no file, the current movie plays on.
    const auto rows = readLectureRows(*m_deps.gm.DbConnection, m_table);
    if (!rows)
        return;
    const auto file = lectureFileFor(rows.value(), key);
    if (!file)
        return;
    setMovie(QStringLiteral("flash\\") + *file);
}

void ShowSPZQ::TZ_Click()
{
    // Pausing rather than stopping matters: Timer1_Timer would start a stopped player again within
    // about a second. The buttons swap even when nothing was playing.
    if (music().playState() == MoviePlayer::Playing)
        m_music->pause();
    findChild<QWidget*>(QStringLiteral("TZ"))->hide();
    findChild<QWidget*>(QStringLiteral("BF"))->show();
    showMusicFace();
}

void ShowSPZQ::BF_Click()
{
    // Only a paused player is resumed here; a stopped one is left to the timer.
    if (music().playState() == MoviePlayer::Paused)
        m_music->play();
    findChild<QWidget*>(QStringLiteral("BF"))->hide();
    findChild<QWidget*>(QStringLiteral("TZ"))->show();
    showMusicFace();
}

void ShowSPZQ::Timer1_Timer()
{
    if (music().playState() == MoviePlayer::Stopped)
        m_music->play();
    showMusicFace();
}

void ShowSPZQ::file_Click()
{
    platform::OpenFileRequest request;
    request.title = QStringLiteral("选择音频文件");
    request.filters = {{QStringLiteral("All Files (*.*)"), {QStringLiteral("*.*")}},
                       {QStringLiteral("Files(*.mp3)"), {QStringLiteral("*.mp3")}}};
    request.fileName = m_chosenFile;
    // The dialog keeps the name chosen last when the user cancels.
    if (const auto chosen = m_deps.gm.dialogs().openFile(request))
        m_chosenFile = *chosen;
    if (m_chosenFile.isEmpty())
        return;
    // Set before music() is called, so that players first made by this click start with the chosen
    // file. A cancel with no earlier choice has already returned; a cancel after one plays the
    // earlier file again.
    m_musicFile = m_chosenFile;
    music().play(m_musicFile);
    showMusicFace();
}

void ShowSPZQ::showMusicFace()
{
    m_faceFile->setText(QFileInfo(m_musicFile).fileName());
    // Until the player is made the music has not started: no state yet.
    if (!m_music) {
        m_faceState->clear();
        return;
    }
    switch (m_music->playState()) {
    case MoviePlayer::Playing:
        m_faceState->setText(QStringLiteral("正在播放"));
        break;
    case MoviePlayer::Paused:
        m_faceState->setText(QStringLiteral("已暂停"));
        break;
    // Stopped and any state not named above share this text.
    default:
        m_faceState->setText(QStringLiteral("已停止"));
        break;
    }
}

}  // namespace media
