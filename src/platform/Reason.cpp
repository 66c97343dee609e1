#include "platform/Reason.h"

#include <cerrno>

namespace platform {

Reason reasonOfErrno(int error, Access access)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return Reason::DiskFull;
    case EACCES:
    case EPERM:
        return access == Access::Write ? Reason::NoWritePermission : Reason::NoReadPermission;
    case EROFS:
        return Reason::ReadOnlyDisk;
    case ENOENT:
        return Reason::FileMissing;
    case ENOTDIR:
        return Reason::NotAFolder;
    case EISDIR:
        return Reason::IsAFolder;
    // The folder walk and every open with O_NOFOLLOW say ELOOP for a link.
    case ELOOP:
        return Reason::IsALink;
    // Only a FIFO or a device opened as a file gives these.
    case ENXIO:
    case ENODEV:
        return Reason::NotRegularFile;
    case EEXIST:
        return Reason::AlreadyExists;
    case EBUSY:
    case ETXTBSY:
        return Reason::InUse;
    case EMFILE:
    case ENFILE:
        return Reason::TooManyOpenFiles;
    case ENOMEM:
        return Reason::NoMemory;
    case ENAMETOOLONG:
        return Reason::NameTooLong;
    case EFBIG:
        return Reason::FileTooLarge;
    case EIO:
        return Reason::DiskError;
    case ENOTEMPTY:
        return Reason::FolderNotEmpty;
    default:
        return Reason::Unknown;
    }
}

}  // namespace platform
