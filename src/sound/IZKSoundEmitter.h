#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class ZKStringToken;
class ZKUVector3;
struct ZKSoundEnvironmentData;

// A named place in the world that plays sound events on its own game object of the sound kit, so
// that its position, obstruction, environment and properties persist between sounds.
class IZKSoundEmitter
{
public:
    virtual ~IZKSoundEmitter() = default;
    virtual void update(float seconds) = 0;
    virtual ZKStringToken const& getEmitterName() const = 0;
    // 0 for a spot emitter.
    virtual int getType() const = 0;
    virtual ZKUVector3 const& getWorldPos() const = 0;
    virtual ZKUVector3 const& getFacingDir() const = 0;
    // 0.0 for a listener without values.
    virtual float getListenerOcclusionValue(unsigned int listener) = 0;
    virtual float getListenerObstructionValue(unsigned int listener) = 0;
    virtual bool isActive() const = 0;
    virtual bool isSupposedToReceiveObstructionUpdates() const = 0;
    // A change sets the activation properties and plays the activate events, or plays the
    // deactivate events.
    virtual void setActive(bool active) = 0;
    // Each also tells the sound manager where the emitter stands.
    virtual void setWorldPos(ZKUVector3 const& position) = 0;
    virtual void setFacingDir(ZKUVector3 const& direction) = 0;
    virtual void setName(ZKStringToken const& name) = 0;
    virtual void setShouldReceiveObstructionUpdates(bool receive) = 0;
    virtual void setListenerSoundObstructionValues(float obstruction, float occlusion,
                                                   unsigned int listener) = 0;
    // Replaces the effect there was.
    virtual void setEnvironmentEffect(ZKSoundEnvironmentData const& data) = 0;
    virtual void clearEnvironmentEffects() = 0;
    virtual void emitSound(unsigned int eventId) = 0;
    virtual void emitSound(ZKStringToken const& name) = 0;
    virtual void sendObstructionValuesForListenerToSoundMgr(unsigned int listener) = 0;
    virtual void sendEnvironmentEffectValuesToSoundMgr() = 0;
    // A switch on the emitter's game object.
    virtual void sendSoundPropertyValueToSoundMgr(ZKStringToken const& name, ZKStringToken const& value) = 0;
    // A game parameter on the emitter's game object.
    virtual void sendSoundPropertyValueToSoundMgr(ZKStringToken const& name, float value) = 0;
    // Reads the data; sends nothing.
    virtual void loadDataFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> data) = 0;
};
