#include "SampleInstall.h"

namespace sample {

InstallStep tarvoBaseStep();

std::vector<InstallStep> installSteps()
{
    return {
        tarvoBaseStep(),
    };
}

}  // namespace sample
