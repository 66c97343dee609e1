#include "SampleInstall.h"

namespace sample {

InstallStep practicePicturesStep();
InstallStep solutionMoviesStep();

std::vector<InstallStep> installSteps()
{
    return {
        practicePicturesStep(),
        solutionMoviesStep(),
    };
}

}  // namespace sample
