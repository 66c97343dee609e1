#include "SampleInstall.h"

namespace sample {

InstallStep tarvoBaseStep();
InstallStep practicePicturesStep();
InstallStep solutionMoviesStep();

std::vector<InstallStep> installSteps()
{
    return {
        tarvoBaseStep(),
        practicePicturesStep(),
        solutionMoviesStep(),
    };
}

}  // namespace sample
