#pragma once
#include "core/file/FALPath.h"
#include "core/file/IFALFileHandleSynchronous.h"

struct NANDFileInfo;

// A file of the flash storage. Transfers are whole 32-byte blocks of at most 65536 bytes. A write
// handle writes "/tmp/" followed by its target path; closing it moves that file over the target,
// and only when every write succeeded, so a failed save never replaces the last good one.
class WiiHardDriveFileHandleSynchronous : public IFALFileHandleSynchronous
{
public:
    static constexpr char sTempDirectory[] = "/tmp/";
    static constexpr unsigned long kBlockSize = 32;
    static constexpr unsigned long kBufferSize = 65536;

    // Takes the open storage record (allocated in the file layer's bucket) and the target path
    // without the temporary directory. A write handle is one whose flags ask to write.
    WiiHardDriveFileHandleSynchronous(NANDFileInfo* info, char const* targetPath, int flags);
    WiiHardDriveFileHandleSynchronous(WiiHardDriveFileHandleSynchronous const&) = delete;
    WiiHardDriveFileHandleSynchronous& operator=(WiiHardDriveFileHandleSynchronous const&) = delete;
    // Closes the handle unless that was done already.
    ~WiiHardDriveFileHandleSynchronous() override;

    // False when the block buffer could not be had or a failed seek closed the file.
    bool isValid() const override;
    // A write handle answers 6.
    eFileError read(void* bytes, unsigned long count, unsigned long& got) override;
    // Whole blocks go to storage, the rest waits for the next write or the close. After a failure
    // the handle refuses further writes with that failure.
    eFileError write(void const* bytes, unsigned long count, unsigned long& written) override;
    // Read handles only (a write handle answers 8). Origins 0, 1 and 2 count from the start, the
    // position tell gives and the end; a target below 0 gives 8. A storage failure closes the file.
    eFileError seek(int offset, int origin) override;
    // The position as the caller sees it: bytes handed out or taken, not the storage's own position,
    // which runs ahead of it by what the block buffer holds.
    eFileError tell(unsigned long& position) override;
    // The file's length, a write handle's waiting bytes included.
    eFileError size(unsigned long& size) override;

    // Writes the waiting bytes padded with zeros to a whole block, closes the storage file and, for
    // a write handle whose writes all succeeded, moves the temporary file over the target. The first
    // failure is the result; the temporary file then stays and the target is untouched. Later
    // closes do nothing and answer the first close's result.
    eFileError close();

private:
    bool isWriteHandle() const;
    // Closes the storage file; the result of the storage call.
    int closeFile();
    eFileError replaceTarget();
    eFileError fail(eFileError code);

    unsigned long mFillCount = 0;
    unsigned long mStagedCount = 0;
    unsigned char* mpBufferAllocation = nullptr;
    unsigned char* mpBuffer = nullptr;
    NANDFileInfo* mpFileInfo;
    int mFlags;
    char mTargetPath[FALPath::kCapacity] = {};
    unsigned long mPosition = 0;
    // The first failure of a write or of the close; success until then.
    eFileError mResult = kFileErrorSuccess;
    bool mFileOpen = true;
    bool mClosed = false;
};
