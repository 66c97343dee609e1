#include "SampleInstall.h"

namespace sample {

InstallStep tarvoBaseStep();
InstallStep onMachineBankStep();

std::vector<InstallStep> installSteps()
{
    return {
        tarvoBaseStep(),
        onMachineBankStep(),
    };
}

}  // namespace sample
