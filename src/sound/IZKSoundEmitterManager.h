#pragma once
#include "core/message/IZKUpdateable.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"

#include <map>

class IZKOneTimeSoundListener;
class IZKSoundEmitter;

// Owns the world's sound emitters, by name within named groups, and updates them once a frame. It
// also lends one-time emitters that come back when their one sound has finished.
class IZKSoundEmitterManager : public IZKUpdateable
{
public:
    using EmitterGroup = std::map<ZKStringToken, IZKSoundEmitter*>;
    using EmitterGroups = std::map<ZKIdentifier, EmitterGroup>;

    // Every emitter's update, then its obstruction and environment values to the sound manager.
    void update() override = 0;
    // Into the default group; the manager owns it from then on.
    virtual void addEmitter(IZKSoundEmitter* emitter) = 0;
    // The first emitter of the name, groups in identifier order, is deleted.
    virtual void removeEmitter(ZKStringToken const& name) = 0;
    virtual void removeEmitter(IZKSoundEmitter* emitter) = 0;
    // An emitter of the same name in the group is deleted and replaced.
    virtual void addEmitter(IZKSoundEmitter* emitter, ZKIdentifier const& group) = 0;
    // True when the group was new.
    virtual bool addEmitterGroup(ZKIdentifier const& group) = 0;
    virtual void removeEmitterGroup(ZKIdentifier const& group) = 0;
    // An emitter that comes back after one sound; null when none is free.
    virtual IZKSoundEmitter* getOneUseSoundEmitter() = 0;
    virtual void registerForOneUseSoundNotification(IZKOneTimeSoundListener* listener) = 0;
    virtual void unregisterForOneUseSoundNotification(IZKOneTimeSoundListener* listener) = 0;
    virtual void updateSoundObstructionAndOcclusion() = 0;
    virtual void setEmitterActive(ZKStringToken const& name, bool active) = 0;
    virtual void setEmitterGroupActive(ZKIdentifier const& group, bool active) = 0;
    virtual IZKSoundEmitter* getEmitter(ZKStringToken const& name) = 0;
    virtual EmitterGroups const& getEmitters() const = 0;
    virtual EmitterGroup const* getEmitterGroupConst(ZKIdentifier const& group) const = 0;
    virtual bool isEmitterInGroup(ZKStringToken const& name, ZKIdentifier const& group) const = 0;
};
