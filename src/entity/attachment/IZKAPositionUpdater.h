#pragma once

class ZKUVector3;

// Where something placed on an entity stands and which way it faces.
class IZKAPositionUpdater
{
public:
    virtual ~IZKAPositionUpdater() = default;
    virtual void getPositionInfo(ZKUVector3& position, ZKUVector3& direction) = 0;
};
