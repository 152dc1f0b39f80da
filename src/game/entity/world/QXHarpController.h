#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/ZKController.h"

#include <span>

class IZKPropertyMap;
class ZKCursorMotionInfoContainer;
struct ZKCursorMotionInfo;
struct ZKRayPickOutput;

// Plays the strings of its entity: each frame, each pointer that moves while over the entity sends
// one "SoundImpact" at the point it crosses, with the sweep's speed and direction. A resting pointer
// plays nothing.
class QXHarpController : public ZKController
{
public:
    // The engine's epsilon: a pointer moving no more than this rests.
    static constexpr float kEpsilon = 0.0055f;

    // picks and motions hold one entry per pointer, in the same order.
    QXHarpController(IZKUMessageHandler& bus, unsigned int id, unsigned int entityGUID,
                     std::span<ZKRayPickOutput const> picks, ZKCursorMotionInfoContainer const& motions);

    void update() override;
    void handleStrum(ZKRayPickOutput const& pick, ZKCursorMotionInfo const& motion);

private:
    IZKUMessageHandler& mBus;
    ZKURefCountedPtr<IZKPropertyMap> mStrum;
    unsigned int mEntityGUID;
    std::span<ZKRayPickOutput const> mPicks;
    ZKCursorMotionInfoContainer const& mMotions;
};
