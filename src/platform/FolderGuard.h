#pragma once

#include "platform/FolderWalk.h"

#include <QString>
#include <string>

namespace platform {

class AppPaths;
class Dialogs;

// True for a name that stands for one entry of a folder: not empty, no "/",
// "\" or NUL, and neither "." nor "..".
bool isPlainName(const QString& name);

// The walk of a program: it changes only what lies below the candidate root
// HOLVA and in the folder Temp of the program folder.
FolderWalk programFolderWalk(const AppPaths& paths);

// Removes a folder with everything in it, depth first: each folder first
// gets its owner's rights back (the read-only attribute cleared), then its
// files and subfolders go, then the folder itself. A link or a file standing
// at the folder's place is removed as it is, and no link is followed. Nothing
// there is done; the first step that fails ends the removal and is returned.
WalkStatus DeleteFolderTree(const FolderWalk& walk, const QString& folder);

// Paths between Qt text and the walk's local bytes.
std::string localPath(const QString& path);
QString fromLocalPath(const std::string& path);

// The refusal of a folder outside those: the message, captioned
// "Kavrin模拟软件" with the exclamation icon.
QString outsideFolderText(const QString& path);
void showOutsideFolder(Dialogs& dialogs, const QString& path);

}  // namespace platform
