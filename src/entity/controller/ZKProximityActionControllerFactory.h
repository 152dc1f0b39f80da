#pragma once
#include "entity/IZKControllerFactory.h"

class IZKAction;
class IZKActionFactoryManager;
class IZKEntityTypeCache;
class IZKErrorHandler;
class IZKUGUIDGenerator;
class ZKUTimekeeper;

// Makes proximity action controllers over the given type cache: "MaxDistance" (1), "MinDistance"
// (the least positive normal float), "Timeout" seconds (0; a negative one counts as 0),
// "InsideRadiusCheck" (true) and the required "ActionDescription"; declines, reporting it, when
// no action can be made.
class ZKProximityActionControllerFactory final : public IZKControllerFactory
{
public:
    ZKProximityActionControllerFactory(IZKUGUIDGenerator& guidGenerator, IZKActionFactoryManager& actions,
                                       IZKEntityTypeCache& candidates, ZKUTimekeeper const& timekeeper,
                                       IZKErrorHandler& errors)
        : mGUIDGenerator(guidGenerator), mActions(actions), mCandidates(candidates), mTimekeeper(timekeeper),
          mErrors(errors)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;
    IZKAction* createAction(ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description);

    // Seconds to whole milliseconds, rounded to nearest; negative or NaN seconds give 0 and
    // seconds beyond the range of milliseconds the largest count.
    static unsigned int toMilliseconds(float seconds);

private:
    IZKUGUIDGenerator& mGUIDGenerator;
    IZKActionFactoryManager& mActions;
    IZKEntityTypeCache& mCandidates;
    ZKUTimekeeper const& mTimekeeper;
    IZKErrorHandler& mErrors;
};
