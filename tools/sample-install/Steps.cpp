#include "SampleInstall.h"

namespace sample {

InstallStep tarvoBaseStep();
InstallStep tarvoSkinStep();
InstallStep tarvoPagesStep();
InstallStep tarvoStandInsStep();
InstallStep practicePicturesStep();
InstallStep solutionMoviesStep();
InstallStep onMachineBankStep();
InstallStep gradingPicturesStep();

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
        gradingPicturesStep(),
    };
}

}  // namespace sample
