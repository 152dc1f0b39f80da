/*
 * Tracks the entity under the pointer from frame to frame and tells the responses when it is
 * gained, kept or lost. Update asks the finder for a pick and compares its GUID with the current
 * handle: the same entity runs the responses, another one is lost and gained in that order. A gain
 * only announces the entity, so its responses start on the next update at the earliest.
 */
#include "game/tools/QXDelayedRolloverResponseHandler.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/platform/IIALInputState.h"
#include "entity/IZKEntity.h"
#include "entity/IZKRayPickOutputOperator.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/tools/IQXRolloverInputResponse.h"
#include "physics/ZKRayPickOutput.h"
#include "property/keys/ZKPropKeys.h"

#include <algorithm>
#include <utility>

QXDelayedRolloverResponseHandler::QXDelayedRolloverResponseHandler(IZKRayPickOutputFinder const& finder,
                                                                   IIALInputState const& state,
                                                                   IZKUTimekeeper const& time,
                                                                   ZKURefCountedPtr<IZKPropertyMap> map,
                                                                   bool ownsOperators)
    : mState(state), mFinder(finder), mTime(time), mMap(std::move(map)), mOwnsOperators(ownsOperators)
{
    mOperators.reserve(5);
    mImmediate.reserve(10);
    mDelayed.reserve(5);
    mAll.reserve(15);
    // No responses exist yet, so this only reads the blocking time; those added later are not
    // reinitialized until the next call.
    reinitialize();
}

QXDelayedRolloverResponseHandler::~QXDelayedRolloverResponseHandler()
{
    // Each response is also in the immediate or the delayed list, so deleting through mAll alone
    // frees each one once.
    for (IQXRolloverInputResponse* const response : mAll)
    {
        delete response;
    }
    if (mOwnsOperators)
    {
        for (IZKRayPickOutputOperator* const op : mOperators)
        {
            delete op;
        }
    }
}

void QXDelayedRolloverResponseHandler::addRayPickOperator(IZKRayPickOutputOperator* op)
{
    mOperators.push_back(op);
}

// The full list serves activation, gain, loss and deletion, the other one decides when doResponse
// runs. A response added after activate() is not activated until the next call of it.
void QXDelayedRolloverResponseHandler::addResponse(IQXRolloverInputResponse* response, bool delayed)
{
    mAll.push_back(response);
    (delayed ? mDelayed : mImmediate).push_back(response);
}

void QXDelayedRolloverResponseHandler::activate()
{
    std::for_each(mAll.begin(), mAll.end(), [](IQXRolloverInputResponse* response) { response->activate(); });
}

void QXDelayedRolloverResponseHandler::deactivate()
{
    handleLostEntity();
    std::for_each(mAll.begin(), mAll.end(), [](IQXRolloverInputResponse* response) { response->deactivate(); });
}

void QXDelayedRolloverResponseHandler::reinitialize()
{
    mMinimumBlockingTime =
        mMap ? mMap->getFloat(kMinimumBlockingTimeToken, kDefaultMinimumBlockingTime) : kDefaultMinimumBlockingTime;
    std::for_each(mAll.begin(), mAll.end(), [](IQXRolloverInputResponse* response) { response->reinitialize(); });
}

// A pick without a live entity (a bare surface, an entity on its way out) is no pick: the responses
// act on entities only.
void QXDelayedRolloverResponseHandler::update()
{
    ZKRayPickOutput const* const found = mState.getPointerValid() ? mFinder.findRayPickOutput(mOperators) : nullptr;
    // The finder hands out a const pick while the responses take a changeable one, so they work on
    // a copy.
    ZKRayPickOutput pick = found != nullptr ? *found : ZKRayPickOutput();
    if (found != nullptr && pick.entity.isValid())
    {
        if (pick.entity.getGUID() == mCurrent.getGUID())
        {
            handleContinuedEntity(pick);
            return;
        }
        handleLostEntity();
        handleGainedEntity(pick);
    }
    else if (mCurrent.isValid())
    {
        handleLostEntity();
    }
}

void QXDelayedRolloverResponseHandler::handleGainedEntity(ZKRayPickOutput& pick)
{
    mCurrent = pick.entity;
    std::for_each(mAll.begin(), mAll.end(), [&](IQXRolloverInputResponse* response) { response->onEntityGained(pick); });
}

// Also runs when no entity is held, as on the first gain or on deactivation, so a response must
// accept onEntityLost without a gain before it.
void QXDelayedRolloverResponseHandler::handleLostEntity()
{
    mCurrent = ZKEntityHandle();
    std::for_each(mAll.begin(), mAll.end(), [](IQXRolloverInputResponse* response) { response->onEntityLost(); });
}

void QXDelayedRolloverResponseHandler::handleContinuedEntity(ZKRayPickOutput& pick)
{
    respond(mImmediate, pick);
    float& timer = pick.entity->getPropertyWithAdd<float>(kRolloverResponseTimerToken, 0.0f, kAllocBucketGeneral);
    timer += mTime.getFrameDeltaInSeconds();
    // The time must be passed, not just reached: with a limit of 5 s, a timer at 0 and frames of
    // 0.5 s, the tenth continued frame brings 5.0 and the eleventh fires.
    if (timer > mMinimumBlockingTime)
    {
        timer = 0.0f;
        respond(mDelayed, pick);
        // Forgetting the entity makes the next update gain it anew, so the immediate responses
        // pause for that frame too.
        handleLostEntity();
    }
}

void QXDelayedRolloverResponseHandler::respond(Responses const& responses, ZKRayPickOutput& pick)
{
    std::for_each(responses.begin(), responses.end(),
                  [&](IQXRolloverInputResponse* response) { response->doResponse(pick); });
}
