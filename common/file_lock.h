// The advisory lock that the data files and the card take: an exclusive
// fcntl lock on the whole file, on the open file description where the
// system has such locks (they belong to that descriptor alone, so closing
// another descriptor of the same file elsewhere in the program does not drop
// them), else on the process. fcntl locks reach NFS and SMB servers, where
// flock may stay local to one machine.
#pragma once

namespace quendal {

// Takes the lock without waiting. False with errno set when it is not
// taken: EAGAIN or EACCES (or EINTR) when another holder has it, anything
// else when the file cannot be locked at all. `processLocks` starts false
// and becomes true once the system turns out to lack descriptor locks.
bool tryLockWhole(int fd, bool& processLocks);

}  // namespace quendal
