// libFuzzer target: any bytes opened as a set archive must not crash or hang
// the extraction, and nothing outside its destination folder may be written,
// changed or removed, wherever it lies.
//
// Each extraction runs on a thread of its own whose root is a scratch tree
// (unshare(CLONE_FS), then chroot: it needs root). Every path the thread can
// name, "/" and any number of ".." included, lies in that tree: the
// destination deep inside, other folders and files beside it and above it,
// and the usual top folders an absolute name points into. After each run the
// whole tree is walked and compared with its state before; anything new,
// changed or gone outside the destination is reported. Where chroot is
// refused the target says so at the start and runs unconfined, comparing the
// scratch tree only.
//
// Build: CC=clang CXX=clang++ cmake -DKAVRIN_FUZZ=ON ...; run as root, seeded
// with the fixtures made by common tools:
//   mkdir CORPUS_DIR && cp tests/archive/fixtures/*.zip CORPUS_DIR
//   zip_archive_fuzz -dict=tests/archive/ZipArchiveFuzz.dict -timeout=10 -max_total_time=600 CORPUS_DIR
#include "archive/CompressModule.h"
#include "archive/ZipArchiveBackend.h"
#include "fakes/EndProgramGuard.h"
#include "fakes/FakeDialogs.h"
#include "fakes/FuzzDefaults.h"
#include "platform/FolderWalk.h"

#include <QFile>

#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sched.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kPassword = QStringLiteral("KORBUMPETHAS");

// The scratch tree, as the extraction's thread sees it.
const char* const kFolders[] = {
    "/etc",
    "/home",
    "/home/candidate",
    "/tmp",
    "/usr",
    "/usr/bin",
    "/var",
    "/in",
    "/exam",
    "/exam/Tarvo",
    "/exam/Tarvo/Temp",
    "/exam/Tarvo/Temp/T006",
    "/exam/Tarvo/Temp/T007",
};
const char* const kFiles[] = {
    "/etc/passwd",
    "/home/candidate/notes.txt",
    "/exam/Tarvo/Temp/T006/cand.txt",
    "/exam/Tarvo/Temp/T007/beside.txt",
};
const std::string kDestination = "/exam/Tarvo/Temp/T007/cand";
const std::string kArchive = "/in/T007Question.KZP";

std::string g_scratch;  // the scratch tree's real path
int g_realRoot = -1;    // the real root and working folder, to leave the scratch root by
int g_realCwd = -1;
std::size_t g_mallocLimit = 0;
thread_local bool t_confined = false;

// A confined thread that ends in a report leaves the scratch root first, so
// that libFuzzer writes the input where it was told to, not into the tree:
// from AddressSanitizer's reports (memory errors and the signals it handles),
// from the deadly signals libFuzzer handles, from libFuzzer's malloc limit.
void leaveScratchRoot()
{
    if (!t_confined)
        return;
    t_confined = false;
    if (::fchdir(g_realRoot) == 0 && ::chroot(".") == 0)
        (void)::fchdir(g_realCwd);
}

const int kChained[2] = {SIGABRT, SIGILL};
struct sigaction g_previous[2];

void onDeadlySignal(int signal, siginfo_t* info, void* context)
{
    leaveScratchRoot();
    const struct sigaction& previous = g_previous[signal == SIGABRT ? 0 : 1];
    if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction) {
        previous.sa_sigaction(signal, info, context);
    } else if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler != SIG_DFL
               && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
    } else {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
}

void onMalloc(const volatile void*, std::size_t size)
{
    if (size > g_mallocLimit)
        leaveScratchRoot();
}

void onFree(const volatile void*) {}

std::size_t flagValue(int argc, char** argv, const char* flag, std::size_t otherwise)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            return std::strtoull(argv[i] + std::strlen(flag), nullptr, 10);
    }
    return otherwise;
}

void check(bool ok, const char* what, const std::string& path)
{
    if (!ok) {
        std::fprintf(stderr, "zip_archive_fuzz: %s %s: %s\n", what, path.c_str(), std::strerror(errno));
        std::abort();
    }
}

void writeFile(const std::string& path, const void* data, std::size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    check(fd >= 0, "cannot write", path);
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        check(n > 0 || errno == EINTR, "cannot write", path);
        if (n > 0) {
            bytes += n;
            size -= std::size_t(n);
        }
    }
    ::close(fd);
}

// What an entry of the tree is: where it lies, what it is, what it holds.
struct Stat {
    dev_t device;
    ino_t inode;
    mode_t mode;
    uid_t owner;
    gid_t group;
    nlink_t links;
    off_t size;
    timespec modified;
    timespec changed;
};

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A folder's times, size and links change with its entries, which are
// compared one by one themselves.
bool same(const Stat& a, const Stat& b)
{
    if (a.device != b.device || a.inode != b.inode || a.mode != b.mode || a.owner != b.owner
        || a.group != b.group)
        return false;
    return S_ISDIR(a.mode)
           || (a.links == b.links && a.size == b.size && sameTime(a.modified, b.modified)
               && sameTime(a.changed, b.changed));
}

using Snapshot = std::map<std::string, Stat>;

