#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform {

// A profile file read with the Windows rules: "[section]" lines open a
// section, "key=value" lines set a key; section and key names compare without
// regard to case, blanks and tabs around names and values are dropped, the
// first matching section and the first matching key win, a value enclosed in
// a pair of matching quotes loses them, and lines without '=' are ignored.
// Text is code page 936. Names are looked up through an index built with the
// file, so a lookup costs the same in a file of ten thousand keys as in one
// of ten.
class ProfileIni {
public:
    static ProfileIni fromBytes(const QByteArray& bytes);
    // A missing or unreadable file reads as an empty one, and so does one that
    // is no regular file or is larger than filecap::kProfile.
    static ProfileIni fromFile(const QString& realPath);

    // The raw bytes of a value, cut to at most maxBytes bytes (negative: no cap);
    // nothing when the section or the key is missing.
    std::optional<QByteArray> rawValue(const QString& section, const QString& key, int maxBytes = -1) const;

    // GetPrivateProfileString: the value decoded from code page 936, at most
    // bufferSize - 1 bytes of it, or fallback when section or key is missing.
    QString value(const QString& section, const QString& key, const QString& fallback = {},
                  int bufferSize = 255) const;

    QStringList sections() const;
    QStringList keys(const QString& section) const;

private:
    struct Entry {
        QByteArray key;
        QByteArray value;
    };
    struct Section {
        QByteArray name;
        std::vector<Entry> entries;
        // The first entry of each key, by its folded name.
        QHash<QString, size_t> firstEntry;
    };
    const Section* findSection(const QString& name) const;

    std::vector<Section> m_sections;
    // The first section of each name, by its folded name.
    QHash<QString, size_t> m_firstSection;
};

// The machine-wide registry values of the development tools: a profile file
// named by the configuration, section [Registry], whose keys are full value
// paths such as
// "HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\VisualStudio\6.0\Setup\VsCommonDir".
// A missing file means no values at all.
class RegistryStandIn {
public:
    explicit RegistryStandIn(QString realPath);

    // The value, or nothing when it is absent (a failed registry read).
    std::optional<QString> readValue(const QString& fullValuePath) const;

    static QString sectionName() { return QStringLiteral("Registry"); }

private:
    QString m_path;
};

}  // namespace platform
