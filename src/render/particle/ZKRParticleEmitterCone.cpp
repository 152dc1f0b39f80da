/*
 * Turns a rate into whole particles each step, draws their start points on a ring in world space
 * and sends each one away from the velocity base. Placing the emitter refreshes world copies of
 * its points and axes, and spawning reads those copies, so a change to the local ones shows only
 * after the next setEmitterToWorld. The stream must be bound before emit, since placing writes
 * straight through the two channels. Position choice and the birth notice are virtual, which lets
 * a derived kind change both without touching the count.
 */
#include "render/particle/ZKRParticleEmitterCone.h"

#include "core/math/ZKUColor.h"
#include "render/IZKRShapeDraw.h"
#include "render/device/IRALDevice.h"
#include "render/particle/ZKRParticleMath.h"
#include "render/particle/ZKRParticleSimulator.h"
#include "render/particle/ZKRParticleStream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

ZKRParticleEmitterCone::ZKRParticleEmitterCone()
{
    ZKRParticleEmitterCone::setEmitterToWorld(ZKUTransform::identity());
}

bool ZKRParticleEmitterCone::bind(ZKRParticleStream* stream)
{
    ZKRParticleEmitter::bind(stream);
    mpPosition = stream->getAsOutput<ZKUVector3>("position");
    mpVelocity = stream->getAsOutput<ZKUVector3>("velocity");
    return mpPosition != nullptr && mpVelocity != nullptr;
}

bool ZKRParticleEmitterCone::canConvertTo(int type) const
{
    return type == getStaticType() || ZKRParticleEmitter::canConvertTo(type);
}

void ZKRParticleEmitterCone::postLoad(ZKRParticleSystem*)
{
    // Loading changes the transform and the local vectors, so the world copies must be worked out
    // again. The transform is copied first because setEmitterToWorld assigns to mTransform, which
    // its argument would otherwise alias.
    setEmitterToWorld(ZKUTransform(mTransform));
}

void ZKRParticleEmitterCone::reset()
{
    mSpawnRemainder = 0.0f;
}

bool ZKRParticleEmitterCone::initialize(int)
{
    return true;
}

void ZKRParticleEmitterCone::setEmitterToWorld(ZKUTransform const& transform)
{
    mTransform = transform;
    mWorldInitialPosition = transform.transformPosition(mInitialPosition);
    mWorldVelocityBase = transform.transformPosition(mVelocityBase);
    mWorldAreaOut = transform.transformDirection(mAreaOut);
    mWorldAreaUp = transform.transformDirection(mAreaUp);
}

void ZKRParticleEmitterCone::getParameters(Parameters& out)
{
    ZKRParticleEmitter::getParameters(out);
    ZKRParticleParameter parameter;
    parameter.setValue("initpos", 0, mInitialPosition, 1);
    out.push_back(parameter);
    parameter.setValue("minspeed", 4, mMinSpeed, 0);
    out.push_back(parameter);
    parameter.setValue("maxspeed", 5, mMaxSpeed, 0);
    out.push_back(parameter);
    parameter.setValue("ratetospawn", 8, mRateToSpawn, 0);
    out.push_back(parameter);
    parameter.setValue("probability", 9, mProbability, 0);
    out.push_back(parameter);
    parameter.setValue("areaout", 6, mAreaOut, 11);
    out.push_back(parameter);
    parameter.setValue("areaup", 7, mAreaUp, 11);
    out.push_back(parameter);
    parameter.setFloats("transform", 10, mTransform.data(), 16, 7);
    out.push_back(parameter);
    parameter.setValue("min radius", 11, mMinRadius, 0);
    out.push_back(parameter);
    parameter.setValue("max radius", 12, mMaxRadius, 0);
    out.push_back(parameter);
    parameter.setValue("velocity base", 13, mVelocityBase, 1);
    out.push_back(parameter);
}

