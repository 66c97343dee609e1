/*
 * Checks that DesktopLauncher returns false for file, script, empty and FTP addresses, and for a
 * folder path that does not exist, instead of reporting them as opened.
 */
#include "platform/Launcher.h"

#include <gtest/gtest.h>

TEST(DesktopLauncher, RefusesAddressesThatAreNotWebPages)
{
    platform::DesktopLauncher launcher;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "ftp://example.org/"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(launcher.openUrl(QString::fromLatin1(url)));
    }
}

TEST(DesktopLauncher, OpenFolderRefusesWhatIsNotAFolder)
{
    platform::DesktopLauncher launcher;
    EXPECT_FALSE(launcher.openFolder(QStringLiteral("/nonexistent/folder/here")));
}
