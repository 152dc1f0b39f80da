/*
 * Groups five arrays of pointers with their element counts; it starts empty, has no destructor to
 * free what it points to, and needs just forward declarations of the element types.
 */
#pragma once
#include "hkbase/hkBaseTypes.h"

struct hkaAnimation;
struct hkaAnimationBinding;
struct hkaBoneAttachment;
struct hkaMeshBinding;
struct hkaSkeleton;

// A file's skeletons, clips and their bindings, bone attachments and skins.
struct hkaAnimationContainer
{
    hkaSkeleton** m_skeletons = nullptr;
    hkInt32 m_numSkeletons = 0;
    hkaAnimation** m_animations = nullptr;
    hkInt32 m_numAnimations = 0;
    hkaAnimationBinding** m_bindings = nullptr;
    hkInt32 m_numBindings = 0;
    hkaBoneAttachment** m_attachments = nullptr;
    hkInt32 m_numAttachments = 0;
    hkaMeshBinding** m_skins = nullptr;
    hkInt32 m_numSkins = 0;
};
