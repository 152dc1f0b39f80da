#pragma once

class IZKUResourceManager;
class ZKATokenConstants;

// Loads the token constants once the resource system exists.
class ZKATokenConstantsInitializer
{
public:
    ZKATokenConstantsInitializer(ZKATokenConstants& constants, IZKUResourceManager const& manager);
};
