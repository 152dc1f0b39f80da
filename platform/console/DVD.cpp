/*
 * Serves disc calls from a host folder. A disc path is first resolved to a host path below the
 * root, and that path is then opened, listed or given an entry number. Reads finish inside the
 * call, so the command state and callback are settled before it returns. The root, the entry
 * table, the read count and the forced states are shared by the whole process, and only the drive
 * status is atomic.
 */
#include "console/DVD.h"

#include "console/StandInTrace.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// What DVDDir's untyped pointer leads to. The three vectors run in parallel, one element for each
// entry, and are not changed once DVDOpenDir has filled them.
struct Listing
{
    std::vector<std::string> names;
    std::vector<BOOL> isDir;
    std::vector<u32> entryNums;
    std::string hostPath;
};

std::string initialRoot()
{
    char const* root = std::getenv("ZK_DISC_ROOT");
    // A variable that is set but empty counts as unset.
    return (root != nullptr && *root != '\0') ? root : "disc";
}

std::string gRoot = initialRoot();
// Tests change it from another thread while a reader polls it.
std::atomic<s32> gDriveStatus{kDVDStateIdle};
// Copied into a file's command state by each read that does not fail, so changing it leaves
// earlier reads' states as they were.
s32 gCommandBlockStatus = kDVDStateIdle;
u32 gReadCount = 0;
// Entry numbers are handed out in the order names are first resolved, the same in every run.
std::vector<std::string> gEntries;

// The number is the path's position in gEntries, so entries must not be removed or reordered while
// numbers are in use. The search is linear.
u32 entryNumber(std::string const& hostPath)
{
    auto const found = std::find(gEntries.begin(), gEntries.end(), hostPath);
    if (found != gEntries.end())
    {
        return static_cast<u32>(found - gEntries.begin());
    }
    gEntries.push_back(hostPath);
    return static_cast<u32>(gEntries.size() - 1);
}

// The host name in the folder that equals the component without regard to case; empty when none.
std::string findInFolder(std::string const& folder, std::string const& component)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
    {
        return {};
    }
    std::string match;
    for (dirent* entry = readdir(dir); entry != nullptr; entry = readdir(dir))
    {
        if (strcasecmp(entry->d_name, component.c_str()) == 0)
        {
            match = entry->d_name;
            // An exact match ends the search. Otherwise the last name that differs only in case
            // wins, which depends on the folder's order when there are several.
            if (match == component)
            {
                break;
            }
        }
    }
    closedir(dir);
    return match;
}

// The host path of a disc path, found component by component; false when a component is missing or
// would climb out of the root.
bool resolve(char const* path, std::string& hostPath)
{
    if (path == nullptr)
    {
        return false;
    }
    hostPath = gRoot;
    char const* cursor = path;
    while (*cursor != '\0')
    {
        char const* end = std::strchr(cursor, '/');
        std::size_t const length =
            end != nullptr ? static_cast<std::size_t>(end - cursor) : std::strlen(cursor);
        std::string const component(cursor, length);
        cursor += length;
        if (*cursor == '/')
        {
            ++cursor;
        }
        // Skipping empty components makes "/a//b/" resolve like "a/b", and lets "" or "/" stand
        // for the root itself.
        if (component.empty() || component == ".")
        {
            continue;
        }
        if (component == "..")
        {
            return false;
        }
        std::string const found = findInFolder(hostPath, component);
        if (found.empty())
        {
            return false;
        }
        // Appends the host's own spelling, so different spellings of a disc path usually end in
        // one host path and share one entry number.
        hostPath += "/" + found;
    }
    return true;
}

bool isDirectory(std::string const& hostPath)
{
    struct stat status
    {
    };
    return stat(hostPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}
} // namespace