int ZKRParticleEmitterCone::calculateNumToSpawn(float dt)
{
    // A negative rate asks for nothing, and no rate for more than a simulator holds (nor for a
    // count past what an int takes); neither must ever size the positions.
    float const asked = mRateToSpawn * dt;
    // Infinity and NaN count as 0 here, because clamp would let a NaN through and turning that
    // into an int is undefined.
    float const x = std::isfinite(asked)
                        ? std::clamp(asked, 0.0f, static_cast<float>(ZKRParticleSimulator::kMaxParticles))
                        : 0.0f;
    int n = static_cast<int>(x);
    // A fraction is rounded up at once and the surplus kept as a negative remainder. At rate 50
    // and dt 0.03, x is 1.5: from a remainder of 0 the first step gives 1 + 1 and leaves -0.5, the
    // next gives 1 and leaves 0, so two steps make the 3 particles due.
    mSpawnRemainder += x - static_cast<float>(n);
    // A remainder that float rounding left just above zero is no fraction of a particle.
    constexpr float kRoundingLeftover = 1e-5f;
    if (mSpawnRemainder > kRoundingLeftover)
    {
        int const k = static_cast<int>(1.0f + mSpawnRemainder);
        n += k;
        mSpawnRemainder -= static_cast<float>(k);
    }
    // Returning here also keeps the division below from meeting a zero divisor.
    if (mProbability >= 1.0f)
    {
        return n;
    }
    // A draw at or below mProbability yields nothing; a higher one scales n by how far it lies
    // between mProbability and 1. With n 4, mProbability 0.5 and r 0.75 that is 4 * 0.25 / 0.5 +
    // 0.5 = 2.5, cut to 2. The remainder is already settled, so particles lost here are not made
    // up later.
    float const r = ZKRParticleMath::randZeroOne();
    if (r <= mProbability)
    {
        return 0;
    }
    return static_cast<int>(static_cast<float>(n) * (r - mProbability) / (1.0f - mProbability) + 0.5f);
}

void ZKRParticleEmitterCone::randomConePosition(ZKUVector3& out) const
{
    // Even in radius, not in area, so starts crowd towards the inner edge.
    float const radius = mMinRadius + (mMaxRadius - mMinRadius) * ZKRParticleMath::randZeroOne();
    float const angle = std::numbers::pi_v<float> * (2.0f * ZKRParticleMath::randZeroOne() - 1.0f);
    out = mWorldInitialPosition + mWorldAreaUp * (std::sin(angle) * radius) +
          mWorldAreaOut * (std::cos(angle) * radius);
}

void ZKRParticleEmitterCone::calculateRandomPositions(std::span<ZKUVector3> out) const
{
    for (ZKUVector3& position : out)
    {
        randomSpawnPosition(position);
    }
}

// Needs x above zero. Shifting the bits roughly halves the exponent and the subtraction negates
// it, giving a first guess that the Newton step refines: for x = 4 the guess is about 0.4831 and
// the result about 0.4992, against a true 0.5.
float ZKRParticleEmitterCone::fastInverseSqrt(float x)
{
    auto const bits = std::bit_cast<std::int32_t>(x);
    float const y0 = std::bit_cast<float>(0x5F375A86 - (bits >> 1));
    return y0 * (1.5f - 0.5f * x * y0 * y0);
}

bool ZKRParticleEmitterCone::emit(float dt, ZKRParticleSimulator* simulator)
{
    if (mProbability > 0.0f)
    {
        spawn(dt, simulator);
    }
    return true;
}

