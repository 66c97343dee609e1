#pragma once

namespace platform {

// Why a file, folder or database step failed, as the programs tell a
// candidate. Every failure a window reports names one of these, and each has
// one Chinese text (ReasonText.h); the system's own error numbers and
// messages never reach a window.
enum class Reason {
    DiskFull,
    NoWritePermission,
    NoReadPermission,
    ReadOnlyDisk,
    FileMissing,
    NotAFolder,
    IsAFolder,
    IsALink,
    NotRegularFile,
    AlreadyExists,
    InUse,
    TooManyOpenFiles,
    NoMemory,
    NameTooLong,
    FileTooLarge,
    DiskError,
    FolderNotEmpty,
    DatabaseCorrupt,
    DatabaseWrongKey,
    DatabaseBusy,
    DatabaseCannotOpen,
    DatabaseRefused,
    DatabaseFailed,
    Unknown,
};

// Whether the step that failed was to read or to change something: a
// permission error means no read right or no write right accordingly.
enum class Access { Read, Write };

// The reason for an errno; Unknown for one the programs do not expect.
Reason reasonOfErrno(int error, Access access);

}  // namespace platform
