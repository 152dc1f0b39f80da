#pragma once
#include "hkbase/hkVector4.h"
#include "physkit/hkReferencedObject.h"

#include <string>
#include <vector>

// A behaviour project: the world's up axis and the files of its characters and behaviours.
class hkbProjectData : public hkReferencedObject
{
public:
    hkVector4 m_worldUpWS{0.0f, 1.0f, 0.0f, 0.0f};
    std::vector<std::string> m_characterFilenames;
    std::vector<std::string> m_behaviorFilenames;
};
