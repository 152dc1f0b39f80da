#pragma once

class IZKPropertyMap;
class IZKUTimekeeper;
class ZKEntityHandle;
class ZKPerceptionInfo;

// Makes and destroys perception records on the clock their engaged times are read from.
class ZKPerceptionInfoFactory
{
public:
    explicit ZKPerceptionInfoFactory(IZKUTimekeeper const& clock) : mClock(clock) {}
    virtual ~ZKPerceptionInfoFactory() = default;

    // A new record of object, its trust bound to the perceiver's "Trust" value (0 without one);
    // null without memory.
    ZKPerceptionInfo* create(ZKEntityHandle const& object, IZKPropertyMap& perceiver) const;
    void destroy(ZKPerceptionInfo* record) const;

private:
    IZKUTimekeeper const& mClock;
};
