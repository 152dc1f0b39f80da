#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "game/animal/QXPartSelectionMorphDescLoader.h"
#include "game/animal/QXPartSelectionTextureGenDescUpdater.h"
#include "game/animal/QXTextureInstanceUpdater.h"
#include "game/app/render/QXAttachmentsInstancePreparer.h"
#include "game/app/render/QXModelInstancePreparer.h"
#include "game/app/render/QXTextureInstancePreparer.h"
#include "game/setting/IQXSettingEntityPreparer.h"
#include "resource/ZKAPrecacheMessager.h"

#include <vector>

class IQXFamilyDataSource;
class ISALReportWriter;
class QXEntityInstanceGraphicsCache;

// Builds the per-instance graphics of a setting's animals before their entities are made: has the
// packfiles the instances (or their families) name loaded, waits for the last of them, asks the
// completer for the final instance list, generates each instance's textures and then its model
// into the graphics cache, unloads the packfiles again and calls back. One preparation at a time.
class QXEntityInstancePreparer : public ZKUListener, public IQXSettingEntityPreparer
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;

    // All outlive the preparer.
    QXEntityInstancePreparer(IZKUMessageHandler& handler, IZKUResourceManager const& resources,
                             IRALDevice& device, QXEntityInstanceGraphicsCache& cache,
                             IZKGBoundingVolumesLoader const& bounds,
                             IZKMeshTransformModifierFactory& modifiers, IQXFamilyDataSource const& families,
                             IZKErrorHandler& errors, ISALReportWriter& report);
    ~QXEntityInstancePreparer() override;

    // Refused, with a report, while a preparation waits for its packfiles.
    void prepareEntities(IZKCallback& callback, ZKURefCountedPtr<IZKPropertyVector> entities,
                         IQXEntityInstanceDataLoadCompleter& completer) override;
    // Textures, then the model, of one instance, at once; nothing for an instance without a GUID.
    void prepare(IZKPropertyMap const& instance) override;
    // Empties the graphics cache; a preparation under way is abandoned.
    void reset() override;
    // The packfiles' load message resumes a pending preparation; at any other time it is ignored.
    void processMessage(ZKUMessage const& message) override;

    bool isPreparing() const { return mpCallback != nullptr; }

private:
    using Packfiles = std::vector<ZKUnicodeStringToken, ZKAllocator<ZKUnicodeStringToken, kAllocBucket>>;

    void collectPreloadingPackfiles(IZKPropertyVector const& entities);
    void addPackfileListToPrecacheList(IZKPropertyVector const& list);
    void precachePackfiles();
    void handleLoad();
    void unloadPackfiles();
    void done();
    void writeSummary(unsigned long animals) const;

    QXEntityInstanceGraphicsCache& mCache;
    IQXFamilyDataSource const& mFamilies;
    IZKUResourceManager const& mResources;
    IZKErrorHandler& mErrors;
    ISALReportWriter& mReport;
    QXPartSelectionTextureGenDescUpdater mDescUpdater;
    QXTextureInstanceUpdater mTextureUpdater;
    QXPartSelectionMorphDescLoader mMorphDescLoader;
    QXAttachmentsInstancePreparer mAttachments;
    QXTextureInstancePreparer mTexturePreparer;
    QXModelInstancePreparer mModelPreparer;
    ZKAPrecacheMessager mPrecache;
    IZKCallback* mpCallback = nullptr;
    IQXEntityInstanceDataLoadCompleter* mpCompleter = nullptr;
    ZKURefCountedPtr<IZKPropertyVector> mPending;
    Packfiles mPackfiles;
    unsigned long mPackfilesRequested = 0;
};
