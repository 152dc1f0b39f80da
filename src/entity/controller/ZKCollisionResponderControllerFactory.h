/*
 * Ties controller creation to three services held by reference: one numbers the controllers, one
 * gives them the time and one takes the report of a refusal.
 */
#pragma once
#include "entity/IZKControllerFactory.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;
class IZKUTimekeeper;

// Makes collision responders; declines, reporting it, a description without a
// "CollisionResponses" operator.
class ZKCollisionResponderControllerFactory final : public IZKControllerFactory
{
public:
    ZKCollisionResponderControllerFactory(IZKUGUIDGenerator& guidGenerator, IZKUTimekeeper const& timekeeper,
                                          IZKErrorHandler& errors)
        : mGUIDGenerator(guidGenerator), mTimekeeper(timekeeper), mErrors(errors)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUGUIDGenerator& mGUIDGenerator;
    // Handed on by reference to the controllers, so it must outlive them as well as this factory.
    IZKUTimekeeper const& mTimekeeper;
    IZKErrorHandler& mErrors;
};
