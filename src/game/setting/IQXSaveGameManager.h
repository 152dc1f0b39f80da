#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;

// The save-game manager as the automatic save drives it.
class IQXSaveGameManager
{
public:
    enum eSaveType
    {
        // Everything is written.
        kSaveAll = 0,
        // Data unchanged since the last save may be left unwritten.
        kSaveChanged = 1,
    };

    virtual ~IQXSaveGameManager() = default;
    // Whether a save of the type would write more than 0x100000 bytes.
    virtual bool wouldNextSaveBeOneMegabyte(eSaveType type) const = 0;
    virtual void saveAndPrepareForNextSetting(eSaveType type,
                                              ZKURefCountedConstPtr<IZKPropertyMap> settingMap) = 0;
};
