/*
 * Gives the attachment types their text names and provides the one shared descriptor that holds
 * them.
 */
#include "property/keys/AttachmentType.h"

template <>
ZKUPropertyTraits<AttachmentType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    // "None" is added first, so a converter that falls back to the first entry gives 0.
    addEnumValue({kAttachmentTypeNone, "None"});
    addEnumValue({kAttachmentTypeEntity, "Entity"});
    addEnumValue({kAttachmentTypeParticleSystem, "ParticleSystem"});
    addEnumValue({kAttachmentTypeSoundEmitter, "SoundEmitter"});
    addEnumValue({kAttachmentTypeExistenceStateChangeResponse, "ExistenceStateChangeResponse"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<AttachmentType>::getEnumDesc()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static ZKUPropertyEnumDescTyped const sDesc("AttachmentType");
    return sDesc;
}
