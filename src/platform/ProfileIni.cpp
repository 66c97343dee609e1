#include "platform/ProfileIni.h"

#include "platform/Cp936.h"
#include "platform/Paths.h"

namespace platform {

namespace {

QByteArray trimBlanks(const QByteArray& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && (s.at(b) == ' ' || s.at(b) == '\t'))
        ++b;
    while (e > b && (s.at(e - 1) == ' ' || s.at(e - 1) == '\t'))
        --e;
    return s.mid(b, e - b);
}

// The key under which a name is indexed: each character case-folded, as
// QString's comparison without regard to case folds it, so two names that
// compare equal that way have one key.
QString foldedName(QStringView name)
{
    QString folded;
    folded.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i].unicode(), name[i + 1].unicode());
            ++i;
        }
        folded += QChar::fromUcs4(QChar::toCaseFolded(c));
    }
    return folded;
}

// The name asked for loses what the file's names lose, blanks and tabs at its
// ends, and nothing else: a name ending in another control character or a
// full-width blank is found under the name sections() and keys() give.
QString wantedName(const QString& wanted)
{
    qsizetype b = 0;
    qsizetype e = wanted.size();
    while (b < e && (wanted.at(b) == u' ' || wanted.at(b) == u'\t'))
        ++b;
    while (e > b && (wanted.at(e - 1) == u' ' || wanted.at(e - 1) == u'\t'))
        --e;
    return foldedName(QStringView(wanted).mid(b, e - b));
}

QString storedName(const QByteArray& stored)
{
    return foldedName(cp936::decode(stored));
}

}  // namespace

ProfileIni ProfileIni::fromBytes(const QByteArray& bytes)
{
    ProfileIni ini;
    Section* current = nullptr;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray t = trimBlanks(line);
        if (t.startsWith('[')) {
            const qsizetype close = t.indexOf(']');
            const QByteArray name = trimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1));
            ini.m_sections.push_back(Section{name, {}, {}});
            current = &ini.m_sections.back();
            continue;
        }
        const qsizetype eq = t.indexOf('=');
        if (current == nullptr || eq < 0)
            continue;
        QByteArray value = trimBlanks(t.mid(eq + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
            && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        current->entries.push_back(Entry{trimBlanks(t.left(eq)), value});
    }
    // The first of equal names wins.
    const auto index = [](QHash<QString, size_t>& first, const QByteArray& name, size_t at) {
        const QString key = storedName(name);
        if (!first.contains(key))
            first.insert(key, at);
    };
    for (size_t s = 0; s < ini.m_sections.size(); ++s) {
        Section& section = ini.m_sections[s];
        index(ini.m_firstSection, section.name, s);
        for (size_t e = 0; e < section.entries.size(); ++e)
            index(section.firstEntry, section.entries[e].key, e);
    }
    return ini;
}

ProfileIni ProfileIni::fromFile(const QString& realPath)
{
    return fromBytes(readWholeFile(realPath, filecap::kProfile));
}

const ProfileIni::Section* ProfileIni::findSection(const QString& name) const
{
    const auto found = m_firstSection.constFind(wantedName(name));
    return found == m_firstSection.cend() ? nullptr : &m_sections[*found];
}

std::optional<QByteArray> ProfileIni::rawValue(const QString& section, const QString& key, int maxBytes) const
{
    const Section* s = findSection(section);
    if (s == nullptr)
        return std::nullopt;
    const auto found = s->firstEntry.constFind(wantedName(key));
    if (found == s->firstEntry.cend())
        return std::nullopt;
    const QByteArray& value = s->entries[*found].value;
    return maxBytes >= 0 ? value.left(maxBytes) : value;
}

namespace {

// A value cut to the caller's buffer loses a double-byte character whose
// trail byte did not fit, rather than ending in half of it.
QByteArray withoutCutCharacter(QByteArray bytes, int cap)
{
    if (cap < 0)
        return bytes;
    int i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const bool lead = b >= 0x81 && b <= 0xFE;
        if (lead && i + 1 == bytes.size() && bytes.size() == cap) {
            bytes.chop(1);
            break;
        }
        i += lead ? 2 : 1;
    }
    return bytes;
}

}  // namespace

QString ProfileIni::value(const QString& section, const QString& key, const QString& fallback,
                          int bufferSize) const
{
    const int cap = bufferSize > 0 ? bufferSize - 1 : 0;
    if (auto raw = rawValue(section, key, cap))
        return cp936::decode(withoutCutCharacter(*raw, cap));
    return cp936::decode(withoutCutCharacter(cp936::encode(fallback).left(cap), cap));
}

QStringList ProfileIni::sections() const
{
    QStringList out;
    for (const auto& s : m_sections)
        out << cp936::decode(s.name);
    return out;
}

QStringList ProfileIni::keys(const QString& section) const
{
    QStringList out;
    if (const Section* s = findSection(section)) {
        for (const auto& e : s->entries)
            out << cp936::decode(e.key);
    }
    return out;
}

RegistryStandIn::RegistryStandIn(QString realPath) : m_path(std::move(realPath)) {}

std::optional<QString> RegistryStandIn::readValue(const QString& fullValuePath) const
{
    const auto raw = ProfileIni::fromFile(m_path).rawValue(sectionName(), fullValuePath);
    if (!raw)
        return std::nullopt;
    return cp936::decode(*raw);
}

}  // namespace platform
