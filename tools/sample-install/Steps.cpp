#include "SampleInstall.h"

namespace sample {

InstallStep tarvoBaseStep();
InstallStep onMachineBankStep();
InstallStep tarvoSkinStep();
InstallStep tarvoPagesStep();
InstallStep tarvoStandInsStep();

std::vector<InstallStep> installSteps()
{
    return {
        tarvoBaseStep(),
        onMachineBankStep(),
        tarvoSkinStep(),
        tarvoPagesStep(),
        tarvoStandInsStep(),
    };
}

}  // namespace sample
