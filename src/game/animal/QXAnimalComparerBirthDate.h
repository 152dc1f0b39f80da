#pragma once
#include "logic/IZKComparer.h"

class IZKPropertyMap;

// Oldest first: GUIDs are handed out in increasing order, so a lower "GUID" (0 when absent) is older.
class QXAnimalComparerBirthDate final : public IZKComparer<IZKPropertyMap>
{
public:
    bool compare(IZKPropertyMap const& a, IZKPropertyMap const& b) const override;
};
