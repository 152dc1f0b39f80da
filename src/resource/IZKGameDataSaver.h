#pragma once
#include "resource/ZKSaveBlockIDType.h"

class IZKStreamWriter;

// Something saved as one block: an object that is saved is usually its own saver.
class IZKGameDataSaver
{
public:
    virtual ~IZKGameDataSaver() = default;
    // Writes the block's payload.
    virtual void save(IZKStreamWriter& writer) = 0;
    virtual ZKSaveBlockIDType getBlockType() const = 0;
    // Written into the block's header.
    virtual unsigned int getVersion() const = 0;
};
