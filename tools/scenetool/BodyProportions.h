#pragma once
// The proportions that make an animal's model of its own from a shared four-legged template: the
// template's skeleton, skin weights and texture regions stay as they are, so the families of one
// build share their behaviour graph, rig and ragdoll; each box of the skinned mesh is resized by
// the part of the body its first bone belongs to.
#include <string>

class ZKUXMLNode;

class BodyProportions
{
public:
    // From an <animalbody> element's "body" (width height length), "neck" (length), "head" (size),
    // "tail" (length) and "legs" (thickness length); each factor 1 where it is not given. False, with
    // the reason, when a factor is not a positive number.
    bool read(ZKUXMLNode const& element, std::string& problem);
    // The box's size, resized by the body part of the box's first bone.
    void resize(std::string const& firstBone, float (&size)[3]) const;

private:
    float mBody[3] = {1, 1, 1};
    float mNeck = 1;
    float mHead = 1;
    float mTail = 1;
    float mLegs[2] = {1, 1};
};
