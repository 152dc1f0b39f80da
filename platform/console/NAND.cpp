/*
 * Serves the game's flash-storage calls from a folder of the host disk. A storage path goes
 * through resolveNandPath, which checks it, creates the served folders and gives the host path; an
 * opened file then lives as a host descriptor inside NANDFileInfo until NANDClose. Each storage
 * call asks faultStrikes first, so an armed failure returns before a path is resolved or a file is
 * touched. The root folder, the quota, the armed failure and the write pause are plain globals
 * without locks, shared by the storage calls and the test controls.
 */
#include "console/NAND.h"

#include "console/ConsoleBigEndian.h"
#include "console/StandInSetting.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
char const kHomeDir[] = "/title/zoo-game/data";
char const kTempDir[] = "/tmp";

// An empty variable counts as unset, so the search falls through ZK_NAND_ROOT, XDG_DATA_HOME and
// HOME in that order. Without HOME the folder lies below the current directory, as
// "./.local/share/zoo-game/nand".
std::string initialNandRoot()
{
    if (char const* root = std::getenv("ZK_NAND_ROOT"); root != nullptr && *root != '\0')
    {
        return root;
    }
    if (char const* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0')
    {
        return std::string(data) + "/zoo-game/nand";
    }
    char const* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/zoo-game/nand";
}

// Worked out during static initialisation, so a later change of the environment has no effect on
// it; NANDStandInSetRoot is the way to move the storage while the program runs. The other settings
// wait for the first NANDInit.
std::string gNandRoot = initialNandRoot();
u32 gFreeBlocks = 0x7FFFFFFF;
u32 gFreeFiles = 0x7FFFFFFF;
bool gFaultArmed = false;
u32 gCallsToPass = 0;
s32 gFaultResult = kNANDResultOk;

// The file whose write pauses (ZK_NAND_PAUSE_WRITE), while it is open for writing.
int gPausedFile = -1;
bool gPauseDone = false;
std::string gPausedName;
unsigned gPauseSeconds = 30;

// The stand-in's settings from the environment, read at the first NANDInit.
void readStandInSettings()
{
    // The settings are taken once, so a second NANDInit neither undoes a quota set by a test nor
    // arms the failure of ZK_NAND_FAIL again.
    static bool read = false;
    if (read)
    {
        return;
    }
    read = true;
    gFreeBlocks = static_cast<u32>(StandInSettingNumber("ZK_NAND_FREE_BLOCKS", gFreeBlocks, 0xFFFFFFFFu));
    gFreeFiles = static_cast<u32>(StandInSettingNumber("ZK_NAND_FREE_FILES", gFreeFiles, 0xFFFFFFFFu));
    char const* paused = std::getenv("ZK_NAND_PAUSE_WRITE");
    gPausedName = paused != nullptr ? paused : "";
    gPauseSeconds = static_cast<unsigned>(StandInSettingNumber("ZK_NAND_PAUSE_SECONDS", 30));
    if (char const* fail = std::getenv("ZK_NAND_FAIL"); fail != nullptr)
    {
        unsigned calls = 0;
        int code = 0;
        // Both numbers must parse and the result must be negative, or nothing is armed. "2:-9"
        // lets two calls pass and makes the third return -9. NANDInit reads this before its own
        // fault check and so counts as the first call: "0:-9" fails NANDInit itself.
        if (std::sscanf(fail, "%u:%d", &calls, &code) == 2 && code < 0)
        {
            NANDStandInFailCall(calls, code);
        }
    }
}

// Pauses the write of the file ZK_NAND_PAUSE_WRITE names once, for ZK_NAND_PAUSE_SECONDS (30 by
// default), so that a test can end the program inside it.
void pauseWriteIfAsked(int file)
{
    if (file != gPausedFile || gPauseDone)
    {
        return;
    }
    // Set before the sleep and not cleared again, so one run pauses once, even if the file is
    // written or opened again.
    gPauseDone = true;
    std::fprintf(stderr, "NAND stand-in: write of %s paused\n", gPausedName.c_str());
    std::fflush(stderr);
    sleep(gPauseSeconds);
}

// Compares the last path component alone, so the setting is a bare file name and matches in either
// served directory. An empty name matches nothing.
bool isPausedName(std::string const& path)
{
    std::size_t const slash = path.rfind('/');
    return !gPausedName.empty() && path.compare(slash + 1, std::string::npos, gPausedName) == 0;
}

// True when this call is the one a test chose to fail.
bool faultStrikes(s32& result)
{
    if (!gFaultArmed)
    {
        return false;
    }
    // With gCallsToPass at 2, two calls bring it down to 0 and return normally; the third finds 0,
    // disarms the fault and takes gFaultResult. Disarming here is what lets the calls after it
    // work again.
    if (gCallsToPass > 0)
    {
        --gCallsToPass;
        return false;
    }
    gFaultArmed = false;
    result = gFaultResult;
    return true;
}

// Creates the parents from the top down, then the folder itself: "/a/b" makes "/a" and then
// "/a/b". Results of mkdir are ignored because the folders usually exist already; if one can't be
// made, the file call that follows fails and reports it.
void makeFolders(std::string const& path)
{
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    {
        mkdir(path.substr(0, slash).c_str(), 0755);
    }
    mkdir(path.c_str(), 0755);
}

// Expects an absolute path and so starts after its first "/". A trailing slash is refused too:
// "/tmp/" yields "tmp" and then an empty component.
bool hasUnsafeComponent(std::string const& path)
{
    std::size_t start = 1;
    while (start <= path.size())
    {
        std::size_t const end = std::min(path.find('/', start), path.size());
        std::string const component = path.substr(start, end - start);
        if (component.empty() || component == "." || component == "..")
        {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// True only for something below the directory, not for the directory itself. The test for "/"
// right after the prefix keeps "/tmpfile" from passing as part of "/tmp".
bool isInside(std::string const& path, char const* directory)
{
    std::size_t const length = std::strlen(directory);
    return path.size() > length + 1 && path.compare(0, length, directory) == 0 && path[length] == '/';
}

// The host path of a storage path; false for a path outside the served directories.
bool resolveNandPath(char const* path, std::string& hostPath, bool directoryAllowed = false)
{
    if (path == nullptr || *path == '\0')
    {
        return false;
    }
    // A relative name such as "save.bin" becomes "/title/zoo-game/data/save.bin" before the
    // checks, so both forms obey the same rules.
    std::string const storagePath = path[0] == '/' ? std::string(path) : std::string(kHomeDir) + "/" + path;
    bool const served = isInside(storagePath, kHomeDir) || isInside(storagePath, kTempDir) ||
                        (directoryAllowed && (storagePath == kHomeDir || storagePath == kTempDir));
    // The prefix test alone isn't enough: "/tmp/../x" begins with "/tmp/", and it is the component
    // check that refuses it.
    if (!served || hasUnsafeComponent(storagePath))
    {
        return false;
    }
    // Done on each resolve and not just in NANDInit, so calls also work after NANDStandInSetRoot
    // has switched to a folder that is still empty.
    makeFolders(gNandRoot + kHomeDir);
    makeFolders(gNandRoot + kTempDir);
    hostPath = gNandRoot + storagePath;
    return true;
}

// Reads errno, so it must be called straight after the failing host call, before another library
// call can overwrite it. Several host errors share one code, and an error not listed becomes
// kNANDResultUnknown.
s32 resultOfErrno()
{
    switch (errno)
    {
    case ENOENT:
    case ENOTDIR:
        return kNANDResultNoSuchFile;
    case EEXIST:
        return kNANDResultExists;
    case EACCES:
    case EPERM:
    case EROFS:
        return kNANDResultAccess;
    case ENOSPC:
    case EDQUOT:
        return kNANDResultMaxBlocks;
    case EMFILE:
    case ENFILE:
        return kNANDResultMaxDescriptors;
    case EISDIR:
    case EINVAL:
        return kNANDResultInvalid;
    default:
        return kNANDResultUnknown;
    }
}

bool isOpen(NANDFileInfo const* info)
{
    return info != nullptr && info->hostFile >= 0;
}
} // namespace

s32 NANDInit()
{
    readStandInSettings();
    s32 result = kNANDResultOk;
    if (faultStrikes(result))
    {
        return result;
    }
    makeFolders(gNandRoot + kHomeDir);
    makeFolders(gNandRoot + kTempDir);
    return kNANDResultOk;
}

// The permission and attribute arguments are ignored. O_EXCL makes the existence check and the
// creation one step, and the new file is closed at once: writing needs a NANDOpen.
s32 NANDCreate(char const* path, u8, u8)
{
    s32 result = kNANDResultOk;
    std::string hostPath;
    if (faultStrikes(result))
    {
        return result;
    }
    if (!resolveNandPath(path, hostPath))
    {
        return kNANDResultInvalid;
    }
    int const file = open(hostPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0)
    {
        return resultOfErrno();
    }
    close(file);
    return kNANDResultOk;
}

s32 NANDOpen(char const* path, NANDFileInfo* info, u8 access)
{
    s32 result = kNANDResultOk;
    std::string hostPath;
    if (faultStrikes(result))
    {
        return result;
    }
    if (!resolveNandPath(path, hostPath) || access < kNANDAccessRead || access > kNANDAccessReadWrite)
    {
        return kNANDResultInvalid;
    }
    int const mode = access == kNANDAccessRead ? O_RDONLY : access == kNANDAccessWrite ? O_WRONLY : O_RDWR;
    int const file = open(hostPath.c_str(), mode | O_CLOEXEC);
    if (file < 0)
    {
        return resultOfErrno();
    }
    struct stat status
    {
    };
    // The host lets a directory be opened for reading, so the type is checked after the open;
    // whatever is not a regular file is closed again and refused.
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
    {
        close(file);
        return kNANDResultInvalid;
    }
    info->hostFile = file;
    info->access = access;
    // The access values are bits, so this covers both write-only (2) and read-write (3) opens.
    if ((access & kNANDAccessWrite) != 0 && isPausedName(hostPath))
    {
        gPausedFile = file;
    }
    return kNANDResultOk;
}

// An injected failure or an invalid handle returns before the descriptor is touched, so after an
// injected failure the file is still open. A failed flush is different: the descriptor is closed
// all the same and the handle is spent, with kNANDResultUnknown as the result.
s32 NANDClose(NANDFileInfo* info)
{
    s32 result = kNANDResultOk;
    if (faultStrikes(result))
    {
        return result;
    }
    if (!isOpen(info))
    {
        return kNANDResultInvalid;
    }
    bool const flushed = (info->access & kNANDAccessWrite) == 0 || fsync(info->hostFile) == 0;
    if (info->hostFile == gPausedFile)
    {
        // The host reuses descriptor numbers, so a number kept here could make a later, unrelated
        // file pause.
        gPausedFile = -1;
    }
    close(info->hostFile);
    info->hostFile = -1;
    return flushed ? kNANDResultOk : kNANDResultUnknown;
}

s32 NANDRead(NANDFileInfo* info, void* buffer, u32 length)
{
    s32 result = kNANDResultOk;
    if (faultStrikes(result))
    {
        return result;
    }
    if (!isOpen(info) || (info->access & kNANDAccessRead) == 0 || length > 0x7FFFFFFF)
    {
        return isOpen(info) ? kNANDResultAccess : kNANDResultInvalid;
    }
    // Fewer bytes than asked is not an error; at the end of the file the result is 0. The length
    // limit above keeps the byte count within s32, where negative values mean failure.
    ssize_t const got = read(info->hostFile, buffer, length);
    return got < 0 ? resultOfErrno() : static_cast<s32>(got);
}

s32 NANDWrite(NANDFileInfo* info, void const* buffer, u32 length)
{
    s32 result = kNANDResultOk;
    if (faultStrikes(result))
    {
        return result;
    }
    if (!isOpen(info) || (info->access & kNANDAccessWrite) == 0 || length > 0x7FFFFFFF)
    {
        return isOpen(info) ? kNANDResultAccess : kNANDResultInvalid;
    }
    ssize_t const written = write(info->hostFile, buffer, length);
    if (written < 0)
    {
        return resultOfErrno();
    }
    pauseWriteIfAsked(info->hostFile);
    // A short write is reported as a full storage, yet the bytes that did fit stay in the file and
    // its position has moved past them.
    return written == static_cast<ssize_t>(length) ? static_cast<s32>(written) : kNANDResultMaxBlocks;
}

s32 NANDSeek(NANDFileInfo* info, s32 offset, s32 origin)
{
    s32 result = kNANDResultOk;
    if (faultStrikes(result))
    {
        return result;
    }
    // An unknown origin becomes -1 and is refused below before lseek sees it.
    int const whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
    if (!isOpen(info) || whence < 0)
    {
        return kNANDResultInvalid;
    }
    off_t const position = lseek(info->hostFile, offset, whence);
    return position < 0 ? kNANDResultInvalid : static_cast<s32>(position);
}

s32 NANDTell(NANDFileInfo* info, u32* position)
{
    s32 result = kNANDResultOk;
    if (faultStrikes(result))
    {
        return result;
    }
    // Seeking by 0 from the current position reads the position without moving it; a closed handle
    // takes the same error path as a failed seek.
    off_t const now = isOpen(info) ? lseek(info->hostFile, 0, SEEK_CUR) : -1;
    if (now < 0)
    {
        return kNANDResultInvalid;
    }
    *position = static_cast<u32>(now);
    return kNANDResultOk;
}

s32 NANDGetLength(NANDFileInfo* info, u32* length)
{
    s32 result = kNANDResultOk;
    if (faultStrikes(result))
    {
        return result;
    }
    struct stat status
    {
    };
    if (!isOpen(info) || fstat(info->hostFile, &status) != 0)
    {
        return kNANDResultInvalid;
    }
    *length = static_cast<u32>(status.st_size);
    return kNANDResultOk;
}

// In effect an existence check: permission and attribute get the same fixed values for whatever
// exists, and status is written only on success.
s32 NANDGetStatus(char const* path, NANDStatus* status)
{
    s32 result = kNANDResultOk;
    std::string hostPath;
    if (faultStrikes(result))
    {
        return result;
    }
    if (!resolveNandPath(path, hostPath))
    {
        return kNANDResultInvalid;
    }
    struct stat host
    {
    };
    if (stat(hostPath.c_str(), &host) != 0)
    {
        return resultOfErrno();
    }
    status->permission = 0x30;
    status->attribute = 0;
    return kNANDResultOk;
}

s32 NANDDelete(char const* path)
{
    s32 result = kNANDResultOk;
    std::string hostPath;
    if (faultStrikes(result))
    {
        return result;
    }
    if (!resolveNandPath(path, hostPath))
    {
        return kNANDResultInvalid;
    }
    return std::remove(hostPath.c_str()) == 0 ? kNANDResultOk : resultOfErrno();
}

s32 NANDMove(char const* path, char const* directory)
{
    s32 result = kNANDResultOk;
    std::string source;
    std::string folder;
    if (faultStrikes(result))
    {
        return result;
    }
    // The source must lie below a served directory, while the destination may also be "/tmp" or
    // the home directory itself.
    if (!resolveNandPath(path, source) || !resolveNandPath(directory, folder, true))
    {
        return kNANDResultInvalid;
    }
    // The name keeps its leading slash: moving "/tmp/save.bin" to the home directory gives that
    // folder plus "/save.bin".
    std::string const target = folder + source.substr(source.rfind('/'));
    if (rename(source.c_str(), target.c_str()) != 0)
    {
        return resultOfErrno();
    }
    // A rename is durable only once the directory entry reaches the disk, so the destination
    // folder is flushed as well. If that fails the result is kNANDResultUnknown, although the file
    // has already moved.
    int const parent = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool const flushed = parent >= 0 && fsync(parent) == 0;
    if (parent >= 0)
    {
        close(parent);
    }
    return flushed ? kNANDResultOk : kNANDResultUnknown;
}

s32 NANDGetHomeDir(char* path)
{
    s32 result = kNANDResultOk;
    if (faultStrikes(result))
    {
        return result;
    }
    // The size of the array includes the terminator: 20 characters and a zero byte, 21 in all.
    std::memcpy(path, kHomeDir, sizeof(kHomeDir));
    return kNANDResultOk;
}

// A request equal to the quota still fits: with 10 free blocks, 10 gives 0 and 11 sets
// kNANDCheckTooManyBlocks. Nothing is reserved, and writing files doesn't lower the quota.
s32 NANDCheck(u32 blocks, u32 files, u32* answer)
{
    s32 result = kNANDResultOk;
    if (faultStrikes(result))
    {
        return result;
    }
    *answer = (blocks > gFreeBlocks ? kNANDCheckTooManyBlocks : 0u) |
              (files > gFreeFiles ? kNANDCheckTooManyFiles : 0u);
    return kNANDResultOk;
}

void NANDStandInSetRoot(char const* hostFolder)
{
    gNandRoot = hostFolder;
}

char const* NANDStandInGetRoot()
{
    return gNandRoot.c_str();
}

void NANDStandInSetQuota(u32 freeBlocks, u32 freeFiles)
{
    gFreeBlocks = freeBlocks;
    gFreeFiles = freeFiles;
}

// A new call replaces a failure that is still pending, its count included.
void NANDStandInFailCall(u32 callsToPass, s32 result)
{
    gFaultArmed = true;
    gCallsToPass = callsToPass;
    gFaultResult = result;
}

void NANDStandInClearFault()
{
    gFaultArmed = false;
}

bool NANDStandInFaultPending()
{
    return gFaultArmed;
}

void NANDInitBanner(NANDBanner* banner, u32 flags, u16 const* title, u16 const* comment)
{
    // Clearing first supplies the padding and the terminators: at most 31 units are copied, so the
    // 32nd of each text stays zero. A null text leaves its field empty.
    std::memset(banner, 0, sizeof(*banner));
    ConsoleBigEndian::write32(reinterpret_cast<u8*>(&banner->signature), kNANDBannerSignature);
    ConsoleBigEndian::write32(reinterpret_cast<u8*>(&banner->flags), flags);
    auto const copyText = [](u16* out, u16 const* text) {
        for (int i = 0; text != nullptr && i < 31 && text[i] != 0; ++i)
            ConsoleBigEndian::write16(reinterpret_cast<u8*>(out + i), text[i]);
    };
    copyText(banner->title, title);
    copyText(banner->comment, comment);
}
