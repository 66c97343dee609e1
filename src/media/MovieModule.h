#pragma once

#include "media/MoviePlayer.h"

#include <QLibrary>
#include <QString>

namespace media {

// The file of the movie module in the program folder: Qt Multimedia and the
// sound libraries under it are loaded with the first movie, not at start-up.
inline QString movieModuleFileName()
{
    return QStringLiteral("MoviePlayer.so");
}

// The name of the module's entry: MoviePlayer* (QWidget* parent).
inline constexpr char kMovieModuleEntry[] = "kavrinCreateMoviePlayer";

// Makes players through the movie module, which it loads at the first
// player. When the module cannot be loaded, a player whose view stays dark.
class ModuleMoviePlayerFactory final : public MoviePlayerFactory {
public:
    explicit ModuleMoviePlayerFactory(const QString& modulePath);
    MoviePlayer* create(QWidget* parent) override;

    // Why the module could not be loaded; empty before the first player and after a load.
    const QString& loadError() const { return m_error; }

private:
    using Entry = MoviePlayer* (*)(QWidget*);

    QLibrary m_module;
    Entry m_entry = nullptr;
    bool m_tried = false;
    QString m_error;
};

}  // namespace media
