#pragma once
// A real small disk: a tmpfs of a few KiB mounted in a mount namespace of a forked child, so
// nothing outside the child sees it.
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace capy::test {

/// What the child's exit status says when no disk could be mounted here.
constexpr int NO_SMALL_DISK = 77;

namespace detail {
inline bool WriteFile(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out.flush());
}
} // namespace detail

/// Runs `body` in a child with a tmpfs of `kib` KiB mounted on `folder`; the exit status is what
/// `body` returns (its count of failed checks), NO_SMALL_DISK when the mount was refused.
inline int OnSmallDisk(const std::string& folder, int kib, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWNS) != 0) {
            // Without root: a user namespace of our own may mount.
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(NO_SMALL_DISK);
            detail::WriteFile("/proc/self/setgroups", "deny");
            detail::WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
            detail::WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(NO_SMALL_DISK);
        const std::string size = "size=" + std::to_string(kib) + "k";
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) _exit(NO_SMALL_DISK);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

/// Fills the disk holding `file` to the last byte; true when it is full.
inline bool FillDisk(const std::string& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    std::setvbuf(out, nullptr, _IONBF, 0);
    const std::vector<char> block(1024, 'x');
    while (std::fwrite(block.data(), 1, block.size(), out) == block.size()) {}
    // The last partial block: byte by byte until the disk refuses.
    while (std::fputc('x', out) != EOF) {}
    std::fclose(out);
    return true;
}

} // namespace capy::test
