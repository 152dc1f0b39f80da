/*
 * Finds the node that carries an object and unpacks the low four bits of one of its int attributes
 * into a list.
 */
#include "render/scene/ZKGHKXFlagFieldAttributeLoader.h"

#include "render/scene/ZKHavokHKXNodeUtil.h"

void ZKGHKXFlagFieldAttributeLoader::loadFieldFromAttribute(hkxNode* root, void* object,
                                                            char const* attributeName, Field& out) const
{
    int flags = 0;
    if (!ZKHavokHKXNodeUtil::getAttributeValue(ZKHavokHKXNodeUtil::getNodeForObject(root, object),
                                               attributeName, flags))
        return;
    for (int bit = 0; bit < 4; ++bit)
    {
        // A value of 10 (binary 1010) appends 1 and 3; 16 appends nothing.
        if ((flags & (1 << bit)) != 0)
            out.push_back(bit);
    }
}
