/*
 * Loads the two built grading libraries at run time and checks their file names, which entry
 * points they export and which rule stands behind each. The rule is told from the log: one key and
 * one answer file are chosen so that the four rules give four different logs. Each entry point is
 * called in a fresh folder, and its log is compared with the one listed for its rule.
 */
#include "GradingTestSupport.h"
#include "LogCases.h"

#include "grading/GradingLibraries.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <map>

using namespace gradingtest;

namespace {

// Owns one dlopen handle, so copying is deleted: two owners would close it twice. Function
// pointers from entry() are valid only while the object lives.
class Library {
public:
    // RTLD_NOW makes an unresolved function fail here instead of at the first call. RTLD_LOCAL
    // keeps the library's names out of the global lookup.
    explicit Library(const char* path) : m_handle(::dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
    ~Library()
    {
        if (m_handle != nullptr)
            ::dlclose(m_handle);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool loaded() const { return m_handle != nullptr; }
    // Gives null for a name that is not found. Check loaded() first: with glibc a null handle
    // stands for the default search, which would look outside the library.
    grading::GradixEntryPoint entry(const char* name) const
    {
        return reinterpret_cast<grading::GradixEntryPoint>(::dlsym(m_handle, name));
    }

private:
    void* m_handle;
};

// Each rule grades this key differently, so every log shows which rule ran.
const Lines ruleKey = join({
    item("CK|a.c|1|e1", {{"int a=1;"}}),   // blanks ignored: C2, VB, VF
    item("CK|a.c|2|e2", {{"INT A = 1;"}}), // case ignored: VB, VF
    item("CK|a.c|3|e3", {{"int a = 1;", std::string("x\0y", 3)}}), // the whole file: every rule
    item("CK|a.c|4|e4", {{"1;xy"}}),       // NUL ignored: VF only
});
// The length is given because the text holds a NUL: 10 characters, CR LF and 3 more make 15.
const std::string ruleFile = std::string("int a = 1;\r\nx\0y", 15);

// For C2 the file reads "inta=1;x\0y": items 1 and 3 are found, item 2 differs in case, and the
// NUL splits "1;xy" in item 4. C3 compares whole lines, so only item 3 passes.
const std::map<std::string, Lines> logByRule = {
    {"C2", {"1", failed + "e2", "3", failed + "e4"}},
    {"C3", {failed + "e1", failed + "e2", "3", failed + "e4"}},
    {"VB", {"1", "2", "3", failed + "e4"}},
    {"VF", {"1", "2", "3", "4"}},
};

void expectEntryLog(const Library& library, const char* name, const std::string& rule)
{
    // A failed ASSERT leaves only this helper; the trace names the entry point, and the caller
    // goes on to the next.
    SCOPED_TRACE(name);
    const grading::GradixEntryPoint entry = library.entry(name);
    ASSERT_NE(entry, nullptr);
    GradingFolder folder;
    folder.writeKey(crlf(ruleKey));
    folder.writeAnswer("a.c", ruleFile);
    ASSERT_EQ(entry(folder.answerFolder().c_str(), folder.keyPath().c_str()), 1);
    EXPECT_EQ(folder.log(), crlf(logByRule.at(rule)));
}

}  // namespace

TEST(GradingLibraries, LibrariesHaveTheNamesTarvoLoads)
{
    const std::filesystem::path gradix(GRADIX_LIBRARY_PATH);
    const std::filesystem::path gradic(GRADIC_LIBRARY_PATH);
    EXPECT_EQ(std::string("DLL\\") + gradix.filename().string(), grading::gradixLibraryFile);
    EXPECT_EQ(std::string("DLL\\") + gradic.filename().string(), grading::gradicLibraryFile);
    EXPECT_EQ(gradix.parent_path().filename(), "DLL");
    EXPECT_EQ(gradic.parent_path(), gradix.parent_path());
}

TEST(GradingLibraries, GradixExportsSevenEntryPoints)
{
    const Library gradix(GRADIX_LIBRARY_PATH);
    ASSERT_TRUE(gradix.loaded()) << ::dlerror();
    const std::pair<const char*, const char*> entries[] = {
        {"VB_Gradix", "VB"}, {"C2_Gradix", "C2"},  {"C3_Gradix", "C3"},   {"PC_Gradix", "C3"},
        {"CAA_Gradix", "C2"}, {"VF_Gradix", "VF"}, {"JAVA_Gradix", "C2"},
    };
    for (const auto& [name, rule] : entries)
        expectEntryLog(gradix, name, rule);
    // Nothing of the implementation is exported.
    EXPECT_EQ(::dlsym(nullptr, "_ZN7grading17gradeAnswerFolderENS_6GraderEPKcS3_"), nullptr);
    // The mangled name spells out namespace and parameters. If the function's signature changes,
    // this string has to follow, or the check passes without testing anything.
    EXPECT_EQ(gradix.entry("_ZN7grading17gradeAnswerFolderENS_6GraderEPKcS3_"), nullptr);
}

TEST(GradingLibraries, GradicExportsOnlyTheCEntryPoints)
{
    const Library gradic(GRADIC_LIBRARY_PATH);
    ASSERT_TRUE(gradic.loaded()) << ::dlerror();
    expectEntryLog(gradic, "C2_Gradix", "C2");
    expectEntryLog(gradic, "C3_Gradix", "C3");
    for (const char* name : {"VB_Gradix", "PC_Gradix", "CAA_Gradix", "VF_Gradix", "JAVA_Gradix"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(gradic.entry(name), nullptr);
    }
}
