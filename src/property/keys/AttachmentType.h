/*
 * Defines the attachment types and declares their enumeration traits.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// What an entity attachment attaches. There is no value 2.
enum AttachmentType : int
{
    kAttachmentTypeNone = 0,
    kAttachmentTypeEntity = 1,
    // The explicit 3 keeps the gap; without it this enumerator would become 2.
    kAttachmentTypeParticleSystem = 3,
    kAttachmentTypeSoundEmitter = 4,
    kAttachmentTypeExistenceStateChangeResponse = 5,
};

// Declared here so that users of the header do not instantiate the general template instead.
template <>
ZKUPropertyTraits<AttachmentType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<AttachmentType>::getEnumDesc();
