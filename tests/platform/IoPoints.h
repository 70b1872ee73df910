#pragma once
// An SQLite file layer over the system's own that counts every write and sync reaching a file
// and, once armed, kills the process just before the n-th: the moments a killed phone app or a
// power cut can stop the store. Install it in the process (a forked child) that writes.
#include <sqlite3.h>

#include <csignal>
#include <cstring>

namespace capy::test {

class IoPoints {
public:
    /// Makes this layer the default for every connection opened from now on.
    static void Install() {
        static bool installed = false;
        if (installed) return;
        installed = true;
        Real() = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs vfs;
        vfs = *Real();
        vfs.zName = "capy-io-points";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
        vfs.xOpen = Open;
        sqlite3_vfs_register(&vfs, 1);
    }
    /// Kills the process just before the `n`-th write or sync from now; 0 never.
    static void KillAt(int n) {
        State().killAt = n;
        State().count = 0;
    }
    /// Writes and syncs since the last KillAt.
    static int Count() { return State().count; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    struct Counter {
        int killAt = 0;
        int count = 0;
    };
    static Counter& State() {
        static Counter counter;
        return counter;
    }
    static sqlite3_vfs*& Real() {
        static sqlite3_vfs* real = nullptr;
        return real;
    }
    static void Point() {
        Counter& c = State();
        if (++c.count == c.killAt) std::raise(SIGKILL);
    }
    static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        std::memset(file->real, 0, static_cast<std::size_t>(Real()->szOsFile));
        const int rc = Real()->xOpen(Real(), name, file->real, flags, outFlags);
        file->base.pMethods = rc == SQLITE_OK && file->real->pMethods ? &Methods() : nullptr;
        return rc;
    }
    static const sqlite3_io_methods& Methods() {
        static const sqlite3_io_methods methods = {
            3,
            [](sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); },
            [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), p, n, o); },
            [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
                Point();
                return R(f)->pMethods->xWrite(R(f), p, n, o);
            },
            [](sqlite3_file* f, sqlite3_int64 size) { return R(f)->pMethods->xTruncate(R(f), size); },
            [](sqlite3_file* f, int flags) {
                Point();
                return R(f)->pMethods->xSync(R(f), flags);
            },
            [](sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); },
            [](sqlite3_file* f, int lock) { return R(f)->pMethods->xLock(R(f), lock); },
            [](sqlite3_file* f, int lock) { return R(f)->pMethods->xUnlock(R(f), lock); },
            [](sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); },
            [](sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); },
            [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); },
            [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); },
            [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return R(f)->pMethods->xShmMap(R(f), page, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) { return R(f)->pMethods->xShmLock(R(f), offset, n, flags); },
            [](sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); },
            [](sqlite3_file* f, int deleteFlag) { return R(f)->pMethods->xShmUnmap(R(f), deleteFlag); },
            [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return R(f)->pMethods->xFetch(R(f), o, n, p); },
            [](sqlite3_file* f, sqlite3_int64 o, void* p) { return R(f)->pMethods->xUnfetch(R(f), o, p); },
        };
        return methods;
    }
};

} // namespace capy::test
