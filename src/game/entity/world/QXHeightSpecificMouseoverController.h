#pragma once
#include "core/message/ZKUSetSoundPropertyForEntityMessage.h"
#include "entity/ZKController.h"

#include <span>

struct ZKRayPickOutput;

// Feeds a sound property of its entity, every frame, with how far down from the top of the picked
// body the pointer rests on it, in percent (0 at the top, 100 at the bottom); of several pointers
// on it the lowest hit counts, and with none on it the value is 0.
class QXHeightSpecificMouseoverController : public ZKController
{
public:
    static constexpr float kEpsilon = 0.0055f;

    QXHeightSpecificMouseoverController(IZKUMessageHandler& bus, unsigned int id, unsigned int entityGUID,
                                        std::span<ZKRayPickOutput const> picks, ZKStringToken const& property);

    void update() override;
    // The pick on this entity with the lowest hit, the first of equals; -1 for none.
    int selectAffectingPlayer() const;
    static float calculateHeightPctFromTop(ZKRayPickOutput const& pick);
    void setHeightValue(float value);

private:
    IZKUMessageHandler& mBus;
    std::span<ZKRayPickOutput const> mPicks;
    unsigned int mEntityGUID;
    ZKUSetSoundPropertyForEntityMessage mMessage;
};
