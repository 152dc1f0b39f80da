#pragma once
#include "entity/IZKControllerFactory.h"
#include "resource/timing/ZKTimedUpdateFactory.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;
class ZKUTimekeeper;

// Makes the controllers of kind "BuildItemMessageResponse": "MessageTypeId" (a registered message
// type), "BuildItemResource" (required) and "MinimumBlockingTime" (seconds, default 0.5, kept in
// whole milliseconds). A description lacking a known message type or the item makes no controller
// and is reported with the entity's name.
class QXBuildItemMessageResponseControllerFactory final : public IZKControllerFactory
{
public:
    QXBuildItemMessageResponseControllerFactory(IZKUGUIDGenerator& guids, ZKUTimekeeper const& timekeeper,
                                                IZKErrorHandler& errors);

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    void reportRefused(ZKEntityHandle const& entity, char const* why) const;

    IZKUGUIDGenerator& mGUIDs;
    ZKUTimekeeper const& mTimekeeper;
    ZKTimedUpdateFactory mTimedUpdates;
    IZKErrorHandler& mErrors;
};
