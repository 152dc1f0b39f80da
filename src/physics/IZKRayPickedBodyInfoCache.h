#pragma once

// The picked-body records of a setting's world ray cast; its owner empties it once a frame.
class IZKRayPickedBodyInfoCache
{
public:
    virtual ~IZKRayPickedBodyInfoCache() = default;
    virtual void emptyCache() = 0;
};
