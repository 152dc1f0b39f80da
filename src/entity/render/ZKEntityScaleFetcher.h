#pragma once

class IZKPropertyMap;

// The scale limits of animals from their properties: "AdultAnimalMinScale" and
// "AdultAnimalMaxScale", "BabyAnimalMinScale" and "BabyAnimalMaxScale" (each 1.0 when absent), the
// baby pair applying when "IsBabyAnimal" is true.
class ZKEntityScaleFetcher
{
public:
    // The pair of the entity's age.
    static void getEntityMinMaxScale(IZKPropertyMap const& entity, float& min, float& max);
    // The adult pair, whatever the age.
    static void getEntityFullMinMaxScale(IZKPropertyMap const& entity, float& min, float& max);
    static void getMinMaxAdultScale(IZKPropertyMap const& entity, float& min, float& max);
    static void getMinMaxBabyScale(IZKPropertyMap const& entity, float& min, float& max);
    // A scale within the adult range mapped to the same place in the baby range; any other scale
    // mapped from the baby range to the adult range. A target reached from an empty range is its
    // minimum.
    static float mapScaleToOppositeAge(IZKPropertyMap const& entity, float scale);
};
