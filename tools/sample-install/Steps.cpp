#include "SampleInstall.h"

namespace sample {

InstallStep tarvoBaseStep();
InstallStep onMachineBankStep();
InstallStep tarvoSkinStep();
InstallStep tarvoPagesStep();
InstallStep tarvoStandInsStep();
InstallStep practicePicturesStep();
InstallStep solutionMoviesStep();
InstallStep gradingPicturesStep();
InstallStep mockTestPicturesStep();
InstallStep mediaStep();
InstallStep mediaMoviesStep();

std::vector<InstallStep> installSteps()
{
    return {
        tarvoBaseStep(),
        onMachineBankStep(),
        tarvoSkinStep(),
        tarvoPagesStep(),
        tarvoStandInsStep(),
        practicePicturesStep(),
        solutionMoviesStep(),
        gradingPicturesStep(),
        mockTestPicturesStep(),
        mediaStep(),
        mediaMoviesStep(),
    };
}

}  // namespace sample
