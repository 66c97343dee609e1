#pragma once

#include <QString>

#include <vector>

namespace platform {

// One setting of a program's configuration file: its key and the value the
// program ships with.
struct ConfigSetting {
    QString key;
    QString defaultValue;
};

// A program's configuration file (INI, beside the program: "Tarvo.conf",
// "Quillex.conf"), read through the table of its settings. A key missing from
// the file gives the table's default; the file is read at every value().
class ProgramConfig {
public:
    ProgramConfig(QString filePath, std::vector<ConfigSetting> table);

    // Throws std::invalid_argument for a key that is not in the table.
    QString value(const QString& key) const;

    const QString& filePath() const { return m_filePath; }
    const std::vector<ConfigSetting>& table() const { return m_table; }

    // Writes every setting of the table, with its default unless overridden;
    // what the installation does. False when the file cannot be written.
    bool writeAll(const std::vector<ConfigSetting>& overrides = {}) const;

    // Adds the default of every setting the file does not hold yet and keeps
    // the values already there, so a reinstall keeps what the user set.
    bool writeMissing() const;

private:
    const ConfigSetting& find(const QString& key) const;

    QString m_filePath;
    std::vector<ConfigSetting> m_table;
};

}  // namespace platform
