#pragma once
// Console flash-storage library on Linux: the storage is a folder of the host, by default
// ($XDG_DATA_HOME or ~/.local/share)/zoo-game/nand, or the folder that the environment variable
// ZK_NAND_ROOT or NANDStandInSetRoot names. Only paths inside the program's home directory and
// "/tmp/" are served; "." and ".." components and empty components are refused, so no storage path
// reaches outside the folder. A relative path names a file of the home directory.
#include "console/Types.h"

enum : s32
{
    kNANDResultOk = 0,
    kNANDResultAccess = -1,
    kNANDResultAllocFailed = -2,
    kNANDResultBusy = -3,
    kNANDResultCorrupt = -4,
    kNANDResultEccCritical = -5,
    kNANDResultExists = -6,
    kNANDResultInvalid = -8,
    kNANDResultMaxBlocks = -9,
    kNANDResultMaxDescriptors = -10,
    kNANDResultMaxFiles = -11,
    kNANDResultNoSuchFile = -12,
    kNANDResultNotEmpty = -13,
    kNANDResultOpenDescriptor = -14,
    kNANDResultAuthentication = -15,
    kNANDResultUnknown = -64,
    kNANDResultFatal = -128,
};

enum : u8
{
    kNANDAccessRead = 1,
    kNANDAccessWrite = 2,
    kNANDAccessReadWrite = 3,
};

// Bits of NANDCheck's answer: the request exceeds the free blocks or the free file entries.
enum : u32
{
    kNANDCheckTooManyBlocks = 0x1,
    kNANDCheckTooManyFiles = 0x2,
};

constexpr u32 kNANDBlockSize = 16384;
constexpr u32 kNANDHomeDirCapacity = 64;

struct NANDFileInfo
{
    int hostFile;
    u8 access;
};

struct NANDStatus
{
    u8 permission;
    u8 attribute;
};

// Every call returns a kNANDResult code when it fails; NANDRead, NANDWrite and NANDSeek return the
// bytes moved or the new position when they succeed, the others kNANDResultOk.
s32 NANDInit();
// kNANDResultExists when the file is there already (it is left as it is).
s32 NANDCreate(char const* path, u8 permission, u8 attribute);
s32 NANDOpen(char const* path, NANDFileInfo* info, u8 access);
// Flushes the file to the host disk before it lets go of it.
s32 NANDClose(NANDFileInfo* info);
s32 NANDRead(NANDFileInfo* info, void* buffer, u32 length);
s32 NANDWrite(NANDFileInfo* info, void const* buffer, u32 length);
// Origins 0 start, 1 current position, 2 end; a position below 0 is kNANDResultInvalid.
s32 NANDSeek(NANDFileInfo* info, s32 offset, s32 origin);
s32 NANDTell(NANDFileInfo* info, u32* position);
s32 NANDGetLength(NANDFileInfo* info, u32* length);
s32 NANDGetStatus(char const* path, NANDStatus* status);
s32 NANDDelete(char const* path);
// Moves the file into the directory under its own name. A file of that name there is replaced in
// one step (a host rename), so it is never missing or half written.
s32 NANDMove(char const* path, char const* directory);
// Writes the home directory, without a trailing "/", into at least kNANDHomeDirCapacity bytes.
s32 NANDGetHomeDir(char* path);
// Whether blocks more 16384-byte blocks and files more files fit the free-space quota; the answer
// is 0 when they do, otherwise kNANDCheck bits.
s32 NANDCheck(u32 blocks, u32 files, u32* answer);

// The header of a save banner file: its flags, the title and a comment (UTF-16, big-endian, 32
// characters each with the terminator) and zero padding; the banner's image and icons follow it in
// the file.
struct NANDBanner
{
    u32 signature;
    u32 flags;
    u8 reserved[24];
    u16 title[32];
    u16 comment[32];
};
static_assert(sizeof(NANDBanner) == 160);
constexpr u32 kNANDBannerSignature = 0x5749424E;

// Fills the header: signature, flags and the texts, cut to 31 characters; everything else zero.
void NANDInitBanner(NANDBanner* banner, u32 flags, u16 const* title, u16 const* comment);

// Test controls of the stand-in. A program run sets them through the environment, read at the
// first NANDInit: ZK_NAND_FREE_BLOCKS and ZK_NAND_FREE_FILES set the quota; ZK_NAND_FAIL
// "<calls>:<result>" arms NANDStandInFailCall (result a negative kNANDResult); ZK_NAND_PAUSE_WRITE
// names a file whose first write, once written, pauses the program for ZK_NAND_PAUSE_SECONDS (30
// by default) after a line on standard error, so that a test can kill it inside the write.
void NANDStandInSetRoot(char const* hostFolder);
char const* NANDStandInGetRoot();
void NANDStandInSetQuota(u32 freeBlocks, u32 freeFiles);
// After callsToPass more storage calls succeed as usual, the next one fails with result and does
// nothing; later calls work again.
void NANDStandInFailCall(u32 callsToPass, s32 result);
void NANDStandInClearFault();
// Whether an armed failure has not struck yet.
bool NANDStandInFaultPending();
