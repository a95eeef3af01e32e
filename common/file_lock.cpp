// Taking the exclusive advisory lock of a data file or of the card.
#include "common/file_lock.h"

#include <fcntl.h>

#include <cerrno>

namespace quendal {

bool tryLockWhole(int fd, bool& processLocks) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
#ifdef F_OFD_SETLK
    if (!processLocks) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
        if (errno != EINVAL) return false;
        processLocks = true;  // an old kernel: fall back to process locks
    }
#else
    processLocks = true;
#endif
    return ::fcntl(fd, F_SETLK, &lock) == 0;
}

}  // namespace quendal