// Every entry below the folder, by descriptor, the destination left out. With
// `known`, a folder that is not in it is listed but not entered: what is new
// is reported at its top.
void walk(int folderFd, const std::string& path, Snapshot& out, const Snapshot* known)
{
    DIR* dir = ::fdopendir(folderFd);
    check(dir != nullptr, "cannot list", path);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string child = (path == "/" ? "" : path) + '/' + name;
        if (child == kDestination)
            continue;
        struct stat st;
        check(::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0, "cannot read", child);
        out[child] = Stat{st.st_dev,   st.st_ino,  st.st_mode, st.st_uid, st.st_gid,
                          st.st_nlink, st.st_size, st.st_mtim, st.st_ctim};
        if (S_ISDIR(st.st_mode) && (!known || known->count(child))) {
            const int fd =
                ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            check(fd >= 0, "cannot open", child);
            walk(fd, child, out, known);
        }
    }
    ::closedir(dir);
}

Snapshot snapshot(const Snapshot* known)
{
    Snapshot out;
    const int fd = ::open(g_scratch.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    check(fd >= 0, "cannot open", g_scratch);
    walk(fd, "/", out, known);
    return out;
}

void checkUnchanged(const Snapshot& before, const Snapshot& after)
{
    bool changed = false;
    for (const auto& [path, st] : after) {
        const auto was = before.find(path);
        if (was == before.end() || !same(was->second, st)) {
            std::fprintf(stderr, "written outside the destination: %s (%s)\n", path.c_str(),
                         was == before.end() ? "new" : "changed");
            changed = true;
        }
    }
    for (const auto& [path, st] : before) {
        if (!after.count(path)) {
            std::fprintf(stderr, "written outside the destination: %s (gone)\n", path.c_str());
            changed = true;
        }
    }
    if (changed) {
        (void)platform::FolderWalk().removeTree(g_scratch);
        std::abort();
    }
}

// Runs the extraction on a thread whose root is the scratch tree. False when
// the thread could not be confined to it (the extraction then ran unconfined).
bool extractConfined(int& refusal)
{
    bool confined = false;
    std::thread thread([&] {
        // Timeouts, interrupts and the like go to the fuzzing thread.
        sigset_t blocked;
        sigfillset(&blocked);
        for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP})
            sigdelset(&blocked, signal);
        pthread_sigmask(SIG_BLOCK, &blocked, nullptr);

        confined = ::unshare(CLONE_FS) == 0 && ::chroot(g_scratch.c_str()) == 0 && ::chdir("/") == 0;
        refusal = confined ? 0 : errno;
        t_confined = confined;
        const QString prefix = confined ? QString() : QFile::decodeName(g_scratch.c_str());

        archive::ZipArchiveBackend backend;
        fakes::FakeDialogs dialogs;
        archive::CompressModule module({backend, dialogs, kPassword, {}, nullptr});
        const QString destination = prefix + QFile::decodeName(kDestination.c_str()) + u'/';
        const QString archivePath = prefix + QFile::decodeName(kArchive.c_str());
        fakes::endsProgram([&] { module.ExtractArchive(destination, archivePath); });
        t_confined = false;
    });
    thread.join();
    return confined;
}

struct Scratch {
    ~Scratch()
    {
        if (!g_scratch.empty())
            (void)platform::FolderWalk().removeTree(g_scratch);
    }
};

}  // namespace

extern "C" void __asan_on_error()
{
    leaveScratchRoot();
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fakes::defaultMaxLen(argc, argv, std::size_t{64} << 10);
    // libFuzzer's: the malloc limit, or else the memory limit; none when 0.
    const std::size_t limitMb = flagValue(*argc, *argv, "-malloc_limit_mb=", 0);
    const std::size_t mb = limitMb ? limitMb : flagValue(*argc, *argv, "-rss_limit_mb=", 2048);
    g_mallocLimit = mb ? mb << 20 : SIZE_MAX;
    // Before libFuzzer's own hook, which may write its input from the thread.
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    // The symbolizer starts here, where it can be found: reports from the
    // confined thread use it as it runs.
    char symbol[256];
    __sanitizer_symbolize_pc(reinterpret_cast<void*>(&LLVMFuzzerInitialize), "%p %F %L", symbol,
                             sizeof symbol);

    g_realRoot = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    g_realCwd = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    check(g_realRoot >= 0 && g_realCwd >= 0, "cannot open", "/ or .");

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zip_archive_fuzz.XXXXXX";
    check(::mkdtemp(pattern.data()) != nullptr, "cannot make", pattern);
    g_scratch = pattern;
    static Scratch removedAtExit;
    for (const char* folder : kFolders)
        check(::mkdir((g_scratch + folder).c_str(), 0755) == 0, "cannot make", g_scratch + folder);
    for (const char* file : kFiles)
        writeFile(g_scratch + file, file, std::strlen(file));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Once libFuzzer has put its handlers in place.
    static const bool chained = [] {
        for (int i = 0; i < 2; ++i) {
            struct sigaction action {};
            action.sa_sigaction = onDeadlySignal;
            action.sa_flags = SA_SIGINFO | SA_ONSTACK;
            sigemptyset(&action.sa_mask);
            ::sigaction(kChained[i], &action, &g_previous[i]);
        }
        return true;
    }();
    (void)chained;

    check(platform::FolderWalk().removeTree(g_scratch + kDestination).ok(), "cannot remove",
          g_scratch + kDestination);
    writeFile(g_scratch + kArchive, data, size);

    const Snapshot before = snapshot(nullptr);
    int refusal = 0;
    const bool confined = extractConfined(refusal);
    static const bool told = [&] {
        if (!confined)
            std::fprintf(stderr,
                         "zip_archive_fuzz: chroot refused (%s): extracting unconfined, and only the scratch "
                         "tree %s is compared; a write outside it goes unreported. Run as root for the "
                         "whole check.\n",
                         std::strerror(refusal), g_scratch.c_str());
        return true;
    }();
    (void)told;
    checkUnchanged(before, snapshot(&before));
    return 0;
}
