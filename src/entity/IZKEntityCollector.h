#pragma once

class IZKEntity;

// A sink for entities, filled by the attachment components with the entities attached to each
// other.
class IZKEntityCollector
{
public:
    virtual ~IZKEntityCollector() = default;
    virtual void add(IZKEntity* entity) = 0;
};
