/*
 * Wraps SQLite's default VFS and passes each file call on to it, adding one to a counter on each
 * sync. The constructor copies the default VFS, puts in its own name, file size and open function,
 * and registers the copy as the default; the destructor takes it out and makes the wrapped one the
 * default again. Open places a small header before the real file, and the file methods go through
 * that header to reach the real file and the owner's counter.
 */
#include "engine/storage/SyncCountingVfs.h"

#include <stdexcept>

namespace test {
namespace {

// Our file header, with the real VFS's file right behind it.
struct CountedFile {
    // Must stay the first member: SQLite holds a plain sqlite3_file pointer, and the casts to
    // CountedFile rely on both having the same address.
    sqlite3_file base;
    sqlite3_file* real;
    int* syncs;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<CountedFile*>(file)->real;
}

int Close(sqlite3_file* file) {
    return Real(file)->pMethods->xClose(Real(file));
}
int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), out, amount, offset);
}
int WriteFile(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    // Counted before the call goes on, so a sync that fails counts too. The pointer leads into the
    // SyncCountingVfs object, which must therefore outlive the files opened through it.
    ++*reinterpret_cast<CountedFile*>(file)->syncs;
    return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
}

// Version 3, as the unix VFS gives every file it opens.
const sqlite3_io_methods CountedMethods = {
    3,
    Close,
    Read,
    WriteFile,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

}  // namespace

SyncCountingVfs::SyncCountingVfs() : _real(sqlite3_vfs_find(nullptr)) {
    // The version matters because the copy below takes the whole struct, with the fields that
    // versions 2 and 3 added.
    if (!_real || _real->iVersion < 3) throw std::runtime_error("no default SQLite VFS to wrap");
    _vfs = *_real;
    _vfs.zName = "sync-counting";
    // SQLite allocates this many bytes for each file. With 8-byte pointers the header takes 24, so
    // a real file of 120 bytes needs 144 and starts at offset 24.
    _vfs.szOsFile = static_cast<int>(sizeof(CountedFile)) + _real->szOsFile;
    _vfs.pAppData = this;
    _vfs.xOpen = Open;
    sqlite3_vfs_register(&_vfs, 1);
}

SyncCountingVfs::~SyncCountingVfs() {
    sqlite3_vfs_unregister(&_vfs);
    // The wrapped VFS was registered all along; registering it again with 1 only makes it the
    // default.
    sqlite3_vfs_register(_real, 1);
}

int SyncCountingVfs::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<SyncCountingVfs*>(vfs->pAppData);
    auto* counted = reinterpret_cast<CountedFile*>(file);
    counted->real = reinterpret_cast<sqlite3_file*>(counted + 1);
    counted->syncs = &self->_syncs;
    // The real open gets _real, not vfs, because the copy's pAppData now points at this object.
    int code = self->_real->xOpen(self->_real, name, counted->real, flags, outFlags);
    // SQLite calls xClose only when pMethods is set, and the real file must agree.
    counted->base.pMethods = counted->real->pMethods ? &CountedMethods : nullptr;
    return code;
}

}  // namespace test
