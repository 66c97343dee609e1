#pragma once

#include "grading/GradingLibraries.h"

#include <QHash>
#include <QString>
#include <optional>

namespace platform {
class AppPaths;
}

namespace onmachine {

// The outcome of one grading call: the entry point's result, or the reason
// why no call could be made (library or entry point that cannot be bound).
struct GradingCall {
    std::optional<int> result;
    QString failure;
};

// The grading entry points by name ("C2_Gradix"), for the grading run.
class GradingEntryPoints {
public:
    virtual ~GradingEntryPoints() = default;
    // answerFolder and keyPath are real paths; answerFolder ends in '/'.
    virtual GradingCall call(const QString& entryName, const QString& answerFolder,
                             const QString& keyPath) = 0;
};

// Which library file of the program folder holds an entry point:
// "DLL\\Gradic.dll" for C2_Gradix and C3_Gradix, "DLL\\Gradix.dll" for the
// others; empty for a name that no library exports to Tarvo.
QString GradingLibraryFor(const QString& entryName);

// Binds the entry points from the libraries in the program's DLL folder. A
// library is loaded at the first call of one of its entry points and stays
// loaded while this object lives (the composition root keeps it for the
// whole run). A library that could not be loaded is tried again next call.
class LibraryEntryPoints final : public GradingEntryPoints {
public:
    explicit LibraryEntryPoints(const platform::AppPaths& paths);
    ~LibraryEntryPoints() override;
    LibraryEntryPoints(const LibraryEntryPoints&) = delete;
    LibraryEntryPoints& operator=(const LibraryEntryPoints&) = delete;

    GradingCall call(const QString& entryName, const QString& answerFolder,
                     const QString& keyPath) override;

private:
    const platform::AppPaths& m_paths;
    QHash<QString, void*> m_libraries;                          // by library file
    QHash<QString, grading::GradixEntryPoint> m_entryPoints;    // by entry name
};

}  // namespace onmachine
