#include "SampleInstall.h"

namespace sample {

InstallStep tarvoBaseStep();
InstallStep tarvoSkinStep();
InstallStep tarvoPagesStep();
InstallStep tarvoStandInsStep();
InstallStep practicePicturesStep();
InstallStep solutionMoviesStep();
InstallStep onMachineBankStep();

std::vector<InstallStep> installSteps()
{
    return {
        tarvoBaseStep(),
        tarvoSkinStep(),
        tarvoPagesStep(),
        tarvoStandInsStep(),
        practicePicturesStep(),
        solutionMoviesStep(),
        onMachineBankStep(),
    };
}

}  // namespace sample
