#pragma once

// One environmental effect of the current backdrop.
class QXEnvEffect
{
public:
    enum EnvEffectType : unsigned int
    {
        kAirResistance = 1,
    };

    explicit QXEnvEffect(EnvEffectType type) : mType(type) {}
    virtual ~QXEnvEffect() = default;
    virtual void update() = 0;
    EnvEffectType getType() const { return mType; }

private:
    EnvEffectType mType;
};
