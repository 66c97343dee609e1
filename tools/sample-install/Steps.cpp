/*
 * Fixes which installation steps there are and the order they run in. The step functions are
 * declared here by hand and defined in their own source files, and installSteps() calls each to
 * collect a name and a function to run. The program's main loop runs them front to back and stops
 * at the first that throws, so a step may rely on what earlier ones wrote.
 */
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
InstallStep quillexBaseStep();
InstallStep quillexGradingStep();
InstallStep quillexEvaluationPicturesStep();
InstallStep quillexPicturesStep();
InstallStep quillexStandInsStep();
InstallStep quillexTestPicturesStep();
InstallStep quillexBankStep();
InstallStep quillexWrittenStep();
InstallStep replayNotesPicturesStep();
InstallStep errorBookPicturesStep();
InstallStep samplePapersStep();
InstallStep writtenBankStep();
InstallStep writtenPicturesStep();
InstallStep mediaStep();
InstallStep mediaMoviesStep();

// To add a step, declare it above and place it after the steps whose output it uses.
std::vector<InstallStep> installSteps()
{
    // The base step writes a provisional paper count that writtenBankStep replaces, so it has to
    // stay ahead of it.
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
        quillexBaseStep(),
        quillexGradingStep(),
        quillexEvaluationPicturesStep(),
        quillexPicturesStep(),
        quillexStandInsStep(),
        quillexTestPicturesStep(),
        quillexBankStep(),
        quillexWrittenStep(),
        writtenBankStep(),
        writtenPicturesStep(),
        replayNotesPicturesStep(),
        errorBookPicturesStep(),
        samplePapersStep(),
        mediaStep(),
        mediaMoviesStep(),
    };
}

}  // namespace sample
