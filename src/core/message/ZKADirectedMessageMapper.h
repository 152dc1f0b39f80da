#pragma once
#include "core/message/ZKUListener.h"

class IZKEntityMgr;
class IZKUMessageFactory;

// Delivers "SendDirectedMessageByEntityName": makes the described message and dispatches it to the
// named entity's GUID only. Messages for entities that do not exist, have no "GUID" or describe
// no message are dropped.
class ZKADirectedMessageMapper : public ZKUListener
{
public:
    ZKADirectedMessageMapper(IZKUMessageHandler& handler, IZKEntityMgr& entities,
                             IZKUMessageFactory& factory);
    ~ZKADirectedMessageMapper() override;

    void processMessage(ZKUMessage const& message) override;

private:
    IZKUMessageHandler& mHandler;
    IZKEntityMgr& mEntities;
    IZKUMessageFactory& mFactory;
};
