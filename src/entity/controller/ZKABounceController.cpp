/*
 * Drives a uniform render scale from a damped cosine of the time since the last start.
 * Construction subscribes to the trigger and may begin a run at once; a later trigger reaches
 * startScaling through processMessage. Starting only announces the transform and records the time,
 * and update then computes the scale until the run ends and mFinished stops the work.
 */
#include "entity/controller/ZKABounceController.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKEntity.h"
#include "entity/controller/ZKEnabler.h"
#include "entity/controller/ZKRenderTransform.h"

#include <cmath>
#include <numbers>

ZKABounceController::ZKABounceController(IZKUMessageHandler& handler, unsigned int id,
                                         IZKUTimekeeper const& timekeeper, ZKEnabler const& enabler,
                                         ZKEntityHandle entity, float scaleTime, float numOscillations,
                                         float bouncyFactor)
    : ZKController(handler, id), mEntity(entity), mTimekeeper(timekeeper), mScaleTime(scaleTime),
      mOscillations(numOscillations), mBouncyFactor(bouncyFactor)
{
    if (IZKEntity* const self = mEntity.operator->())
    {
        mpRenderTransform = ZKRenderTransform::of(*self);
    }
    handler.subscribeToTargetedMessage(mEntity.getGUID(), ZKAMsg::TriggerBouncyScale, &getListener());
    if (enabler.isEnabled())
    {
        startScaling();
        // Updating here sets the starting scale within the constructor rather than at the next
        // update.
        update();
    }
}

void ZKABounceController::startScaling()
{
    ZKRenderTransform::announce(getListener().getMessageHandler(), mEntity.getGUID(),
                                ZKAMsg::ApplyRenderTransform);
    // A trigger during a run restarts it from the beginning, since the start time is replaced too.
    mFinished = false;
    mStartTime = mTimekeeper.getTimeSinceStartup();
}

void ZKABounceController::applyScale(float s)
{
    if (mpRenderTransform != nullptr)
    {
        ZKRenderTransform::setUniformScale(*mpRenderTransform, s);
    }
}

void ZKABounceController::processMessage(ZKUMessage const&)
{
    startScaling();
}

void ZKABounceController::update()
{
    if (mFinished || mEntity.getConst() == nullptr)
    {
        return;
    }
    float const elapsed = mTimekeeper.getTimeSinceStartup() - mStartTime;
    float const t = elapsed / mScaleTime;
    // Handled before the power below, so that 1 - t stays positive there; the scale rests at
    // exactly 1.
    if (t >= 1.0f)
    {
        applyScale(1.0f);
        ZKRenderTransform::announce(getListener().getMessageHandler(), mEntity.getGUID(),
                                    ZKAMsg::DisableRenderTransform);
        mFinished = true;
        return;
    }
    float const envelope = std::pow(1.0f - t, mBouncyFactor);
    // With 5 oscillations, a factor of 5 and 1.5 s, 0.15 s gives t = 0.1, envelope 0.59 and cosine
    // -1: a scale of 1.59.
    applyScale(1.0f -
               envelope * std::cos(2.0f * std::numbers::pi_v<float> * mOscillations * elapsed / mScaleTime));
}
