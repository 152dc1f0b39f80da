#pragma once
#include "hkbase/hkBaseTypes.h"

// A file's top-level named objects.
struct hkRootLevelContainer
{
    struct NamedVariant
    {
        char const* m_name = nullptr;
        hkVariant m_variant;
    };

    NamedVariant* m_namedVariants = nullptr;
    hkInt32 m_numNamedVariants = 0;

    // The first object whose class is named typeName (exact) after prevObject (from the start
    // when null); null when there is none.
    void* findObjectByType(char const* typeName, void const* prevObject = nullptr) const;
};
