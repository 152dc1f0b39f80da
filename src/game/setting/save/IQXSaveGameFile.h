#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;

// One of the files each save slot owns.
class IQXSaveGameFile
{
public:
    virtual ~IQXSaveGameFile() = default;
    // Names the file after the slot and registers it with the flash storage.
    virtual void registerSaveFile(unsigned int slot) = 0;
    virtual void setSlot(unsigned int slot) = 0;
    virtual bool load() = 0;
    // True when the file was written. settingMap is the map of the setting about to load (may be
    // null).
    virtual bool saveAndPrepareForNextSetting(ZKURefCountedConstPtr<IZKPropertyMap> settingMap) = 0;
    virtual void clear() = 0;
    // Bytes the next save writes.
    virtual unsigned int getDataSizeToBeSaved() = 0;
};
