/*
 * Prepares a program folder for the later steps: configuration first, then two subject files with
 * a count of zero, then the database with its table and indexes. The order matters because
 * openQuillexDatabase does not receive the password but reads it back from the configuration just
 * written. Later steps open the database through the same function, and any failure is thrown as
 * std::runtime_error.
 */
#include "QuillexBaseStep.h"

#include "QuestionDatabase.h"
#include "platform/Paths.h"
#include "simulator/QuestionIndexes.h"
#include "simulator/QuillexConfig.h"
#include "simulator/SubjectFile.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace sample {

namespace {

// The on-machine count is set by the bank step from content/; the written
// papers come with the written test.
constexpr int kOperPapers = 0;
constexpr int kWrittenPapers = 0;

// Creates missing parent folders before writing, so the subject files can be written although
// Resour is otherwise first made by openQuillexDatabase, which runs after them.
void writeFile(const QString& dir, const QString& relative, const QByteArray& bytes)
{
    const QString path = QDir(dir).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!platform::writeWholeFile(path, bytes))
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The settings table with the shipped passwords in place of the empty values.
std::vector<platform::ConfigSetting> shippedSettings()
{
    // Works on its own copy of the table and replaces just the two password defaults; the other
    // settings keep theirs.
    std::vector<platform::ConfigSetting> table = simulator::quillexSettings();
    for (auto& s : table) {
        if (s.key == simulator::quillex_setting::DatabasePassword)
            s.defaultValue = quillexDatabasePassword();
        else if (s.key == simulator::quillex_setting::ArchivePassword)
            s.defaultValue = quillexArchivePassword();
    }
    return table;
}

}  // namespace

void addQuillexIndexes(platform::Database& db)
{
    createIndexesOrThrow(db, simulator::questionIndexes());
}

std::unique_ptr<platform::Database> openQuillexDatabase(const QString& quillexDir)
{
    QDir(quillexDir).mkpath(QStringLiteral("Resour"));
    const QString key =
        simulator::quillexConfig(quillexDir).value(simulator::quillex_setting::DatabasePassword);
    // Stops before the file is opened or created, so no database comes into being without a
    // password when the configuration is still missing its value.
    if (key.isEmpty())
        throw std::runtime_error("Quillex.conf holds no database password");
    auto db =
        platform::Database::openOrCreate(QDir(quillexDir).filePath(QStringLiteral("Resour/VORN.QYV")), key);
    if (!db)
        throw std::runtime_error(db.error().message.toStdString());
    // The on-machine papers of subject CC: questions, analyses and grading
    // scripts as rich text, full marks as numbers.
    execOrThrow(*db.value(), QStringLiteral("CREATE TABLE IF NOT EXISTS CC_Handle ("
                                            "Copy_ID INTEGER PRIMARY KEY, "
                                            "One_questions TEXT, Two_questions TEXT, Three_questions TEXT, "
                                            "One_Analysis TEXT, Two_Analysis TEXT, Three_Analysis TEXT, "
                                            "One_Answer TEXT, Two_Answer TEXT, Three_Answer TEXT, "
                                            "One_Value INTEGER, Two_Value INTEGER, Three_Value INTEGER)"));
    addQuillexIndexes(*db.value());
    // Moved because the result owns the database through a unique_ptr; the caller becomes the
    // owner and closes it by dropping the pointer.
    return std::move(db.value());
}

void installQuillexBase(const InstallContext& ctx)
{
    namespace sf = simulator::subjectfile;
    // Uses the path of the normal configuration object but the table with the shipped passwords,
    // so what is written lands in the file that openQuillexDatabase later reads.
    const platform::ProgramConfig shipped(simulator::quillexConfig(ctx.quillexDir).filePath(),
                                          shippedSettings());
    if (!shipped.writeMissing())
        throw std::runtime_error("cannot write the configuration file");
    // Both counts are written on each run, which sets an existing on-machine count back to 0 until
    // the bank step stores the real one.
    writeFile(ctx.quillexDir, QStringLiteral("Resour/QyvCountHand.Qyv"),
              sf::makeSubjectFile(QByteArray::number(kOperPapers), "CC"));
    writeFile(ctx.quillexDir, QStringLiteral("Resour/QyvCountTrain.Qyv"),
              sf::makeSubjectFile(QByteArray::number(kWrittenPapers), "CC"));
    // Called for its effect alone: it creates the file, table and indexes, and the returned
    // pointer is dropped at once, which closes the database again.
    openQuillexDatabase(ctx.quillexDir);
}

InstallStep quillexBaseStep()
{
    return {"Quillex configuration, subject files and database", &installQuillexBase};
}

}  // namespace sample
