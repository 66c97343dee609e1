#include "platform/ProgramConfig.h"

#include <QSettings>

#include <stdexcept>

namespace platform {

ProgramConfig::ProgramConfig(QString filePath, std::vector<ConfigSetting> table)
    : m_filePath(std::move(filePath)), m_table(std::move(table))
{
}

const ConfigSetting& ProgramConfig::find(const QString& key) const
{
    for (const auto& s : m_table) {
        if (s.key == key)
            return s;
    }
    throw std::invalid_argument("unknown configuration setting: " + key.toStdString());
}

QString ProgramConfig::value(const QString& key) const
{
    const ConfigSetting& s = find(key);
    QSettings file(m_filePath, QSettings::IniFormat);
    return file.value(s.key, s.defaultValue).toString();
}

bool ProgramConfig::writeAll(const std::vector<ConfigSetting>& overrides) const
{
    QSettings file(m_filePath, QSettings::IniFormat);
    for (const auto& s : m_table) {
        QString v = s.defaultValue;
        for (const auto& o : overrides) {
            if (o.key == s.key)
                v = o.defaultValue;
        }
        file.setValue(s.key, v);
    }
    file.sync();
    return file.status() == QSettings::NoError;
}

bool ProgramConfig::writeMissing() const
{
    QSettings file(m_filePath, QSettings::IniFormat);
    for (const auto& s : m_table) {
        if (!file.contains(s.key))
            file.setValue(s.key, s.defaultValue);
    }
    file.sync();
    return file.status() == QSettings::NoError;
}

}  // namespace platform
