#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace sample {

// Where the sample installation reads its sources and writes the two program folders.
struct InstallContext {
    QString contentDir;  // the repository's content/ folder
    QString tarvoDir;    // build/dist/Tarvo
    QString quillexDir;  // build/dist/Quillex
};

// One step of the installation; it throws std::runtime_error on failure.
struct InstallStep {
    const char* name;
    std::function<void(const InstallContext&)> run;
};

// The steps, in order; each lives in its own file.
std::vector<InstallStep> installSteps();

}  // namespace sample
