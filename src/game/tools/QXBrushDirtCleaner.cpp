/*
 * Turns brush contact into a change of the target's dirt and then lets the tool's reactions
 * respond. Creation checks the data and the calculator, and the constructor folds the listed
 * reactions into one operator with a reusable parameter map. On update the amount goes from the
 * calculator through scaling and clamping to the target's cleaner, and the count that comes back
 * is given to the reactions together with the amount tried. The sign holds along the whole path:
 * positive removes dirt, negative adds it.
 */
#include "game/tools/QXBrushDirtCleaner.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/tools/IQXDirtRemovalCalculator.h"
#include "game/tools/QXBrushState.h"
#include "game/tools/QXDirtCleaner.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapOperatorListSequence.h"

#include <algorithm>

namespace
{
constexpr eAllocBucket kQXBrushDirtCleanerBucket = static_cast<eAllocBucket>(13);
} // namespace

QXBrushDirtCleaner* QXBrushDirtCleaner::create(QXBrushState const& brush, IZKUTimekeeper const& time,
                                               IQXDirtRemovalCalculator* calculator,
                                               ZKURefCountedPtr<IZKPropertyMap> config, IZKErrorHandler& errors)
{
    float const* const amount = config ? config->getPropertyPointerConst<float>(kCleanAmountToken) : nullptr;
    float const* const radius = config ? config->getPropertyPointerConst<float>(kCleanRadiusToken) : nullptr;
    // The call hands over the calculator, so it must be deleted on this path too; deleting null
    // does nothing. When both the data and the calculator are lacking, the message about the data
    // is the one reported.
    if (amount == nullptr || radius == nullptr || calculator == nullptr)
    {
        delete calculator;
        errors.report(amount == nullptr || radius == nullptr
                          ? "Brush dirt: the tool's data lacks \"CleanAmount\" or \"CleanRadius\"; it cleans nothing."
                          : "Brush dirt: the tool's brush type has no dirt calculator; it cleans nothing.");
        return nullptr;
    }
    return new (kQXBrushDirtCleanerBucket) QXBrushDirtCleaner(brush, time, calculator, config, *amount, *radius);
}

QXBrushDirtCleaner::QXBrushDirtCleaner(QXBrushState const& brush, IZKUTimekeeper const& time,
                                       IQXDirtRemovalCalculator* calculator, ZKURefCountedPtr<IZKPropertyMap> config,
                                       float const& cleanAmount, float const& cleanRadius)
    : mBrush(brush), mTime(time), mpConfig(std::move(config)), mCleanAmount(cleanAmount), mCleanRadius(cleanRadius),
      mpReactionParameters(ZKPropertyMapFactory().createPropertyMap(kQXBrushDirtCleanerBucket)),
      mpCalculator(calculator)
{
    IZKPropertyMap::PropertyValueList reactions;
    mpConfig->getProperties(kDirtCleanReactionsToken, reactions);
    ZKURefCountedPtr<ZKPropertyMapOperatorListSequence> sequence;
    for (ZKPropertyValue const* entry : reactions)
    {
        auto const* const reaction = entry->tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>();
        if (reaction == nullptr || !*reaction)
        {
            continue;
        }
        // A single reaction is kept as it is. A second one starts a sequence with the first put in
        // ahead of it, so A, B and C are added in list order.
        if (!mpReaction)
        {
            mpReaction = *reaction;
            continue;
        }
        if (!sequence)
        {
            sequence = ZKURefCountedPtr<ZKPropertyMapOperatorListSequence>(
                new (kQXBrushDirtCleanerBucket) ZKPropertyMapOperatorListSequence());
            sequence->addOperator(mpReaction);
        }
        sequence->addOperator(*reaction);
    }
    if (sequence)
    {
        mpReaction = sequence;
    }
    if (mpReactionParameters)
    {
        // These names are passed on once, here, and a name the tool lacks is left out. The other
        // parameters are written again before each run of the reactions.
        for (ZKPropertyKey const* key : {&kDirtyParticlesToken, &kCleanParticlesToken})
        {
            if (ZKStringToken const* const name = mpConfig->getPropertyPointerConst<ZKStringToken>(*key))
            {
                mpReactionParameters->setProperty(*key, *name, kQXBrushDirtCleanerBucket);
            }
        }
    }
}

QXBrushDirtCleaner::~QXBrushDirtCleaner() = default;

void QXBrushDirtCleaner::update()
{
    if (!mBrush.touching)
    {
        return;
    }
    float const amount = calcDirtRemovalAmmount();
    // A brush that did no work, such as a bristled one held still, runs no reactions.
    if (amount == 0.0f)
    {
        return;
    }
    // The reactions also run when no dirt changed, for instance without a target; they then get 0
    // removed beside the amount tried.
    triggerDirtCleanReactions(static_cast<float>(modifyDirtAmount(amount)), amount);
}

float QXBrushDirtCleaner::calcDirtRemovalAmmount() const
{
    // With a clean amount of 2 and a frame of 0.02 seconds, a motion of 20 pixels gives 0.8, while
    // 40 pixels would give 1.6 and is cut to 1.
    return std::clamp(mpCalculator->calcDirtRemoval() * mCleanAmount * mTime.getFrameDeltaInSeconds(), -1.0f, 1.0f);
}

int QXBrushDirtCleaner::modifyDirtAmount(float amount)
{
    auto const* const cleaner =
        mBrush.target != nullptr ? mBrush.target->getPropertyPointer<ZKURefCountedPtr<QXDirtCleaner>>(kDirtCleanerToken)
                                 : nullptr;
    if (cleaner == nullptr || !*cleaner)
    {
        return 0;
    }
    if (amount < 0.0f)
    {
        // The cleaner takes a positive strength, so -0.5 is passed as 0.5, and its count is
        // negated to mark dirt added: 30 becomes -30.
        return -(*cleaner)->addDirtAtPoint(mBrush.textureCoordinate, mCleanRadius, -amount);
    }
    return (*cleaner)->removeDirt(mBrush.textureCoordinate, mCleanRadius, amount);
}

void QXBrushDirtCleaner::triggerDirtCleanReactions(float amountRemoved, float amountTried)
{
    if (!mpReaction || !mpReactionParameters)
    {
        return;
    }
    IZKPropertyMap& parameters = *mpReactionParameters;
    parameters.setProperty(kAmountRemovedToken, amountRemoved, kQXBrushDirtCleanerBucket);
    // Read after the dirt was worked on, since the caller runs modifyDirtAmount before this
    // method. Without a target it is 0.
    parameters.setProperty(kPctDirtyToken,
                           mBrush.target != nullptr ? mBrush.target->getFloat(kPctDirtyToken, 0.0f) : 0.0f,
                           kQXBrushDirtCleanerBucket);
    parameters.setProperty(kAmountTriedToRemoveToken, amountTried, kQXBrushDirtCleanerBucket);
    parameters.setProperty(kBrushTransformToken, mBrush.transform, kQXBrushDirtCleanerBucket);
    mpReaction->operate(parameters);
}
