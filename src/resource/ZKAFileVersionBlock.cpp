/*
 * Writes the file version as an unsigned int and reads it back from either of two layouts, chosen
 * by the block's own version.
 */
#include "resource/ZKAFileVersionBlock.h"

#include "resource/IZKStreamReader.h"
#include "resource/IZKStreamWriter.h"

void ZKAFileVersionBlock::save(IZKStreamWriter& writer)
{
    writer.writeUnsignedInt(mFileVersion);
}

void ZKAFileVersionBlock::load(IZKStreamReader& reader, IZKGameDataLoaderRegistry&, unsigned int,
                               unsigned int blockVersion)
{
    if (blockVersion == 1)
    {
        // A stored byte 0xFF becomes -1 and then 0xFFFFFFFF, while 0x05 stays 5.
        mFileVersion =
            static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(reader.readChar())));
    }
    else if (blockVersion == kCurrentVersion)
    {
        mFileVersion = reader.readUnsignedInt();
    }
}