bool DVDStandInRootIsReadable()
{
    struct stat status
    {
    };
    return stat(gRoot.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           access(gRoot.c_str(), R_OK | X_OK) == 0;
}

void DVDInit()
{
    OSStandInTrace("DVDInit");
}

s32 DVDConvertPathToEntrynum(char const* path)
{
    std::string hostPath;
    // resolve does not look at the root when the path has no components, so access also covers a
    // root that does not exist.
    if (!resolve(path, hostPath) || access(hostPath.c_str(), F_OK) != 0)
    {
        return -1;
    }
    return static_cast<s32>(entryNumber(hostPath));
}

BOOL DVDOpen(char const* path, DVDFileInfo* fileInfo)
{
    std::string hostPath;
    // Opening a folder read-only would succeed on the host, so folders are turned away here.
    if (!resolve(path, hostPath) || isDirectory(hostPath))
    {
        return 0;
    }
    int const file = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status
    {
    };
    // A descriptor that opened but could not be measured is closed before failing. fileInfo is
    // written only on success.
    if (file < 0 || fstat(file, &status) != 0)
    {
        if (file >= 0)
        {
            close(file);
        }
        return 0;
    }
    fileInfo->commandState = kDVDStateIdle;
    fileInfo->length = static_cast<u32>(status.st_size);
    fileInfo->hostFile = file;
    return 1;
}

BOOL DVDClose(DVDFileInfo* fileInfo)
{
    if (fileInfo->hostFile < 0)
    {
        return 0;
    }
    close(fileInfo->hostFile);
    // Marks the file as closed, so a second close or a later read returns 0 instead of using a
    // descriptor number the host may have given to another file.
    fileInfo->hostFile = -1;
    return 1;
}

BOOL DVDReadAsyncPrio(DVDFileInfo* fileInfo, void* buffer, s32 length, s32 offset, DVDCallback callback, s32)
{
    if (fileInfo->hostFile < 0 || length < 0 || offset < 0)
    {
        return 0;
    }
    // Counts reads that pass the argument check, including those that then fail on the host.
    ++gReadCount;
    auto* bytes = static_cast<char*>(buffer);
    // pread takes the offset itself and leaves the descriptor's position alone, so reads do not
    // depend on one another.
    ssize_t const got = pread(fileInfo->hostFile, bytes, static_cast<std::size_t>(length), offset);
    std::size_t const delivered = got > 0 ? static_cast<std::size_t>(got) : 0;
    // Reading 32 bytes at offset 90 of a 100-byte file delivers 10 and clears the other 22. A
    // failed read clears the whole buffer.
    std::memset(bytes + delivered, 0, static_cast<std::size_t>(length) - delivered);
    // Set before the callback runs, so the callback already sees the final state.
    fileInfo->commandState = got < 0 ? kDVDStateFatal : gCommandBlockStatus;
    if (callback != nullptr)
    {
        // Reports the full requested length even when part of it was zero fill, and -1 on failure.
        // fileInfo is not used afterwards, so the callback may close the file.
        callback(got < 0 ? -1 : length, fileInfo);
    }
    return got < 0 ? 0 : 1;
}

s32 DVDGetCommandBlockStatus(DVDFileInfo const* fileInfo)
{
    return fileInfo->commandState;
}

s32 DVDGetDriveStatus()
{
    return gDriveStatus;
}

BOOL DVDOpenDir(char const* path, DVDDir* dir)
{
    std::string hostPath;
    if (!resolve(path, hostPath) || !isDirectory(hostPath))
    {
        return 0;
    }
    DIR* host = opendir(hostPath.c_str());
    if (host == nullptr)
    {
        return 0;
    }
    auto* listing = new Listing{{}, {}, {}, hostPath};
    for (dirent* entry = readdir(host); entry != nullptr; entry = readdir(host))
    {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
        {
            listing->names.emplace_back(entry->d_name);
        }
    }
    closedir(host);
    // Sorting comes before numbering because the host lists names in no fixed order; entry numbers
    // would otherwise vary between machines. The order is by byte value, so "Z" precedes "a".
    std::sort(listing->names.begin(), listing->names.end());
    for (std::string const& name : listing->names)
    {
        std::string const entryPath = hostPath + "/" + name;
        listing->isDir.push_back(isDirectory(entryPath) ? 1 : 0);
        listing->entryNums.push_back(entryNumber(entryPath));
    }
    dir->listing = listing;
    dir->next = 0;
    return 1;
}

BOOL DVDReadDir(DVDDir* dir, DVDDirEntry* entry)
{
    auto const* listing = static_cast<Listing const*>(dir->listing);
    // The null check covers a directory already closed.
    if (listing == nullptr || dir->next >= listing->names.size())
    {
        return 0;
    }
    entry->entryNum = listing->entryNums[dir->next];
    entry->isDir = listing->isDir[dir->next];
    // Points into the listing, so the name is valid only until DVDCloseDir.
    entry->name = listing->names[dir->next].c_str();
    ++dir->next;
    return 1;
}

BOOL DVDCloseDir(DVDDir* dir)
{
    // Frees the listing that DVDOpenDir allocated. Closing twice is harmless, since deleting null
    // does nothing.
    delete static_cast<Listing*>(dir->listing);
    dir->listing = nullptr;
    return 1;
}

void DVDStandInSetRoot(char const* hostFolder)
{
    gRoot = hostFolder;
    // The table holds host paths under the old root. Numbers handed out earlier lose their meaning
    // and are given out again from 0.
    gEntries.clear();
}

char const* DVDStandInGetRoot()
{
    return gRoot.c_str();
}

void DVDStandInSetDriveStatus(s32 status)
{
    gDriveStatus = status;
}

void DVDStandInSetCommandBlockStatus(s32 status)
{
    gCommandBlockStatus = status;
}

u32 DVDStandInGetReadCount()
{
    return gReadCount;
}

void DVDStandInResetReadCount()
{
    gReadCount = 0;
}
