#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {
class AppPaths;
}

namespace state {

class GerneralModule;

// The level-pass rules: three consecutive tiers of on-machine sets whose sizes
// come from the tier file. Each user makes its own instance, which reads the
// file as it is made; a missing or malformed file fails the creation.
class tongGuanMode {
public:
    enum ErrorCode { TierFileUnreadable = 1 };

    struct TierLists {
        QStringList jichu;   // sets 1 to b
        QStringList dabiao;  // b + 1 to b + s
        QStringList youxiu;  // b + s + 1 to b + s + e
    };

    // Starts at the tier GetTestPope gives (always the basic tier).
    static platform::Result<tongGuanMode> create(const GerneralModule& module);
    static platform::Result<tongGuanMode> create(const platform::AppPaths& paths, qint16 startTier = 0);

    qint16 getzongCode() const { return m_zongCode; }
    qint16 getjichuCode() const { return m_jichuCode; }
    qint16 getdabiaoCode() const { return m_dabiaoCode; }
    qint16 getyouxiuCode() const { return m_youxiuCode; }

    // The entries of the picker's three lists; each list's first entry is
    // the one to select.
    TierLists showQuest() const;

    qint16 currentTier() const { return m_tier; }
    // The pass mark of a tier: 30, 60 and 80 for tiers 0, 1 and 2.
    static int passMark(int tier);
    // "基础篇", "达标篇", "优秀篇".
    static QString tierName(int tier);
    QString currentTierName() const { return tierName(m_tier); }

    // Reads the tier file's text (as ReadAppFile gives it) into the sizes.
    platform::Status GetCode(const QByteArray& tierFileText);

    // The name under which the class reads the tier file.
    static QString tierFileName() { return QStringLiteral("\\Data\\GenerCodeoper.dat"); }

private:
    explicit tongGuanMode(qint16 tier) : m_tier(tier) {}

    qint16 m_jichuCode = 0;
    qint16 m_dabiaoCode = 0;
    qint16 m_youxiuCode = 0;
    qint16 m_zongCode = 0;
    qint16 m_tier = 0;
};

}  // namespace state
