#pragma once
#include "core/file/IZKUSynchronousFile.h"

class IFALFileHandleSynchronous;

// A file over a platform handle, which it owns: closing deletes the handle. Without a handle every
// operation answers 0 or false.
class ZKUSynchronousFile : public IZKUSynchronousFile
{
public:
    explicit ZKUSynchronousFile(IFALFileHandleSynchronous* handle) : mpHandle(handle) {}
    ~ZKUSynchronousFile() override;
    ZKUSynchronousFile(ZKUSynchronousFile const&) = delete;
    ZKUSynchronousFile& operator=(ZKUSynchronousFile const&) = delete;

    bool isValid() const override;
    unsigned int read(void* out, unsigned int count) override;
    unsigned int write(void const* bytes, unsigned int count) override;
    bool seek(int offset, eSeekType type) override;
    unsigned int tell() const override;
    void close() override;
    unsigned int size() const override;

private:
    IFALFileHandleSynchronous* mpHandle;
};
