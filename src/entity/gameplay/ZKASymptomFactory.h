#pragma once
#include "entity/gameplay/ZKASymptom.h"

#include <vector>

class IZKPropertyVector;

// Builds an animal's possible symptoms from its "TouchTargets" list.
class ZKASymptomFactory
{
public:
    using SymptomVector = std::vector<ZKASymptom const*>;

    ZKASymptom* createSymptom(IZKPropertyMap const& description) const;
    // One symptom per map of the list; empty for a null list.
    SymptomVector* createSymptomVector(IZKPropertyVector const* list) const;
    void destroySymptomVector(SymptomVector* symptoms) const;
};
