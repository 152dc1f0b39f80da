#pragma once
#include "game/entity/QXEnvEffect.h"

// How much the backdrop's air slows what flies through it.
class QXAirResistance : public QXEnvEffect
{
public:
    explicit QXAirResistance(float value) : QXEnvEffect(kAirResistance), mValue(value) {}
    // Constant: nothing changes over time.
    void update() override {}
    float getValue() const { return mValue; }

private:
    float mValue;
};