void ZKRParticleEmitterCone::spawn(float dt, ZKRParticleSimulator* simulator)
{
    // No more are placed than the simulator has room for.
    auto const n = static_cast<std::size_t>(std::max(
        0, std::min(calculateNumToSpawn(dt), ZKRParticleSimulator::kMaxParticles - simulator->getLiveCount() + 1)));
    // The cap is applied to the finished count, so particles cut by it are dropped rather than
    // carried over.
    if (n == 0)
    {
        return;
    }
    // A step's positions live on the stack: every cone holding a batch of its own would add up
    // over a crowded exhibit. Every position is drawn before the particles' own draws, in order.
    if (n <= static_cast<std::size_t>(ZKRParticleSimulator::kBatchSize))
    {
        std::array<ZKUVector3, ZKRParticleSimulator::kBatchSize> positions;
        std::span<ZKUVector3> const due(positions.data(), n);
        calculateRandomPositions(due);
        place(due, dt, simulator);
        return;
    }
    // The vector keeps its capacity between bursts, so only a burst larger than those before
    // allocates.
    mBurstPositions.resize(n);
    calculateRandomPositions(mBurstPositions);
    place(mBurstPositions, dt, simulator);
}

void ZKRParticleEmitterCone::place(std::span<ZKUVector3 const> positions, float dt,
                                   ZKRParticleSimulator* simulator)
{
    for (ZKUVector3 const& p : positions)
    {
        int const index = simulator->addParticle();
        if (index < 0)
        {
            // A negative index means no particle was given; the positions left over are dropped.
            break;
        }
        // One draw sets both the speed and how much of the step has already been flown, so the
        // particles of a step are spread along their paths. With speeds 10 to 15, dt 0.02 and e
        // 0.5, speed is 12.5 and the start moves by about 0.125.
        float const e = ZKRParticleMath::randZeroOne();
        float const speed = mMinSpeed + e * (mMaxSpeed - mMinSpeed);
        ZKUVector3 const d = p - mWorldVelocityBase;
        float const lengthSquared = d.x * d.x + d.y * d.y + d.z * d.z;
        // A start exactly on the velocity base has no direction to fly in, and fastInverseSqrt
        // needs a value above zero.
        ZKUVector3 const direction = lengthSquared > 0.0f ? d * fastInverseSqrt(lengthSquared) : ZKUVector3();
        ZKUVector3 const velocity = direction * speed;
        (*mpVelocity)[index] = velocity;
        (*mpPosition)[index] = p + velocity * (dt * e);
        // Comes last, so an override finds position and velocity already written; the direction is
        // not scaled by speed.
        born(index, direction);
    }
}

void ZKRParticleEmitterCone::drawCone(ZKUVector3 const& apex, ZKUVector3 const& centre, ZKUVector3 const& out,
                                      ZKUVector3 const& up, float radius, ZKUColor const& colour,
                                      IZKRShapeDraw& shapes) const
{
    for (ZKUVector3 const& rim :
         {centre + out * radius, centre - out * radius, centre + up * radius, centre - up * radius})
    {
        shapes.drawLine(apex, rim, colour, false);
    }
}

void ZKRParticleEmitterCone::debugDraw(ZKUTransform const& transform, IRALDevice& device,
                                       IZKRShapeDraw& shapes) const
{
    auto const colour = [](float r, float g, float b)
    { return ZKUColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); };
    // Works from the local values and the transform passed in, so the drawing does not depend on
    // where setEmitterToWorld last put the emitter.
    ZKUVector3 const apex = transform.transformPosition(mVelocityBase);
    ZKUVector3 const centre = transform.transformPosition(mInitialPosition);
    ZKUVector3 const out = transform.transformDirection(mAreaOut);
    ZKUVector3 const up = transform.transformDirection(mAreaUp);
    device.setStateReadZ(false);
    shapes.preDraw();
    drawCone(apex, centre, out, up, mMaxRadius, colour(24, 96, 177), shapes);
    ZKUColor const rim = colour(85, 159, 243);
    shapes.drawEllipse(centre, out * mMaxRadius, up * mMaxRadius, rim, false, 12);
    shapes.drawLine(centre, centre + out * mMaxRadius, rim, false);
    shapes.drawLine(centre, centre + up * mMaxRadius, rim, false);
    // With no inner radius the four lines would all fall on the one from apex to centre.
    if (mMinRadius > 0.0f)
    {
        drawCone(apex, centre, out, up, mMinRadius, colour(182, 18, 80), shapes);
    }
    shapes.postDraw();
    device.setStateReadZ(true);
}
