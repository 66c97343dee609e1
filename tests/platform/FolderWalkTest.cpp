#include "platform/FolderWalk.h"

#include "fakes/DescriptorLimit.h"
#include "platform/FolderGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using platform::FolderWalk;
using platform::WalkStatus;

namespace {

// A scratch folder with a tree to walk over and a folder outside it that
// links point to; everything is plain POSIX, as the walk is.
class FolderWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/folderwalk.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        write("outside/precious.txt", "precious");
        write("outside/deep/kept.txt", "kept");
    }
    void TearDown() override
    {
        // Through the walk itself: the tree may hold links to outside.
        FolderWalk().removeTree(m_root);
    }

    std::string at(const std::string& relative) const { return m_root + '/' + relative; }

    void write(const std::string& relative, const std::string& text = "x")
    {
        const std::string path = at(relative);
        for (std::string::size_type slash = path.find('/', m_root.size() + 1); slash != std::string::npos;
             slash = path.find('/', slash + 1))
            ::mkdir(path.substr(0, slash).c_str(), 0777);
        std::ofstream(path) << text;
    }
    void link(const std::string& target, const std::string& relative)
    {
        ASSERT_EQ(::symlink(at(target).c_str(), at(relative).c_str()), 0) << relative;
    }
    bool exists(const std::string& relative) const
    {
        struct stat st;
        return ::lstat(at(relative).c_str(), &st) == 0;
    }
    bool isLink(const std::string& relative) const
    {
        struct stat st;
        return ::lstat(at(relative).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    }
    bool isRealFolder(const std::string& relative) const
    {
        struct stat st;
        return ::lstat(at(relative).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    void expectOutsideUntouched() const
    {
        std::ifstream in(at("outside/precious.txt"));
        std::string text;
        in >> text;
        EXPECT_EQ(text, "precious");
        EXPECT_TRUE(exists("outside/deep/kept.txt"));
    }

    // A tree with links in it: to a folder outside, to a file outside, and
    // one whose name ends like a folder that stays.
    void makeTree(const std::string& folder)
    {
        write(folder + "/a.c");
        write(folder + "/Debug/a.obj");
        write(folder + "/Debug/deep/a.pch");
        write(folder + "/sub1/notes.txt");
        link("outside", folder + "/outlink");
        link("outside/precious.txt", folder + "/filelink");
        link("outside", folder + "/Debug/link0");
    }

    std::string m_root;
};

// The three ways of taking a whole tree away.
struct TreeRemoval {
    const char* what;
    std::function<WalkStatus(const FolderWalk&, const std::string&)> run;
    bool folderStays;
};

const TreeRemoval kTreeRemovals[] = {
    {"remove the tree", [](const FolderWalk& w, const std::string& p) { return w.removeTree(p); }, false},
    {"empty the folder", [](const FolderWalk& w, const std::string& p) { return w.emptyFolder(p, {}); },
     true},
    {"delete the folder tree",
     [](const FolderWalk& w, const std::string& p) {
         return platform::DeleteFolderTree(w, platform::fromLocalPath(p));
     },
     false},
};

}  // namespace

TEST_F(FolderWalkTest, TreesDeeperThanTheDescriptorLimitAreTakenAway)
{
    constexpr rlim_t kLimit = 32;
    constexpr int kDepth = 200;
    for (const TreeRemoval& c : kTreeRemovals) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::mkdir(at("tree").c_str(), 0777), 0);
        std::string deepest = "tree";
        for (int level = 0; level < kDepth; ++level) {
            deepest += "/d";
            ASSERT_EQ(::mkdir(at(deepest).c_str(), 0777), 0);
            if (level % 50 == 0)
                write(deepest + "/f.c");
        }
        write(deepest + "/bottom.c");
        link("outside", deepest + "/outlink");
        // An empty folder without the search right: the way back up from it
        // cannot go through "..".
        ASSERT_EQ(::mkdir(at(deepest + "/locked").c_str(), 0400), 0);

        const std::string tree = at("tree");
        EXPECT_TRUE(fakes::passesWithDescriptorLimit(kLimit, [&] { return c.run(FolderWalk(), tree).ok(); }));
        EXPECT_EQ(isRealFolder("tree"), c.folderStays);
        EXPECT_FALSE(exists("tree/d"));
        expectOutsideUntouched();
        FolderWalk().removeTree(tree);
    }
}

