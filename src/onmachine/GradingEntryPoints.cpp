/*
 * Turns a grading entry point's name into a call into a shared library. Each call looks first for
 * the bound function, then for an open library handle, and asks the loader only when both lookups
 * miss. Whatever stops the binding comes back as a failure text with no result, while a call that
 * was made returns the function's own integer without judging it.
 */
#include "onmachine/GradingEntryPoints.h"

#include "platform/Paths.h"
#include "platform/ReasonText.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <dlfcn.h>

namespace onmachine {

QString GradingLibraryFor(const QString& entryName)
{
    // The match is exact and case-sensitive. A name outside these two lists never reaches the
    // loader, because call() stops on the empty file name.
    if (entryName == QLatin1String("C2_Gradix") || entryName == QLatin1String("C3_Gradix"))
        return QString::fromLatin1(grading::gradicLibraryFile);
    if (entryName == QLatin1String("VB_Gradix") || entryName == QLatin1String("CAA_Gradix")
        || entryName == QLatin1String("JAVA_Gradix") || entryName == QLatin1String("VF_Gradix"))
        return QString::fromLatin1(grading::gradixLibraryFile);
    return {};
}

LibraryEntryPoints::LibraryEntryPoints(const platform::AppPaths& paths) : m_paths(paths) {}

LibraryEntryPoints::~LibraryEntryPoints()
{
    // Closing a library can unmap the code that m_entryPoints points into, so no grading call may
    // be running or follow.
    for (void* handle : std::as_const(m_libraries))
        ::dlclose(handle);
}

GradingCall LibraryEntryPoints::call(const QString& entryName, const QString& answerFolder,
                                     const QString& keyPath)
{
    grading::GradixEntryPoint entry = m_entryPoints.value(entryName);
    if (entry == nullptr) {
        const QString libraryFile = GradingLibraryFor(entryName);
        if (libraryFile.isEmpty())
            return {std::nullopt, QStringLiteral("评分入口 %1 不存在").arg(entryName)};
        void* handle = m_libraries.value(libraryFile);
        if (handle == nullptr) {
            const QString realPath = m_paths.path(libraryFile);
            // RTLD_NOW resolves the library's symbols here, so an unresolved function shows up as
            // a load failure and not in the middle of grading.
            handle = ::dlopen(QFile::encodeName(realPath).constData(), RTLD_NOW | RTLD_LOCAL);
            if (handle == nullptr) {
                // The loader's own words are for the developer.
                const char* why = ::dlerror();
                std::fprintf(stderr, "grading library %s: %s\n", qUtf8Printable(realPath), why ? why : "");
                const QString reason = QFileInfo(realPath).isFile()
                                           ? QStringLiteral("文件不是可用的评分库")
                                           : platform::reasonText(platform::Reason::FileMissing);
                return {std::nullopt, QStringLiteral("无法加载评分库 %1：%2").arg(libraryFile, reason)};
            }
            m_libraries.insert(libraryFile, handle);
        }
        entry = reinterpret_cast<grading::GradixEntryPoint>(
            ::dlsym(handle, entryName.toLatin1().constData()));
        if (entry == nullptr)
            return {std::nullopt, QStringLiteral("评分库 %1 中没有评分入口 %2").arg(libraryFile, entryName)};
        // Only a found function is remembered. After a failed lookup the library stays open, and
        // the next call repeats just the symbol search.
        m_entryPoints.insert(entryName, entry);
    }
    // The libraries open the paths as given, so they go in the file system's encoding.
    const QByteArray folder = QFile::encodeName(answerFolder);
    // The named byte arrays keep both C strings alive until the entry point has returned.
    const QByteArray key = QFile::encodeName(keyPath);
    return {entry(folder.constData(), key.constData()), {}};
}

}  // namespace onmachine
