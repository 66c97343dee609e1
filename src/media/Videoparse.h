#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QTextEdit;

namespace platform {
class AppPaths;
class Database;
class GuardedRichTextBox;
} // namespace platform
namespace state {
struct ProgramState;
}

namespace media {

class MoviePlayer;
class MoviePlayerFactory;

struct MovieWindowDeps {
    const platform::AppPaths& paths;
    const state::ProgramState& state; // SubjectCode, TopicID
    MoviePlayerFactory& players;
    // Shows a window by its name: "ExerOperSubjectForm" or "OperScoreForm".
    std::function<void(const QString&)> showWindow;
    // Fills the question window's box with the question text of a part.
    std::function<void(QTextEdit*, int part)> fillQuestionText;
};

// The question-text window beside the movie.
class VAparse final : public QWidget {
  public:
    VAparse(const MovieWindowDeps& deps, QWidget* parent);
    void VAtihao(const QVariant& tihao);
    void Showparse();

  private:
    const MovieWindowDeps& m_deps;
    platform::GuardedRichTextBox* m_text = nullptr;
    qint16 m_part = 0;
};

// The solution-movie window: full screen, a bar with the question-text and
// close buttons along the bottom.
class Videoparse final : public QWidget {
  public:
    explicit Videoparse(MovieWindowDeps deps, QWidget* parent = nullptr);
    ~Videoparse() override;

    void videotihao(const qint16& tihao) { m_part = tihao; }
    void videostate(const qint16& state) { m_returnState = state; }

    // The file the movie layer was given at the load (empty when none is playable).
    const QString& playing() const { return m_playing; }
    VAparse* questionWindow() const { return m_questionWindow; }

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void loadMovie();
    void toggleQuestionWindow();
    void closeMovie();
    void setPicture(QLabel* label, const QString& name);

    MovieWindowDeps m_deps;
    MoviePlayer* m_player = nullptr;
    QWidget* m_bar = nullptr;
    QLabel* m_cktg = nullptr;
    QLabel* m_gb = nullptr;
    QPointer<VAparse> m_questionWindow;
    qint16 m_part = 0;
    qint16 m_returnState = 0;
    bool m_loaded = false;
    QString m_playing;
};

} // namespace media