TEST_F(FolderWalkTest, AFolderMovedAwayDuringTheWalkIsNotTakenForTheOneAboveIt)
{
    for (const TreeRemoval& c : kTreeRemovals) {
        SCOPED_TRACE(c.what);
        write("tree/a/b/c/inner.c");
        write("tree/a/b/c/d/deeper.c");
        FolderWalk walk;
        // Once c has been entered, it moves out of the tree: going up from it
        // through ".." would come to outside/ instead of b.
        walk.setHooks({{}, [&](const std::string& listed) {
                           if (listed == at("tree/a/b/c")) {
                               ASSERT_EQ(::rename(at("tree/a/b/c").c_str(), at("outside/c").c_str()), 0);
                           }
                       }});
        EXPECT_TRUE(c.run(walk, at("tree")).ok());
        EXPECT_EQ(isRealFolder("tree"), c.folderStays);
        EXPECT_FALSE(exists("tree/a"));
        // What had been listed in c went with c, as by descriptor it is the same folder.
        EXPECT_TRUE(isRealFolder("outside/c"));
        expectOutsideUntouched();
        FolderWalk().removeTree(at("outside/c"));
        FolderWalk().removeTree(at("tree"));
    }
}

TEST_F(FolderWalkTest, RemovingAndEmptyingNeverFollowALink)
{
    makeTree("tree");
    EXPECT_TRUE(FolderWalk().removeTree(at("tree")).ok());
    EXPECT_FALSE(exists("tree"));
    expectOutsideUntouched();

    makeTree("tree");
    EXPECT_TRUE(FolderWalk().emptyFolder(at("tree"), {}).ok());
    EXPECT_TRUE(isRealFolder("tree"));
    std::vector<FolderWalk::Entry> entries;
    EXPECT_TRUE(FolderWalk().list(at("tree"), entries).ok());
    EXPECT_TRUE(entries.empty());
    expectOutsideUntouched();

    // Nothing at the path is nothing to do.
    EXPECT_TRUE(FolderWalk().removeTree(at("missing/tree")).ok());
}

