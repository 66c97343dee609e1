#pragma once

#include <QString>
#include <optional>

namespace platform {
class AppPaths;
class RegistryStandIn;
}  // namespace platform

namespace shell {

// The registry value and the tail that name a subject's development tool.
struct ToolLookup {
    QString valuePath;
    QString tail;  // appended to the value: "\\MSDev98\\Bin\\MSDEV.EXE"
};

// The lookup for a subject code; nothing for subjects whose tool is not
// detected ("A", "O", "L", and "V", whose kit has no fixed place).
std::optional<ToolLookup> toolLookupFor(const QString& subjectCode, const QString& vcToolFileName);

// The tool part of the environment check: reads the registry value, forms the
// candidate path and, when it names an existing ordinary file, writes it as the
// whole content of ToolPath.ini. True when the file was written; every failure
// leaves the file as it was.
bool detectTool(const QString& subjectCode, const QString& vcToolFileName,
                const platform::RegistryStandIn& registry, const platform::AppPaths& paths);

}  // namespace shell
