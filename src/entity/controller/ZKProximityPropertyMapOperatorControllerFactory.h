#pragma once
#include "entity/IZKControllerFactory.h"

class IZKEntityTypeCache;
class IZKErrorHandler;
class IZKUGUIDGenerator;

// Makes proximity property-map operator controllers over the given type cache: "MaxDistance",
// "MinDistance" as for the proximity action, and the required "Operator"; declines, reporting it,
// a description without one.
class ZKProximityPropertyMapOperatorControllerFactory final : public IZKControllerFactory
{
public:
    ZKProximityPropertyMapOperatorControllerFactory(IZKUGUIDGenerator& guidGenerator,
                                                    IZKEntityTypeCache& candidates, IZKErrorHandler& errors)
        : mGUIDGenerator(guidGenerator), mCandidates(candidates), mErrors(errors)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUGUIDGenerator& mGUIDGenerator;
    IZKEntityTypeCache& mCandidates;
    IZKErrorHandler& mErrors;
};
