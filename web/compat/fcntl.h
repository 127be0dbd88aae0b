// emscripten has no renameat2. Its file system belongs to one page, which
// runs one thread, so nothing can take the name between the look and the rename.
#pragma once
#include_next <fcntl.h>

#ifndef RENAME_NOREPLACE
#include <errno.h>
#include <stdio.h>
#include <unistd.h>

#define RENAME_NOREPLACE 1

inline int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
    if ((flags & RENAME_NOREPLACE) && faccessat(toDir, to, F_OK, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return renameat(fromDir, from, toDir, to);
}
#endif
