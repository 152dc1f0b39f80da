#pragma once

// The game's writer of its save data, which the engine asks to save before the story moves on.
class IZKAGameDataSerializer
{
public:
    virtual ~IZKAGameDataSerializer() = default;
    // Prepares and writes the save data; true when that is done.
    virtual bool prepareSaveData() = 0;
};
