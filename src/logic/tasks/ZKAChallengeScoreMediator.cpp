/*
 * Listens for three message types and answers with new property-map messages. Score and progress
 * requests are answered at once: each element is weighed by calculateAmountForElement() and the
 * result leaves through updateChallenge(). Dirt reports are only summed when they arrive, and
 * update() sends the sums as one message. The data source container is held by reference and read
 * anew for each element, so results follow the current game state.
 */
#include "logic/tasks/ZKAChallengeScoreMediator.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "logic/gamestate/IZKDataSourceContainer.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <cmath>

ZKAChallengeScoreMediator::ZKAChallengeScoreMediator(IZKUMessageHandler& messageHandler,
                                                     IZKDataSourceContainer const& dataSources)
    : ZKUListener(messageHandler), mDataSources(dataSources),
      mDirtData(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral))
{
    messageHandler.subscribeToMessage(ZKAMsg::UpdateSpecialChallengeScore, this);
    messageHandler.subscribeToMessage(ZKAMsg::UpdateChallengeProgress, this);
    messageHandler.subscribeToMessage(ZKAMsg::DirtRemovedFromAnimal, this);
}

void ZKAChallengeScoreMediator::update()
{
    // The flag, not the sums, decides whether to send, so reports that add up to 0 are still
    // announced.
    if (!mDirtPending)
    {
        return;
    }
    mDirtPending = false;
    if (mDirtData)
    {
        // One map is reused for every bundle, so both keys are overwritten each time.
        mDirtData->setProperty(kPctDirtyToken, mPctDirty, kAllocBucketLoading);
        mDirtData->setProperty(kPercentDirtRemovedToken, mPercentDirtRemoved, kAllocBucketLoading);
        getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::EntityDirtAmountUpdate, mDirtData));
    }
    // The sums start again from 0 even when there was no map to send them in, so old dirt does not
    // count towards the next bundle.
    mPctDirty = 0.0f;
    mPercentDirtRemoved = 0.0f;
}

void ZKAChallengeScoreMediator::processMessage(ZKUMessage const& message)
{
    // A message of another class, or one with a null map, is dropped here, which lets the handlers
    // take their payload by reference.
    auto const* const mapMessage = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const payload = mapMessage != nullptr ? mapMessage->getVal() : nullptr;
    if (!payload)
    {
        return;
    }
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::UpdateSpecialChallengeScore)
    {
        handleUpdateSpecialChallengeScore(*payload);
    }
    else if (type == ZKAMsg::UpdateChallengeProgress)
    {
        handleUpdateChallengeProgress(*payload);
    }
    else if (type == ZKAMsg::DirtRemovedFromAnimal)
    {
        handleDirtRemoved(*payload);
    }
}

void ZKAChallengeScoreMediator::handleUpdateSpecialChallengeScore(IZKPropertyMap const& request)
{
    // Elements worth 30 and 12.5 give 42.5. A missing list, or one without usable maps, leaves 0,
    // and that 0 is still sent.
    float total = 0.0f;
    if (ZKURefCountedPtr<IZKPropertyVector> const elements =
            request.getPropertyVector(kChallengeScoreElementsToken, nullptr))
    {
        for (PropertyTypeValuePair const& element : *elements)
        {
            auto const* const map = element.value != nullptr
                                        ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>()
                                        : nullptr;
            // Two things can be null: the pointer, when the element holds no map, and the map
            // pointer it leads to.
            if (map != nullptr && *map)
            {
                total += calculateAmountForElement(**map);
            }
        }
    }
    updateChallenge(request.getUnsignedInt(kMessageTypeIdToken, 0u), kChallengePointsToken, total);
}

void ZKAChallengeScoreMediator::handleUpdateChallengeProgress(IZKPropertyMap const& request)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const element =
        request.getPropertyMapConst(kChallengeProgressElementToken, nullptr);
    ZKURefCountedConstPtr<IZKPropertyMap> const total =
        request.getPropertyMapConst(kChallengeProgressTotalToken, nullptr);
    // A ratio needs both parts; with either missing, no message is sent at all.
    if (!element || !total)
    {
        return;
    }
    // An element amount of 3 against a total of 4 gives 0.75. The ratio is not capped, so 6
    // against 4 is sent as 1.5.
    float const ratio = calculateAmountForElement(*element) / calculateAmountForElement(*total);
    // A total of nothing is no progress, never an infinite or undefined one.
    updateChallenge(request.getUnsignedInt(kMessageTypeIdToken, ZKAMsg::AddToChallengeProgress),
                    kFloatValueToken, std::isfinite(ratio) ? ratio : 0.0f);
}

void ZKAChallengeScoreMediator::handleDirtRemoved(IZKPropertyMap const& report)
{
    // Two reports of 0.25 and 0.5 before the next update are sent as 0.75; a missing value adds 0.
    mPctDirty += report.getFloat(kPctDirtyToken, 0.0f);
    mPercentDirtRemoved += report.getFloat(kPercentDirtRemovedToken, 0.0f);
    mDirtPending = true;
}

float ZKAChallengeScoreMediator::calculateAmountForElement(IZKPropertyMap const& element) const
{
    // An element that names no source is read from the Global one.
    ZKDataSourceType const source =
        element.getPropertyConst<ZKDataSourceType>(kDataSourceToken, kDataSourceTypeGlobal);
    ZKURefCountedConstPtr<IZKPropertyMap> const data = mDataSources.getData(source);
    ZKPropertyKey const& key = element.getPropertyKey(kPropertyKeyToken, ZKPropertyKey::getNullPropertyKey());
    float value = 0.0f;
    if (data)
    {
        // Counts are kept as integers: they weigh as much as the same number stored as a float.
        int const* const count = data->getPropertyPointerConst<int>(key);
        value = count != nullptr ? static_cast<float>(*count) : data->getFloat(key, 0.0f);
    }
    // A count of 7 with a multiplier of 2.5 is worth 17.5; without a multiplier the value counts
    // once.
    return value * element.getFloat(kChallengeMultiplierToken, 1.0f);
}

void ZKAChallengeScoreMediator::updateChallenge(unsigned int type, ZKPropertyKey const& key, float value)
{
    // Each answer gets a new map holding just this one key, so nothing from an earlier answer
    // travels with it.
    ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    if (!map)
    {
        return;
    }
    map->setProperty(key, value, kAllocBucketLoading);
    getMessageHandler().dispatchMessage(ZKPropertyMapMessage(type, map));
}
