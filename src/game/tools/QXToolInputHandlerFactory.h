#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/IZKRayPickOutputFinder.h"
#include "property/value/IZKPropertyMap.h"

#include <set>
#include <string>

class IIALInputState;
class IQXBuildEvaluator;
class IZKErrorHandler;
class IZKRCameraMgr;
class IZKSoundManager;
class IZKUForceFeedbackManager;
class IZKUMessageHandler;
class IZKUTimekeeper;
class QXDelayedRolloverResponseHandler;
class ZKButtonHeldInputHandler;
class ZKInputCommandInterpreter;
class ZKParticleSystemLoader;
class ZKPropertyKey;

// Builds the tools that act on what the pointer rests on while a button is held: each is a
// button-held handler on the command whose one member is a delayed rollover handler with the tool's
// pick operators and responses. The caller owns what it builds. A key a tool cannot do without is
// reported once, and the response that needs it does nothing. The tools that build by tag need build
// mode's evaluator: without one (null) they are not built.
class QXToolInputHandlerFactory
{
public:
    QXToolInputHandlerFactory(ZKInputCommandInterpreter const& commands, IZKUTimekeeper const& time,
                              IZKUMessageHandler& bus, IZKSoundManager& sound,
                              IZKUForceFeedbackManager& rumble, ZKParticleSystemLoader const& particles,
                              IZKRCameraMgr const& cameras, IZKErrorHandler& errors,
                              IQXBuildEvaluator const* builds = nullptr);

    // A build slot ("IsBuildSlot") that can take an item of the map's "MatchingTag", under the
    // pointer long enough, asks build mode for the next such item; particles follow the pointer over
    // it. Null without build mode's evaluator.
    ZKButtonHeldInputHandler* createMatchingTagBuildHandler(IZKRayPickOutputFinder const& finder,
                                                            ZKURefCountedPtr<IZKPropertyMap> const& map,
                                                            IIALInputState const& state, int command,
                                                            int player);
    // As the matching-tag build, with the map's sound as the item is asked for.
    ZKButtonHeldInputHandler* createSmokeCanister(IZKRayPickOutputFinder const& finder,
                                                  ZKURefCountedPtr<IZKPropertyMap> const& map,
                                                  IIALInputState const& state, int command, int player);

    // Droppings ("IsPoop") under the pointer long enough are removed, with a sound, the map's
    // message and its operator.
    ZKButtonHeldInputHandler* createPoopVac(IZKRayPickOutputFinder const& finder, ZKURefCountedPtr<IZKPropertyMap> const& map,
                                    IIALInputState const& state, int command, int player);
    // A performance point of the map's event under the pointer long enough rings, rumbles, sends
    // the map's message and its interaction; particles follow the pointer over it.
    ZKButtonHeldInputHandler* createTreasureFinder(IZKRayPickOutputFinder const& finder,
                                           ZKURefCountedPtr<IZKPropertyMap> const& map, IIALInputState const& state,
                                           int command, int player);
    // Pushes whatever the player's own pick operators accept; the operators stay the caller's.
    ZKButtonHeldInputHandler* createCameraForceApplier(IZKRayPickOutputFinder const& finder,
                                               IZKRayPickOutputFinder::Operators const& operators,
                                               ZKURefCountedPtr<IZKPropertyMap> const& map,
                                               IIALInputState const& state, int command);
    // Anything under the pointer long enough hears the map's message, targeted, then broadcast.
    ZKButtonHeldInputHandler* createSleepTool(IZKRayPickOutputFinder const& finder, ZKURefCountedPtr<IZKPropertyMap> const& map,
                                      IIALInputState const& state, int command);

private:
    // The button-held handler of the command with the rollover handler as its member.
    ZKButtonHeldInputHandler* hold(IIALInputState const& state, int command, QXDelayedRolloverResponseHandler* rollover) const;
    QXDelayedRolloverResponseHandler* rollover(IZKRayPickOutputFinder const& finder,
                                               ZKURefCountedPtr<IZKPropertyMap> const& map,
                                               IIALInputState const& state, bool ownsOperators) const;
    // The matching-tag build's rollover handler (slot and tag operators, particles, the build request),
    // or null without the evaluator or map.
    QXDelayedRolloverResponseHandler* buildByTag(IZKRayPickOutputFinder const& finder,
                                                 ZKURefCountedPtr<IZKPropertyMap> const& map,
                                                 IIALInputState const& state, int player, char const* tool);
    // Reports a missing key once, naming the tool.
    void require(IZKPropertyMap const& map, ZKPropertyKey const& key, char const* tool);

    ZKInputCommandInterpreter const& mCommands;
    IZKUTimekeeper const& mTime;
    IZKUMessageHandler& mBus;
    IZKSoundManager& mSound;
    IZKUForceFeedbackManager& mRumble;
    ZKParticleSystemLoader const& mParticles;
    IZKRCameraMgr const& mCameras;
    IZKErrorHandler& mErrors;
    IQXBuildEvaluator const* mpBuilds;
    std::set<std::string> mReported;
};
