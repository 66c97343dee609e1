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
InstallStep writtenBankStep();
InstallStep writtenPicturesStep();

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
        writtenBankStep(),
        writtenPicturesStep(),
    };
}

}  // namespace sample
