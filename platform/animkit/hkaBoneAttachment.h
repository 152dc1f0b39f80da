#pragma once
#include "animkit/hkMatrix4.h"
#include "hkbase/hkBaseTypes.h"

// An object (a mesh, a camera, ...) carried by one bone, placed by the bone-from-attachment
// matrix.
struct hkaBoneAttachment
{
    hkMatrix4 m_boneFromAttachment;
    hkVariant m_attachment;
    char const* m_name = nullptr;
    hkInt16 m_boneIndex = -1;
};
