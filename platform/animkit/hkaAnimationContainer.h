#pragma once
#include "hkbase/hkBaseTypes.h"

struct hkaBoneAttachment;
struct hkaMeshBinding;
struct hkaSkeleton;

// A file's skeletons, bone attachments and skins. Animations and their bindings come later.
struct hkaAnimationContainer
{
    hkaSkeleton** m_skeletons = nullptr;
    hkInt32 m_numSkeletons = 0;
    hkaBoneAttachment** m_attachments = nullptr;
    hkInt32 m_numAttachments = 0;
    hkaMeshBinding** m_skins = nullptr;
    hkInt32 m_numSkins = 0;
};
