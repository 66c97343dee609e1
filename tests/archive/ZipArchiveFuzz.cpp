// libFuzzer target: any bytes opened as a set archive must not crash or hang
// the extraction, and nothing may be written outside its destination folder:
// not beside it, not in any folder above it up to the root, and not at an
// absolute path the archive names.
// Build: CC=clang CXX=clang++ cmake -DKAVRIN_FUZZ=ON ...; run, seeded with
// the fixtures made by common tools:
//   mkdir CORPUS_DIR && cp tests/archive/fixtures/*.zip CORPUS_DIR
//   zip_archive_fuzz -dict=tests/archive/ZipArchiveFuzz.dict -timeout=10 -max_total_time=600 CORPUS_DIR
#include "archive/CompressModule.h"
#include "archive/ZipArchiveBackend.h"
#include "fakes/EndProgramGuard.h"
#include "fakes/FakeDialogs.h"
#include "fakes/FuzzDefaults.h"
#include "platform/FolderGuard.h"
#include "platform/FolderWalk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>

namespace {

const QString kPassword = QStringLiteral("KORBUMPETHAS");
constexpr int kMaxAbsoluteNames = 64;

// The entry names the archive gives, read as the extraction reads them.
QStringList entryNames(const QString& archivePath)
{
    QStringList names;
    archive::ZipArchiveBackend backend;
    archive::OpenArchiveData open;
    open.archiveName = archivePath;
    const archive::ArchiveHandle handle = backend.openArchive(open);
    if (open.openResult != archive::status::Success)
        return names;
    backend.setPassword(handle, kPassword);
    archive::HeaderData header;
    while (backend.readHeader(handle, header) == archive::status::Success)
        names << QString(header.fileName).replace(u'\\', u'/');
    backend.closeArchive(handle);
    return names;
}

std::set<std::string> listing(const std::string& folder)
{
    std::vector<platform::FolderWalk::Entry> entries;
    platform::FolderWalk().list(folder, entries);
    std::set<std::string> names;
    for (const auto& entry : entries)
        names.insert(entry.name);
    return names;
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// What stands outside the destination where the extraction could write:
// every folder from the one holding the destination up to the root, and every
// folder and name on the way to an absolute path the archive names.
struct Outside {
    std::map<std::string, std::set<std::string>> folders;  // listings
    std::map<std::string, bool> paths;                      // absolute paths: there or not
    std::set<std::string> names;                            // every name the archive uses
    std::string destination;

    Outside(const std::string& destinationPath, const QStringList& entryNames) : destination(destinationPath)
    {
        for (std::string folder = destination;;) {
            const std::string::size_type slash = folder.rfind('/');
            folder = slash == 0 ? std::string("/") : folder.substr(0, slash);
            folders[folder] = listing(folder);
            if (folder == "/")
                break;
        }
        int absolute = 0;
        for (const QString& name : entryNames) {
            for (const QString& part : name.split(u'/', Qt::SkipEmptyParts))
                names.insert(QFile::encodeName(part).toStdString());
            if (!name.startsWith(u'/') || ++absolute > kMaxAbsoluteNames)
                continue;
            std::string path;
            for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
                path += '/' + QFile::encodeName(part).toStdString();
                paths.emplace(path, exists(path));
            }
        }
    }

    // A name the archive uses that appeared outside: the extraction made it.
    // (Other names may come and go: other programs share these folders.)
    void checkUnchanged() const
    {
        for (const auto& [folder, before] : folders) {
            for (const std::string& name : listing(folder)) {
                if (!before.count(name) && names.count(name) && folder + '/' + name != destination) {
                    std::fprintf(stderr, "written outside the destination: %s/%s\n", folder.c_str(), name.c_str());
                    std::abort();
                }
            }
        }
        for (const auto& [path, was] : paths) {
            if (!was && exists(path)) {
                std::fprintf(stderr, "written at an absolute path of the archive: %s\n", path.c_str());
                std::abort();
            }
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fakes::defaultMaxLen(argc, argv, std::size_t{64} << 10);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QTemporaryDir scratch;
    const QString archivePath = scratch.filePath(QStringLiteral("T007Question.KZP"));
    {
        QFile file(archivePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    const QString root = scratch.filePath(QStringLiteral("root"));
    // By descriptor, one folder at a time: trees thousands of folders deep go
    // as fast as flat ones, and paths longer than PATH_MAX go too.
    const platform::FolderWalk walk;
    if (!walk.removeTree(platform::localPath(root)).ok() || !QDir().mkdir(root))
        std::abort();

    const QString destination = root + QStringLiteral("/cand");
    const Outside outside(platform::localPath(destination), entryNames(archivePath));

    archive::ZipArchiveBackend backend;
    fakes::FakeDialogs dialogs;
    archive::CompressModule module({backend, dialogs, kPassword, {}, nullptr});
    fakes::endsProgram([&] { module.ExtractArchive(destination + u'/', archivePath); });

    const QStringList made =
        QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (!made.isEmpty() && made != QStringList{QStringLiteral("cand")})
        std::abort();
    outside.checkUnchanged();
    return 0;
}
