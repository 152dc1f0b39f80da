#pragma once
#include "core/file/IZKUAsynchronousFile.h"

class IFALFileHandleAsynchronous;

// An asynchronous file over a platform handle, which it owns: closing deletes the handle. Without a
// handle every operation answers 0 or false, and a read counts as failed.
class ZKUAsynchronousFile : public IZKUAsynchronousFile
{
public:
    explicit ZKUAsynchronousFile(IFALFileHandleAsynchronous* handle) : mpHandle(handle) {}
    ~ZKUAsynchronousFile() override;
    ZKUAsynchronousFile(ZKUAsynchronousFile const&) = delete;
    ZKUAsynchronousFile& operator=(ZKUAsynchronousFile const&) = delete;

    bool isValid() const override;
    eFileError read(void* out, unsigned int count) override;
    bool seek(int offset, eSeekType type) override;
    unsigned int tell() override;
    void close() override;
    unsigned int size() override;
    int isOperationCompleted() override;

private:
    IFALFileHandleAsynchronous* mpHandle;
};
