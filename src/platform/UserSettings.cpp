#include "platform/UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

UserSettings::UserSettings(QString iniPath) : m_iniPath(std::move(iniPath)) {}

QString UserSettings::defaultPath(const QString& application)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + u'/' + application + u'/' + application + QStringLiteral(".ini");
}

QString UserSettings::getSetting(const QString& section, const QString& key, const QString& fallback) const
{
    QSettings store(m_iniPath, QSettings::IniFormat);
    store.sync();  // picks up a file another process rewrote since Qt last read it
    return store.value(section + u'/' + key, fallback).toString();
}

Status UserSettings::saveSetting(const QString& section, const QString& key, const QString& value)
{
    QDir().mkpath(QFileInfo(m_iniPath).absolutePath());
    QSettings store(m_iniPath, QSettings::IniFormat);
    store.setValue(section + u'/' + key, value);
    store.sync();
    if (store.status() != QSettings::NoError)
        return Error{1, QStringLiteral("无法写入 ") + m_iniPath};
    return {};
}

}  // namespace platform
