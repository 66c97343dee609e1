#include "SampleInstall.h"

namespace sample {

InstallStep solutionMoviesStep();

std::vector<InstallStep> installSteps()
{
    return {
        solutionMoviesStep(),
    };
}

}  // namespace sample
