/*
 * Finds a subject's development tool through the registry and records its path. detectTool() gets
 * the value path and tail from toolLookupFor(), joins the value read with the tail, checks the
 * file and only then writes ToolPath.ini, so a failed step returns before the write.
 */
#include "shell/ToolDetection.h"

#include "platform/Cp936.h"
#include "platform/Paths.h"
#include "platform/ProfileIni.h"

#include <QFileInfo>

namespace shell {

namespace {
const QString kSetup = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\VisualStudio\\6.0\\Setup\\");
}

std::optional<ToolLookup> toolLookupFor(const QString& subjectCode, const QString& vcToolFileName)
{
    static const QString vcCodes = QStringLiteral("TCDNI");
    // The length check must come first: contains() looks for a substring, so an empty code or "TC"
    // would otherwise match vcCodes.
    if (subjectCode.size() != 1)
        return std::nullopt;
    if (vcCodes.contains(subjectCode))
        return ToolLookup{kSetup + QStringLiteral("VsCommonDir"), QStringLiteral("\\MSDev98\\Bin\\") + vcToolFileName};
    if (subjectCode == QLatin1String("B"))
        return ToolLookup{kSetup + QStringLiteral("Microsoft Visual Basic\\ProductDir"), QStringLiteral("\\VB6.EXE")};
    if (subjectCode == QLatin1String("P"))
        return ToolLookup{kSetup + QStringLiteral("Microsoft Visual FoxPro\\ProductDir"),
                          QStringLiteral("\\VFP6.EXE")};
    return std::nullopt;
}

bool detectTool(const QString& subjectCode, const QString& vcToolFileName,
                const platform::RegistryStandIn& registry, const platform::AppPaths& paths)
{
    const auto lookup = toolLookupFor(subjectCode, vcToolFileName);
    if (!lookup)
        return false;
    const auto value = registry.readValue(lookup->valuePath);
    if (!value)
        return false;
    // The candidate is written as the real path, so the launch can use it as it stands.
    const QString candidate = platform::resolvePath(*value + lookup->tail);
    const QFileInfo info(candidate);
    // isFile() is false for a missing path and for a folder, so neither gets written.
    if (!info.isFile() || info.isHidden())
        return false;
    return platform::writeWholeFile(paths.path(QStringLiteral("ToolPath.ini")), platform::cp936::encode(candidate));
}

}  // namespace shell
