#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKUResourceManager;
class ZKSettingParameterizationHandler;
class ZKUResourceName;

// Loads property maps that carry setting overrides and hands them to the handler.
class ZKSettingParameterizedLoader
{
public:
    ZKSettingParameterizedLoader(ZKSettingParameterizationHandler& handler,
                                 IZKUResourceManager const& manager)
        : mHandler(handler), mManager(manager)
    {
    }

    // The map (cached), registered with the handler; null, and nothing registered, when it does
    // not load.
    ZKURefCountedPtr<IZKPropertyMap> loadParameterizedData(ZKUResourceName const& name);

private:
    ZKSettingParameterizationHandler& mHandler;
    IZKUResourceManager const& mManager;
};
