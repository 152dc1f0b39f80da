#pragma once

class IZKEntityMgr;

// A place the game has loaded, as the engine sees it.
class IZKSetting
{
public:
    virtual ~IZKSetting() = default;
    virtual IZKEntityMgr* getEntityManager() const = 0;
};
