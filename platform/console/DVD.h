#pragma once
// Console disc library on Linux: the disc is a folder of the host, read-only. Its root is "disc/"
// unless the environment variable ZK_DISC_ROOT or DVDStandInSetRoot names another. Names are found
// without regard to letter case, as on the console; ".." never leaves the root.
#include "console/Types.h"

// Command-block states of a file's read, as DVDGetCommandBlockStatus reports them.
enum : s32
{
    kDVDStateFatal = -1,
    kDVDStateIdle = 0,
    kDVDStateBusy = 1,
    kDVDStateNoDisc = 4,
    kDVDStateWrongDisc = 6,
    kDVDStateRetry = 11,
};

// An open disc file. The host descriptor is the stand-in's own; callers read only `length`.
struct DVDFileInfo
{
    s32 commandState;
    u32 length;
    int hostFile;
};

// An open directory: the stand-in's sorted listing and the next entry to hand out.
struct DVDDir
{
    void* listing;
    u32 next;
};

struct DVDDirEntry
{
    u32 entryNum;
    BOOL isDir;
    char const* name;
};

using DVDCallback = void (*)(s32 result, DVDFileInfo* fileInfo);

void DVDInit();
// The entry number of a file or directory, -1 when the disc has no such name.
s32 DVDConvertPathToEntrynum(char const* path);
BOOL DVDOpen(char const* path, DVDFileInfo* fileInfo);
BOOL DVDClose(DVDFileInfo* fileInfo);
// Reads at once (the callback, when given, runs before the return); bytes past the end of the file
// read as zero. The command block then reports kDVDStateIdle, or the state a test set.
BOOL DVDReadAsyncPrio(DVDFileInfo* fileInfo, void* buffer, s32 length, s32 offset, DVDCallback callback,
                      s32 priority);
s32 DVDGetCommandBlockStatus(DVDFileInfo const* fileInfo);
s32 DVDGetDriveStatus();
// Entries in name order, without "." and "..".
BOOL DVDOpenDir(char const* path, DVDDir* dir);
BOOL DVDReadDir(DVDDir* dir, DVDDirEntry* entry);
BOOL DVDCloseDir(DVDDir* dir);

// Test controls of the stand-in.
void DVDStandInSetRoot(char const* hostFolder);
char const* DVDStandInGetRoot();
// True when the root names a folder the program may list and read.
bool DVDStandInRootIsReadable();
void DVDStandInSetDriveStatus(s32 status);
// Every later read leaves this command-block state; kDVDStateIdle restores normal completion.
void DVDStandInSetCommandBlockStatus(s32 status);
// Reads issued since the start or the last reset.
u32 DVDStandInGetReadCount();
void DVDStandInResetReadCount();
