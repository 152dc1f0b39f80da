#pragma once
#include "property/keys/ZKPropertyKeyToTypeMap.h"

class IQXFullyLoadStarAnimalFactory;
class ISALReportWriter;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKUResourceManager;
class QXInstanceDataManager;
class ZKStringToken;

// The ready-made star animals every new game places in the gallery repository: the catalog load,
// the strip before each save (a save keeps only a short list of their keys) and the restore of
// their full data when a setting that shows them loads.
class QXStarAnimalInstanceDataManager
{
public:
    static constexpr char16_t kCatalogName[] = u"Config/Game/StarAnimalCatalog.xml";

    QXStarAnimalInstanceDataManager(IZKUResourceManager& resources, ZKPropertyKeyToTypeMap const& keyTypes,
                                    IQXFullyLoadStarAnimalFactory& fullLoads, IZKErrorHandler& errors,
                                    ISALReportWriter& report);

    // A copy of every catalog entry joins the gallery, and one line names their families; a
    // catalog that does not load adds none, with a report.
    void loadDefaultStarAnimals(ZKStringToken const& galleryID, QXInstanceDataManager& instances);
    // By the setting map's flags, the first that applies: the setting's own instance, every
    // instance with a family filter, or every instance but the gallery repository.
    void addNonSavedInstancesData(IZKPropertyMap const& settingMap, QXInstanceDataManager& instances);
    void prepareStarAnimalsForSave(QXInstanceDataManager& instances);

private:
    IZKUResourceManager& mResources;
    ZKPropertyKeyToTypeMap const& mKeyTypes;
    IQXFullyLoadStarAnimalFactory& mFullLoads;
    IZKErrorHandler& mErrors;
    ISALReportWriter& mReport;
};
