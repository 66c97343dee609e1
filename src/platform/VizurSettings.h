#pragma once

#include "platform/Result.h"

#include <QString>

namespace platform {

class UserSettings;

// The per-user settings both programs keep in the store of application
// "Vizur", section "Startup". A value never stored reads as "0".
class VizurSettings {
public:
    explicit VizurSettings(UserSettings& store) : m_store(store) {}

    static QString application() { return QStringLiteral("Vizur"); }
    static QString section() { return QStringLiteral("Startup"); }

    QString get(const QString& key) const;
    // Fails when the store cannot be written.
    Status save(const QString& key, const QString& value);

    // The mock test's value: Tarvo writes the ticket, "-xxxx-" and the set,
    // Quillex the ticket, "-" and the paper; it replaces any earlier value.
    static QString testOperTopicIDKey() { return QStringLiteral("TestOperTopicID"); }
    Status SaveTestOperTopicID(const QString& value) { return save(testOperTopicIDKey(), value); }
    QString GetTestOperTopicID() const { return get(testOperTopicIDKey()); }

private:
    UserSettings& m_store;
};

}  // namespace platform
