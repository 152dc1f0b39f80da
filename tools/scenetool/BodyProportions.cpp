/*
 * Reads optional body scale factors from an XML element and applies them to mesh box sizes by the
 * name of a box's bone. read has to come before resize to have an effect, because the factors
 * start at 1 and resize only multiplies by them. Reading stops at the first bad attribute and
 * leaves the factors after it unchanged.
 */
#include "BodyProportions.h"

#include "core/string/ZKStringToken.h"
#include "core/xml/ZKUXMLNode.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace
{
bool factorsInto(ZKUXMLNode const& element, char const* name, float* out, std::size_t count, std::string& problem)
{
    std::vector<float> values;
    element.getAttrFloatSTLVector(ZKStringToken(name), values);
    if (values.empty())
        return true;
    // The count is tested first so that the indexing stays in range; first, last and, for three
    // numbers, middle then cover every position.
    bool const positive = values.size() == count && values[0] > 0 && values[count - 1] > 0 &&
                          (count < 3 || values[1] > 0);
    if (!positive)
    {
        problem = std::string("\"") + name + "\" needs " + std::to_string(count) + " positive numbers";
        return false;
    }
    std::copy(values.begin(), values.end(), out);
    return true;
}

bool startsWith(std::string const& text, char const* prefix)
{
    return text.rfind(prefix, 0) == 0;
}
} // namespace

bool BodyProportions::read(ZKUXMLNode const& element, std::string& problem)
{
    return factorsInto(element, "body", mBody, 3, problem) && factorsInto(element, "neck", &mNeck, 1, problem) &&
           factorsInto(element, "head", &mHead, 1, problem) && factorsInto(element, "tail", &mTail, 1, problem) &&
           factorsInto(element, "legs", mLegs, 2, problem);
}

// A bone name that matches no branch leaves the size as it came.
void BodyProportions::resize(std::string const& firstBone, float (&size)[3]) const
{
    if (firstBone == "Pelvis" || startsWith(firstBone, "Spine"))
    {
        for (int k = 0; k < 3; ++k)
            size[k] *= mBody[k];
    }
    else if (firstBone == "Neck")
        size[1] *= mNeck;
    else if (firstBone == "Head" || firstBone == "Jaw")
    {
        for (float& s : size)
            s *= mHead;
    }
    else if (startsWith(firstBone, "Tail"))
        size[2] *= mTail;
    else if (startsWith(firstBone, "Front") || startsWith(firstBone, "Back"))
    {
        // Legs of 0.5 and 2 turn a 1 × 1 × 1 box into 0.5 × 2 × 0.5.
        size[0] *= mLegs[0];
        size[1] *= mLegs[1];
        size[2] *= mLegs[0];
    }
}
