#include "SampleInstall.h"

namespace sample {

std::vector<InstallStep> installSteps()
{
    return {};
}

}  // namespace sample
