// A page starts no programs: the game opens addresses through the page's own
// opener. Should anything still try, it is told so, as a system without the
// call would tell it; emscripten has no posix_spawnp at all.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
