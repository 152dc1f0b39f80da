#pragma once
#include "hkbase/hkBaseTypes.h"
#include "hkbase/hkVector4.h"
#include "physkit/hkReferencedObject.h"

#include <string>
#include <vector>

// What a character's graphs know of its body: its up axis in model space, its rig's name and the
// animation bones of its wrists.
class hkbCharacterData : public hkReferencedObject
{
public:
    hkVector4 m_modelUpMS{0.0f, 1.0f, 0.0f, 0.0f};
    std::string m_rigName;
    std::vector<hkInt16> m_wristIndex;
};
