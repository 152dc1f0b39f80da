#pragma once
#include "entity/IZKControllerFactory.h"
#include "entity/controller/ZKABouncyDanceController.h"
#include "logic/ZKStoredPropertyMapState.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;
class IZKUTimekeeper;

// Makes bouncy dance controllers from "DanceDescriptions", at most one per entity in its life (the
// entity keeps a flag of this factory's). Each dance map names itself by "type" (a later map of
// the same name wins) and may hold "RotationConfig" ("Axis" (0, 0, 1), "WaveAmplitude" 0.5,
// "Speed" 1) and "ScaleConfig" ("WaveAmplitude" 0.5, "Speed" 1). Declines, reporting it, a
// description without dances or without a "DefaultDance".
class ZKABouncyDanceControllerFactory final : public IZKControllerFactory
{
public:
    ZKABouncyDanceControllerFactory(IZKUGUIDGenerator& guidGenerator, IZKUTimekeeper const& timekeeper,
                                    IZKErrorHandler& errors);

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

    // The dances of the description, sorted by name.
    static ZKABouncyDanceController::Dances readDances(IZKPropertyMap const& description);

private:
    IZKUGUIDGenerator& mGUIDGenerator;
    IZKUTimekeeper const& mTimekeeper;
    ZKStoredPropertyMapState<bool> mMade;
    IZKErrorHandler& mErrors;
};
