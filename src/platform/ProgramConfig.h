#pragma once

#include "platform/Result.h"

#include <QString>

#include <vector>

namespace platform {

// One setting of a program's configuration file: its key and the value the
// program ships with. A required setting (a password, a code) has no value in
// the code: the installation writes it, and the program refuses to run
// without it.
struct ConfigSetting {
    enum Presence { Optional, Required };

    QString key;
    QString defaultValue;
    Presence presence = Optional;
};

// A program's configuration file (INI, beside the program: "Tarvo.conf",
// "Quillex.conf"), read through the table of its settings and at every
// value(). The file is UTF-8 text of "key=value" lines; the value is the whole
// text after the first "=", so ",", ";", "#", quotes and blanks are part of
// it. Lines starting with ";" or "#" are comments; keys count only before the
// first section header or under "[General]" (the only section the file has);
// of a key given twice the last counts. Values written earlier in QSettings'
// escaped form ("a,b" in quotes, \" and \\ escapes, a leading "@@") read as
// they were meant.
class ProgramConfig {
public:
    ProgramConfig(QString filePath, std::vector<ConfigSetting> table);

    // The file's value, or the table's default when the file lacks the key
    // (empty for a required setting). Throws std::invalid_argument for a key
    // that is not in the table.
    QString value(const QString& key) const;

    // The value of a setting that must be there: an Error naming the key and
    // the file when the file lacks it or holds it empty.
    Result<QString> requiredValue(const QString& key) const;
    // The first required setting of the table that requiredValue refuses.
    Status checkRequired() const;

    const QString& filePath() const { return m_filePath; }
    const std::vector<ConfigSetting>& table() const { return m_table; }

    // Writes every setting of the table, with its default unless overridden;
    // what the installation does. Other lines of the file stay. False when
    // the file cannot be written.
    bool writeAll(const std::vector<ConfigSetting>& overrides = {}) const;

    // Adds every setting the file does not hold yet (or holds empty although
    // it is required), with the value given in values or else its default,
    // and keeps the values already there, so a reinstall keeps what the user set.
    bool writeMissing(const std::vector<ConfigSetting>& values = {}) const;

    // The value a file line "key=text" gives, and the text to write after
    // "key=" so that it reads back as value; for tests and tools.
    static QString decodeValue(const QString& text);
    static QString encodeValue(const QString& value);

private:
    const ConfigSetting& find(const QString& key) const;
    bool write(const std::vector<ConfigSetting>& values, bool onlyMissing) const;

    QString m_filePath;
    std::vector<ConfigSetting> m_table;
};

}  // namespace platform
