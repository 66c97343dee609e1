/*
 * Plays the solution movie for a question in a screen-sized window, with a bar below it that
 * closes the movie or toggles a small window showing the question text. The first show event
 * starts the movie, so the part number has to be set before then. The two bar labels act as
 * buttons through eventFilter, which leads to closeMovie or toggleQuestionWindow. The question
 * window has no parent and is owned by hand.
 */
#include "media/Videoparse.h"

#include "media/MoviePath.h"
#include "media/MoviePlayer.h"
#include "platform/GuardedRichTextBox.h"
#include "platform/Paths.h"
#include "platform/ReadingBox.h"
#include "state/GerneralModule.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTextEdit>
#include <QVariant>

namespace media {

namespace {

bool isLevelOne(const QString& code)
{
    return code == QLatin1String("L") || code == QLatin1String("O");
}

QSize screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The fallback keeps the layout sums usable when there is no primary screen.
    return screen ? screen->geometry().size() : QSize(800, 600);
}

// The cast is valid only for mouse events, so callers check the event type first. A release
// outside the label, after dragging off it, does not count as a click.
bool releasedInside(QWidget* w, QEvent* event)
{
    return w->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
}

} // namespace

VAparse::VAparse(const MovieWindowDeps& deps, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      m_deps(deps), m_text(new platform::GuardedRichTextBox(this))
{
    setObjectName(QStringLiteral("VAparse"));
    setWindowTitle(QStringLiteral("题干"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(4815 / 15, 3135 / 15);
    m_text->setObjectName(QStringLiteral("VAparsetr"));
    m_text->setGeometry(0, 0, width(), height());
    m_text->setReadOnly(true);
    // Lower left corner, clear of the movie window's bar.
    move(0, screenSize().height() - 4400 / 15);
}

void VAparse::VAtihao(const QVariant& tihao)
{
    m_part = qint16(tihao.toInt());
}

void VAparse::Showparse()
{
    // The text comes from a callback that may be unset; the box then stays as it is. VAtihao has
    // to run first, since the part number is passed on here.
    if (m_deps.fillQuestionText) {
        m_deps.fillQuestionText(m_text, m_part);
        platform::showFromStart(m_text);
    }
}

Videoparse::Videoparse(MovieWindowDeps deps, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("Videoparse"));
    setWindowTitle(QStringLiteral("视频解析"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(12630 / 15, 8430 / 15);
    // Also sized to the screen before it shows: without a window manager to
    // honour the maximised state the bar would lie below the design height.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    m_player = m_deps.players.create(this);
    m_player->view()->setObjectName(QStringLiteral("ShockwaveFlash1"));
    m_player->view()->setParent(this);
    m_player->view()->move(0, 0);

    // Made after the player's view, so it is stacked above it. Its y of 0 is provisional:
    // resizeEvent moves it to the bottom.
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("Picture1"));
    m_bar->setAutoFillBackground(true);
    QPalette pal = m_bar->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::HighlightedText));
    m_bar->setPalette(pal);
    m_bar->setGeometry(0, 0, width(), 735 / 15);
    m_cktg = new QLabel(m_bar);
    m_cktg->setObjectName(QStringLiteral("cktg"));
    m_cktg->setGeometry(30 / 15, 90 / 15, 1365 / 15, 495 / 15);
    m_gb = new QLabel(m_bar);
    m_gb->setObjectName(QStringLiteral("gb"));
    m_gb->setGeometry(1530 / 15, 90 / 15, 1365 / 15, 495 / 15);
    // The design pictures: the same faces the window's files carry.
    setPicture(m_cktg, QStringLiteral("res\\Videoparse\\cktg1.jpg"));
    setPicture(m_gb, QStringLiteral("res\\Videoparse\\gb1.jpg"));
    m_cktg->installEventFilter(this);
    m_gb->installEventFilter(this);
}

Videoparse::~Videoparse()
{
    // The question window was made without a parent, so Qt does not delete it along with this one.
    if (m_questionWindow)
        delete m_questionWindow.data();
}

void Videoparse::setPicture(QLabel* label, const QString& name)
{
    label->setPixmap(QPixmap(m_deps.paths.path(name)));
}

void Videoparse::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events can come again, for instance after minimising; the flag keeps the movie from
    // starting over.
    if (!m_loaded) {
        m_loaded = true;
        setWindowState(windowState() | Qt::WindowMaximized);
        loadMovie();
    }
}

void Videoparse::loadMovie()
{
    const QString swf = solutionMovieName(m_deps.state.SubjectCode, m_deps.state.TopicID, m_part);
    // A Flash movie cannot play here; a playable file of the same name stands in.
    m_playing = playableMovieFor(m_deps.paths.path(swf));
    m_player->play(m_playing);
}

void Videoparse::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize screen = screenSize();
    // Both places follow the screen, not the window's own size. With a height of 1080 the player
    // gets 1080 - 60 = 1020 pixels and the bar lies at 1080 - 53 = 1027; being 49 high, it ends at
    // 1076.
    m_player->view()->setGeometry(0, 0, screen.width(), screen.height() - 900 / 15);
    m_bar->setGeometry(m_bar->x(), screen.height() - 800 / 15, screen.width(), m_bar->height());
}

void Videoparse::toggleQuestionWindow()
{
    if (!m_questionWindow) {
        m_questionWindow = new VAparse(m_deps, nullptr);
    }
    // Set on each click, so that the text belongs to the part this window is showing.
    m_questionWindow->VAtihao(QVariant(int(m_part)));
    if (m_questionWindow->isVisible()) {
        // The window has WA_DeleteOnClose, so closing also disposes of it and a later click makes
        // a new one.
        m_questionWindow->close();
        setPicture(m_cktg, QStringLiteral("res\\Videoparse\\cktg1.jpg"));
        return;
    }
    setPicture(m_cktg, QStringLiteral("res\\Videoparse\\yctg1.jpg"));
    m_questionWindow->Showparse();
    m_questionWindow->show();
}

void Videoparse::closeMovie()
{
    // Everything needed after close() is copied first, because WA_DeleteOnClose gives this window
    // up for deletion there.
    const qint16 returnState = m_returnState;
    const QString subject = m_deps.state.SubjectCode;
    auto showWindow = m_deps.showWindow;
    m_player->stop();
    close();
    // The level-one subjects return to no window. For the others a return state of -1 opens the
    // exercise form and any other value the score form.
    if (isLevelOne(subject) || !showWindow)
        return;
    showWindow(returnState == -1 ? QStringLiteral("ExerOperSubjectForm") : QStringLiteral("OperScoreForm"));
}

bool Videoparse::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched == m_gb) {
        if (type == QEvent::MouseButtonPress) {
            setPicture(m_gb, QStringLiteral("res\\Videoparse\\gb2.jpg"));
        } else if (type == QEvent::MouseButtonRelease) {
            // The resting picture comes back wherever the button is released, but only a release
            // on the label closes the movie.
            setPicture(m_gb, QStringLiteral("res\\Videoparse\\gb1.jpg"));
            if (releasedInside(m_gb, event))
                closeMovie();
            return true;
        }
    } else if (watched == m_cktg && type == QEvent::MouseButtonRelease && releasedInside(m_cktg, event)) {
        toggleQuestionWindow();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace media
