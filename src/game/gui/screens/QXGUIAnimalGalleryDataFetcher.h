#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "game/gui/screens/IQXGUIAnimalGalleryDataFetcher.h"

#include <utility>
#include <vector>

class IZKInstanceDataManager;
class IZKPropertyVector;
class IZKUResourceManager;
class QXAnimalGalleryFilterFactory;

// Gathers the animals stored in the player's places (the gallery repository among them, never the
// viewing pen or the achievement browser), narrowed to an exhibit's families or to one family, and
// merges them into one list that a gallery filter thins and sorts. Keeps nothing between calls.
class QXGUIAnimalGalleryDataFetcher final : public IQXGUIAnimalGalleryDataFetcher
{
public:
    // Each place's animals with the place's setting instance ID, in the instance data's order.
    using GalleryList = std::vector<std::pair<ZKURefCountedPtr<IZKPropertyVector>, ZKStringToken>>;

    QXGUIAnimalGalleryDataFetcher(IZKInstanceDataManager& instances, QXAnimalGalleryFilterFactory& filters,
                                  IZKUResourceManager& resources);

    // With an exhibit description its "FamiliesForExhibit" (absent or empty: every family) and its
    // nursery flag decide, else the family (empty: every family). Appends to out.
    void getFilteredGalleryList(ZKStringToken const& family, ZKURefCountedConstPtr<IZKPropertyMap> exhibit,
                                GalleryList& out) const;
    // Appends every listed animal to out, then lets the filter work on all of out; out is emptied
    // for a type that is no filter.
    void makeSingleGalleryListAndApplyPlayerFilter(GalleryList const& lists, eAnimalGalleryFilterTypes const& type,
                                                   Animals& out) const;
    // The animals among entities: maps with "AnimalFamily", not "AlwaysActive" false, of the families
    // (none or empty: any), babies only when asked.
    static ZKURefCountedPtr<IZKPropertyVector> filterAnimalList(ZKURefCountedConstPtr<IZKPropertyVector> entities,
                                                                ZKURefCountedConstPtr<IZKPropertyVector> families,
                                                                bool babiesOnly);
    // "IsBabyAnimal" true, or the personality every baby is given.
    static bool isBaby(IZKPropertyMap const& animal);

    // The options of an exhibit's slots: the lists for its setting description, merged and filtered;
    // out is replaced.
    void getFilteredGalleryList(ZKStringToken const& exhibit, ZKStringToken const& family,
                                eAnimalGalleryFilterTypes filter, Animals& out) override;

private:
    IZKInstanceDataManager& mInstances;
    QXAnimalGalleryFilterFactory& mFilters;
    IZKUResourceManager& mResources;
};
