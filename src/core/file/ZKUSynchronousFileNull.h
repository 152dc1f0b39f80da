#pragma once
#include "core/file/IZKUSynchronousFile.h"

// The file that stands for "could not open": not valid, and every transfer moves nothing.
class ZKUSynchronousFileNull : public IZKUSynchronousFile
{
public:
    bool isValid() const override { return false; }
    unsigned int read(void*, unsigned int) override { return 0; }
    unsigned int write(void const*, unsigned int) override { return 0; }
    bool seek(int, eSeekType) override { return false; }
    unsigned int tell() const override { return 0; }
    void close() override {}
    unsigned int size() const override { return 0; }
};
