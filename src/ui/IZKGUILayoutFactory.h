#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKGUILayout;
class IZKPropertyMap;
class ZKStringToken;

// Makes the layouts of one layout type from their layout files.
class IZKGUILayoutFactory
{
public:
    virtual ~IZKGUILayoutFactory() = default;
    // An owned layout, or null when the file does not describe one.
    virtual IZKGUILayout* createLayout(ZKStringToken const& name, ZKURefCountedPtr<IZKPropertyMap> file) = 0;
};
