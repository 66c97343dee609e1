#pragma once

#include "platform/Result.h"

#include <QString>

namespace platform {

// The per-user application settings store of one application name (both
// programs use "Vizur"): an INI file with one group per section. Every get
// reads the file afresh, so values the other program wrote are seen; every
// save writes the file whole and renames it into place.
class UserSettings {
public:
    explicit UserSettings(QString iniPath);

    // ~/.config/<application>/<application>.ini (XDG_CONFIG_HOME respected).
    static QString defaultPath(const QString& application);

    QString getSetting(const QString& section, const QString& key, const QString& fallback) const;
    // Fails when the file cannot be written.
    Status saveSetting(const QString& section, const QString& key, const QString& value);

    const QString& iniPath() const { return m_iniPath; }

private:
    QString m_iniPath;
};

}  // namespace platform