TEST_F(FolderWalkTest, LinkAtTheFolderPlace)
{
    struct Case {
        const char* what;
        std::function<WalkStatus(const FolderWalk&, const std::string&)> run;
        bool realFolderAfter;
    };
    const Case cases[] = {
        {"remove the tree", [](const FolderWalk& w, const std::string& p) { return w.removeTree(p); }, false},
        {"empty the folder", [](const FolderWalk& w, const std::string& p) { return w.emptyFolder(p, {}); },
         false},
        {"ensure a folder", [](const FolderWalk& w, const std::string& p) { return w.ensureFolder(p); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link("outside", "place");
        EXPECT_TRUE(c.run(FolderWalk(), at("place") + '/').ok());
        EXPECT_FALSE(isLink("place"));
        EXPECT_EQ(isRealFolder("place"), c.realFolderAfter);
        expectOutsideUntouched();
        FolderWalk().removeTree(at("place"));
    }

    // Listing or opening a link at the place says so and opens nothing.
    link("outside", "place");
    std::vector<FolderWalk::Entry> entries;
    EXPECT_EQ(FolderWalk().list(at("place"), entries).error, ELOOP);
    FolderWalk::Folder folder;
    EXPECT_EQ(FolderWalk().open(at("place"), folder).error, ELOOP);
    EXPECT_FALSE(folder.isOpen());

    // A file at the place is no folder and is left alone.
    write("file", "mine");
    EXPECT_EQ(FolderWalk().ensureFolder(at("file")).error, EEXIST);
    EXPECT_TRUE(exists("file"));

    // Missing folders above are made.
    EXPECT_TRUE(FolderWalk().ensureFolder(at("new/deeper/place")).ok());
    EXPECT_TRUE(isRealFolder("new/deeper/place"));
}

TEST_F(FolderWalkTest, LinkSwappedInDuringTheWalkIsNotFollowed)
{
    struct Case {
        const char* what;
        std::function<WalkStatus(const FolderWalk&, const std::string&)> run;
    };
    const Case cases[] = {
        {"remove the tree", [](const FolderWalk& w, const std::string& p) { return w.removeTree(p); }},
        {"empty the folder", [](const FolderWalk& w, const std::string& p) { return w.emptyFolder(p, {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeTree("tree");
        FolderWalk walk;
        bool swapped = false;
        // Between the listing of the tree and the descent into Debug, Debug becomes a link.
        walk.setHooks({{}, [&](const std::string& listed) {
                           if (swapped || listed != at("tree"))
                               return;
                           swapped = true;
                           FolderWalk().removeTree(at("tree/Debug"));
                           link("outside", "tree/Debug");
                       }});
        EXPECT_TRUE(c.run(walk, at("tree")).ok());
        EXPECT_TRUE(swapped);
        EXPECT_FALSE(exists("tree/Debug"));
        expectOutsideUntouched();
        FolderWalk().removeTree(at("tree"));
    }
}

TEST_F(FolderWalkTest, EmptyingKeepsWhatThePredicateKeeps)
{
    makeTree("tree");
    write("tree/sub1/old.csv");
    write("tree/data.csv");
    write("tree/DATA.CSV");
    std::vector<std::string> asked;
    const WalkStatus emptied =
        FolderWalk().emptyFolder(at("tree"), [&](const std::string& relative, bool folder) {
            asked.push_back(relative + (folder ? "/" : ""));
            // Keep every file of sub1 but its .csv files; drop the rest.
            return relative.rfind("sub1/", 0) == 0 && relative.find(".csv") == std::string::npos;
        });
    EXPECT_TRUE(emptied.ok());
    EXPECT_TRUE(exists("tree/sub1/notes.txt"));
    EXPECT_FALSE(exists("tree/sub1/old.csv"));
    for (const char* gone :
         {"tree/a.c", "tree/data.csv", "tree/DATA.CSV", "tree/Debug", "tree/outlink", "tree/filelink"})
        EXPECT_FALSE(exists(gone)) << gone;
    // Links are offered as files, and the kept folder's content decided entry by entry.
    EXPECT_NE(std::find(asked.begin(), asked.end(), "outlink"), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "sub1/"), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Debug/link0"), asked.end());
    expectOutsideUntouched();
}

TEST_F(FolderWalkTest, ConfinedWalkChangesNothingOutsideItsAreas)
{
    write("HOLVA/00000000/a.c");
    write("prog/Temp/Record1.txt");
    write("prog/data/Ziruvad.mdb");
    link("outside", "HOLVA/via");
    const FolderWalk walk({{at("HOLVA"), {}}, {at("prog"), "Temp"}});

    struct Case {
        std::string path;
        bool allowed;
    };
    const Case cases[] = {
        {at("HOLVA/00000000"), true},
        {at("HOLVA/00000000/答案"), true},
        {at("HOLVA/12/../.."), false},
        {at("HOLVA/00000000/../../prog"), false},
        {at("HOLVA/./00000000/.."), false},
        {at("HOLVA"), false},
        {at("prog/Temp"), true},
        {at("prog/temp/sub"), true},
        {at("prog/Temp/../data"), false},
        {at("prog/data"), false},
        {at("prog/Temporary"), false},
        {"/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(walk.allows(c.path), c.allowed);
        if (c.allowed)
            continue;
        EXPECT_TRUE(walk.removeTree(c.path).outside);
        EXPECT_TRUE(walk.ensureFolder(c.path).outside);
        EXPECT_TRUE(walk.emptyFolder(c.path, {}).outside);
    }
    // A path that reaches its place only through a link does not lie in the area.
    EXPECT_TRUE(walk.allows(at("HOLVA/via/deep")));
    EXPECT_TRUE(walk.removeTree(at("HOLVA/via/deep")).outside);
    EXPECT_TRUE(walk.ensureFolder(at("HOLVA/via/new")).outside);

    for (const char* kept : {"HOLVA/00000000/a.c", "prog/Temp/Record1.txt", "prog/data/Ziruvad.mdb"})
        EXPECT_TRUE(exists(kept)) << kept;
    EXPECT_FALSE(exists("outside/new"));
    expectOutsideUntouched();

    // Inside, it works; a missing candidate root is made.
    EXPECT_TRUE(walk.removeTree(at("prog/Temp")).ok());
    EXPECT_FALSE(exists("prog/Temp"));
    const FolderWalk fresh({{at("home/HOLVA"), {}}});
    EXPECT_TRUE(fresh.ensureFolder(at("home/HOLVA/36012347")).ok());
    EXPECT_TRUE(isRealFolder("home/HOLVA/36012347"));
}

TEST_F(FolderWalkTest, StepsCanBeMadeToFail)
{
    makeTree("tree");
    FolderWalk walk;
    walk.setHooks({[this](FolderWalk::Step step, const std::string& path) {
                       return step == FolderWalk::Step::RemoveFile && path == at("tree/Debug/a.obj") ? EBUSY
                                                                                                     : 0;
                   },
                   {}});
    const WalkStatus removed = walk.removeTree(at("tree"));
    EXPECT_EQ(removed.error, EBUSY);
    EXPECT_EQ(removed.path, at("tree/Debug/a.obj"));
    EXPECT_TRUE(exists("tree/Debug/a.obj"));
    expectOutsideUntouched();
}

TEST_F(FolderWalkTest, StepByStep)
{
    makeTree("tree");
    ::chmod(at("tree/a.c").c_str(), 0400);
    const FolderWalk walk;
    FolderWalk::Folder tree;
    ASSERT_TRUE(walk.open(at("tree"), tree).ok());
    EXPECT_EQ(tree.name(), "tree");
    std::vector<FolderWalk::Entry> entries;
    ASSERT_TRUE(walk.list(tree, entries).ok());
    std::vector<std::string> folders;
    for (const FolderWalk::Entry& e : entries) {
        if (e.folder)
            folders.push_back(e.name);
    }
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"Debug", "sub1"}));

    FolderWalk::Folder sub;
    EXPECT_EQ(walk.openSub(tree, "outlink", sub).error, ELOOP);
    EXPECT_TRUE(walk.setNormal(tree, "a.c").ok());
    struct stat st;
    ASSERT_EQ(::stat(at("tree/a.c").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0600, 0600u);
    EXPECT_TRUE(walk.setNormal(tree, "filelink").ok());
    EXPECT_EQ(walk.removeEntry(tree, "Debug").error, EISDIR);
    EXPECT_TRUE(walk.removeEntry(tree, "filelink").ok());
    EXPECT_TRUE(walk.removeTree(tree, "Debug").ok());
    EXPECT_TRUE(walk.removeFolder(tree).ok());
    EXPECT_FALSE(tree.isOpen());
    EXPECT_FALSE(exists("tree"));
    expectOutsideUntouched();
}

TEST_F(FolderWalkTest, DeleteFolderTreeTakesReadOnlyFoldersAndNoLink)
{
    const auto del = [this](const FolderWalk& walk, const std::string& relative) {
        return platform::DeleteFolderTree(walk, platform::fromLocalPath(at(relative)));
    };
    makeTree("tree");
    // A folder without the owner's write right still loses its entries.
    write("tree/locked/inner.c");
    ::chmod(at("tree/locked/inner.c").c_str(), 0400);
    ::chmod(at("tree/locked").c_str(), 0500);
    EXPECT_TRUE(del(FolderWalk(), "tree").ok());
    EXPECT_FALSE(exists("tree"));
    expectOutsideUntouched();

    // A link at the folder's place goes as a link; so does a file there.
    link("outside", "place");
    EXPECT_TRUE(del(FolderWalk(), "place").ok());
    EXPECT_FALSE(exists("place"));
    write("place", "file");
    EXPECT_TRUE(del(FolderWalk(), "place").ok());
    EXPECT_FALSE(exists("place"));
    expectOutsideUntouched();

    // Nothing there is nothing to do.
    EXPECT_TRUE(del(FolderWalk(), "missing").ok());

    // The first step that fails ends the removal and says where.
    makeTree("tree");
    FolderWalk walk;
    walk.setHooks({[this](FolderWalk::Step step, const std::string& path) {
                       return step == FolderWalk::Step::RemoveFile && path == at("tree/sub1/notes.txt")
                                  ? EBUSY
                                  : 0;
                   },
                   {}});
    const WalkStatus failed = del(walk, "tree");
    EXPECT_EQ(failed.error, EBUSY);
    EXPECT_EQ(failed.path, at("tree/sub1/notes.txt"));
    EXPECT_TRUE(exists("tree/sub1/notes.txt"));

    // A confined walk refuses a folder outside its areas and removes nothing.
    const FolderWalk confined({{at("tree"), {}}});
    EXPECT_TRUE(del(confined, "outside").outside);
    expectOutsideUntouched();
}
