#pragma once

#include "platform/ProfileIni.h"

#include <QString>

#include <map>

namespace media {

// The profile files one window reads (sys.ini, sys1.ini). Each file is read
// and parsed at its first use and kept for the window's life: a list of
// thousands of captions reads its file once, not once for every caption.
class IniFiles {
public:
    // The value of KeyName in the section AppName of the profile file at the
    // real path FileName, read as GetPrivateProfileString reads it into a
    // 255-byte buffer: at most 254 bytes of code page 936, decoded; empty when
    // the file, the section or the key is missing.
    QString ReadINI(const QString& AppName, const QString& KeyName, const QString& FileName);

private:
    std::map<QString, platform::ProfileIni> m_files;
};

// The demo list's count: the number at the start of a `count` value rounded
// half to even, 0 when there is none.
int demoCount(const QString& countValue);
// The items of the demo list for that count: item 0 is always there.
int demoItemCount(const QString& countValue);

// The items of the chapter list for a `count` value: the number at its start
// with its fraction kept, count - 1 rounded half to even more items than
// item 0, which is always there. "2.5" gives 3 chapters where the demo list
// gives 2 items.
int chapterItemCount(const QString& countValue);

}  // namespace media
