/*
 * Maps a result code to fixed text by a switch on its low half, so 0x12348001 reads like 0x8001.
 */
#include "core/file/ZKResultString.h"

char const* getResultString(unsigned int result)
{
    switch (result & 0xFFFFu)
    {
    case 0x0000:
        return "<OK> No error.";
    case 0x8000:
        return "<FAIL> Failed.";
    case 0x8001:
        return "<NO_DX> Couldn't create the IDirect3D9 object.";
    case 0x8002:
        return "<NO_DEVICE> Couldn't create the Direct3D device.";
    default:
        return "<?> !!!- Unknown result value -!!!";
    }
}
