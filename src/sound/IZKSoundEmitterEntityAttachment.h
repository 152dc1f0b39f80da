#pragma once
#include "entity/attachment/IZKAttachment.h"

class IZKEntity;
class IZKSoundEmitter;

// A sound emitter that follows an entity (attachment type 4).
class IZKSoundEmitterEntityAttachment : public IZKAttachment
{
public:
    AttachmentSystemType getType() const override { return kSoundEmitter; }
    // The entity whose sounds the emitter plays.
    virtual IZKEntity const* getEntity() const = 0;
    // What it plays through; null when its data named no known emitter type.
    virtual IZKSoundEmitter* getEmitter() const = 0;
};
