#pragma once
#include "hkbase/hkBaseTypes.h"

// An image embedded in the file, kept as the bytes it was stored as.
struct hkxTextureInplace
{
    char m_fileType[4] = {};
    char const* m_name = nullptr;
    hkUint8* m_data = nullptr;
    hkInt32 m_numData = 0;
};
