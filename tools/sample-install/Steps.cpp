#include "SampleInstall.h"

namespace sample {

InstallStep tarvoBaseStep();
InstallStep tarvoSkinStep();
InstallStep tarvoPagesStep();
InstallStep tarvoStandInsStep();

std::vector<InstallStep> installSteps()
{
    return {
        tarvoBaseStep(),
        tarvoSkinStep(),
        tarvoPagesStep(),
        tarvoStandInsStep(),
    };
}

}  // namespace sample
