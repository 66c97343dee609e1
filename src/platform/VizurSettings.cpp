/*
 * Forwards reads and writes to the shared store under one fixed section, with "0" as the read
 * fallback.
 */
#include "platform/VizurSettings.h"

#include "platform/UserSettings.h"

namespace platform {

QString VizurSettings::get(const QString& key) const
{
    return m_store.getSetting(section(), key, QStringLiteral("0"));
}

Status VizurSettings::save(const QString& key, const QString& value)
{
    return m_store.saveSetting(section(), key, value);
}

}  // namespace platform
