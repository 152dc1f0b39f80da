#pragma once
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// The library's standard error manager with two callbacks replaced: a library error jumps back to
// the point that the running codec call set with setjmp on getJumpBuffer(), so the call unwinds
// through its own error path; messages are formatted and dropped.
class ZKJpegErrorHandler
{
public:
    // The record to hand to the library's codec object.
    jpeg_error_mgr* install();
    std::jmp_buf& getJumpBuffer() { return mJumpBuffer; }

private:
    static void errorExit(j_common_ptr info);
    static void outputMessage(j_common_ptr info);

    // First, so that the record the library hands back leads to the handler.
    jpeg_error_mgr mManager;
    std::jmp_buf mJumpBuffer;
};
