#pragma once

#include <sqlite3.h>

namespace test {

// While it lives, SQLite opens every file through it and it counts the fsyncs, so a test can
// tell a fully synced commit (the log is synced) from a normal one (nothing is) from outside.
class SyncCountingVfs {
public:
    SyncCountingVfs();
    ~SyncCountingVfs();
    SyncCountingVfs(const SyncCountingVfs&) = delete;
    SyncCountingVfs& operator=(const SyncCountingVfs&) = delete;

    int Syncs() const { return _syncs; }

private:
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);

    sqlite3_vfs* _real;
    sqlite3_vfs _vfs;
    int _syncs = 0;
};

}  // namespace test
