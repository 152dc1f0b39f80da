#pragma once
// Console text-encoding conversion on Linux: UTF-8 <-> UTF-16 (host-order char16_t units).
//
// Lengths: *srcLength is the input length (bytes or units; -1 means up to the terminating 0) and
// on return the amount consumed; *dstLength is the output capacity in bytes or units and on return
// the amount written (or needed, when dst is null). Nothing is terminated.
#include "console/Types.h"

enum ENCResult : s32
{
    ENC_OK = 0,
    ENC_ERR_NO_BUF_LEFT = -1, // the output filled; what fitted was written
    ENC_ERR_NO_MAP_RULE = -2, // malformed input
    ENC_ERR_INVALID_PARAM = -3,
};

ENCResult ENCConvertStringUtf8ToUtf16(char16_t* dst, s32* dstLength, u8 const* src, s32* srcLength);
ENCResult ENCConvertStringUtf16ToUtf8(u8* dst, s32* dstLength, char16_t const* src, s32* srcLength);
