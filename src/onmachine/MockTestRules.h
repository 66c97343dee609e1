#pragma once

#include <QString>

#include <optional>

namespace platform {
class RandomSource;
}
namespace state {
class GerneralModule;
}

namespace onmachine {

// Rules of the mock on-machine test that its entry windows share.

// The candidate's name on the login, by subject code; empty for an unknown code.
QString MockCandidateName(const QString& subjectCode);
// Every candidate's identity number.
QString MockIdentityNumber();

// The codes "L" and "O" keep their test under OfficeTestTopicID, every
// other code under TestOperTopicID; "0" when nothing is stored.
bool usesOfficeTestSetting(const QString& subjectCode);
QString StoredTestValue(const state::GerneralModule& module);
void SaveStoredTestValue(state::GerneralModule& module, const QString& value);

// What the notice's start stores: the ticket, "-", "xxxx", "-" and the set.
QString TestOperValue(const QString& ticketNumber, qint32 topicId);

// A second login: the stored value begins with the typed ticket and a dash.
bool isSecondLogin(const QString& storedValue, const QString& typedTicket);

// What the redo code restores from the stored value of the same ticket. The
// tail behind the ticket and its dash is read: up to and including its first
// dash as the remaining seconds (nothing readable, as "xxxx", gives 0), the
// rest as the set; a tail without a dash is the set alone.
struct RedoValues {
    qint32 remainSeconds = 0;
    qint32 topicId = 0;
    bool operator==(const RedoValues&) const = default;
};
RedoValues readRedoValues(const QString& storedValue, const QString& typedTicket);

// The check of data\GenerCodePen.dat that the login's redraw and the notice's
// start make; the count itself is not used.
bool penCountFileValid(const state::GerneralModule& module);

// A set between 1 and the number of tiered sets that the tier file gives;
// nothing when the tier file cannot be read.
std::optional<qint32> drawTestSet(const state::GerneralModule& module, platform::RandomSource& random);

// The notice's lines. The time text shows RemainSeconds between 1 and 5399,
// else the full 90 minutes; the question list is joined by CR LF.
QString NoticeTimeText(qint32 remainSeconds);
QString NoticeQuestionList(const QString& subjectCode);

}  // namespace onmachine
