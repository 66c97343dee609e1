#pragma once

#include <QString>
#include <array>

namespace archive {
class CompressModule;
}
namespace platform {
class AppPaths;
}
namespace state {
struct ProgramState;
}

namespace onmachine {

class GradingEntryPoints;
class TestModule;

// The three "考生得分" cells of the result list, rows 1 to 3.
using ScoreCells = std::array<QString, 3>;

// What the grading run reads and writes: the program-wide state (SubjectCode,
// TopicID, ExamMode, TicketNumber, DbConnection, OperErrorText1 to 3) and the
// services it acts through.
struct GradingRunServices {
    state::ProgramState& state;
    const platform::AppPaths& paths;
    TestModule& testModule;
    archive::CompressModule& compress;
    GradingEntryPoints& entryPoints;
};

// Grades the current set once for the result window: the answer keys go to
// Temp\Record1.txt to Record3.txt, each question is graded by its entry
// point, and the grading log of each call becomes the question's score cell
// and messages. Temp exists only while a run is under way.
class GradingRun {
public:
    explicit GradingRun(GradingRunServices services);

    enum class Procedure { None, GradeOperAnswers, GradeLanguageAnswers, LoadAccessKeys };
    static Procedure procedureFor(const QString& subjectCode);
    // The entry point of a graded subject ("C2_Gradix" for "T"); empty otherwise.
    static QString entryPointFor(const QString& subjectCode);

    // The subject's procedure; nothing for a code without one.
    void run(ScoreCells& scoreCells);

    void GradeOperAnswers(ScoreCells& scoreCells);
    void GradeLanguageAnswers(ScoreCells& scoreCells);
    void LoadAccessKeys(ScoreCells& scoreCells);

    // Temp's real path, without a trailing '/'.
    QString tempFolder() const;

    // True when a folder the run needed lay outside the folders the program
    // may change: the run stopped after the refusal message.
    bool refused() const { return m_refused; }

private:
    void grade(ScoreCells& scoreCells);
    bool prepareTemp();
    void removeTemp();
    QString& errorText(int question);
    void addMessage(int question, const QString& text);

    GradingRunServices m_services;
    bool m_refused = false;
};

}  // namespace onmachine
