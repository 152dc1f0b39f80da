#pragma once

class ZKStringToken;
class ZKUVector3;

// A place in the world sounds are played from.
class IZKSoundEmitter
{
public:
    virtual ~IZKSoundEmitter() = default;
    virtual void setWorldPos(ZKUVector3 const& position) = 0;
    virtual void setFacingDir(ZKUVector3 const& direction) = 0;
    virtual void emitSound(ZKStringToken const& name) = 0;
};
