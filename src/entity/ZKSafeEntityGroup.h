#pragma once
#include "core/message/ZKUListener.h"
#include "entity/IZKEntityGroup.h"

// A group that lets go of an entity by itself on "EntityDeleting", so that no member dies while
// still in it. The storage is the subclass's.
class ZKSafeEntityGroup : public IZKEntityGroup, public ZKUListener
{
public:
    explicit ZKSafeEntityGroup(IZKUMessageHandler& handler);
    ~ZKSafeEntityGroup() override;

    void processMessage(ZKUMessage const& message) override;

private:
    IZKUMessageHandler& mHandler;
};
