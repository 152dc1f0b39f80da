#pragma once

class IZKASaveGameData;
class ZKUnicodeString;

// The game's access to its save files in flash storage, which the engine also asks to save before
// the story moves on.
class IZKAGameDataSerializer
{
public:
    virtual ~IZKAGameDataSerializer() = default;
    virtual unsigned int getNumberOfSaveSlots() const = 0;
    // Prepares and writes the save data; true when that is done.
    virtual bool prepareSaveData() = 0;
    // Adds a file of a fixed size to the files the game keeps.
    virtual void registerSaveFile(ZKUnicodeString const& name, unsigned long size) = 0;
    // Writes the whole buffer under name; false when it could not.
    virtual bool saveData(ZKUnicodeString const& name, IZKASaveGameData& data) = 0;
    // Reads the file name into the buffer; false, with the buffer untouched, when it could not.
    virtual bool loadData(ZKUnicodeString const& name, IZKASaveGameData& data) = 0;
};
