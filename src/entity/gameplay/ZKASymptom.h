#pragma once
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"

class IZKEntity;
class IZKPropertyMap;
class ZKRCamera;
class ZKUVector3;

// A spot of an animal's body (a bone) where it shows an illness. A major symptom is treated in
// the "Healing" magic moment. An empty name marks the absence of a symptom.
class ZKASymptom
{
public:
    // What getDistance answers when it cannot measure.
    static constexpr float kNoDistance = 99.0f;
    // A point whose x is this stands for no point.
    static constexpr float kNoPointX = -1000.0f;

    ZKASymptom() = default;
    explicit ZKASymptom(IZKPropertyMap const& description);

    // The radius scaled by the animal's "EntityScale".
    float getRadius(IZKEntity const& animal) const;
    // From the point to the edge of the symptom's sphere around its bone, not below 0.
    float getDistance(IZKEntity const& animal, ZKUVector3 const& point) const;
    // Where the point lies from the bone on screen, as a fraction of a full turn (0..1); 0 without bone.
    float getScreenArrowDirection(ZKRCamera const& camera, IZKEntity const& animal,
                                  ZKUVector3 const& point) const;

    ZKStringToken name;
    ZKUnicodeString guiFileName;
    ZKStringToken soundName;
    float radius = 0.5f;
    ZKStringToken boneName;
    unsigned int weight = 1000;
    bool requiresMagicMoment = false;
};

// Returned instead of null, never active.
extern ZKASymptom const kNullSymptom;
