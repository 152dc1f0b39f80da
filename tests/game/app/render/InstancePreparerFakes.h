#pragma once
// Stand-ins for the animals subsystem's side of instance preparation: the attachments preparer, the
// part-selection morph loader, the description updater and the texture updater, plus a model that
// clones and morphs one mesh source.
#include "core/math/ZKURefCountedPtr.h"
#include "game/animal/IQXAttachmentsInstancePreparer.h"
#include "game/animal/IQXTextureGenDescUpdater.h"
#include "game/animal/IQXTextureInstanceUpdater.h"
#include "game/animal/QXEntityInstanceGraphicsCache.h"
#include "game/animal/QXEntityInstanceTexturesInfo.h"
#include "render/IZKRMeshSourceProcessor.h"
#include "render/IZKRModel.h"
#include "render/material/IZKRTextureGenerator.h"
#include "render/material/IZKRTextureGeneratorsSet.h"
#include "render/material/ZKRTexture.h"
#include "render/model/IZKRMorphDescLoader.h"
#include "render/model/PositionMeshSource.h"
#include "render/model/ZKRMorphDesc.h"

#include <string>
#include <vector>

// A model of one morphable mesh source; clones share nothing but the source's vertices.
class FakeModel : public IZKRModel
{
public:
    explicit FakeModel(char16_t const* name)
        : IZKRModel(ZKUResourceName(name)), source(new PositionMeshSource("Body", 0, {{0, 0, 0}, {1, 0, 0}}))
    {
    }
    ZKURefCountedPtr<IZKRModel> clone() const override
    {
        auto* const copy = new FakeModel(getResourceName().getStr().c_str());
        copy->clonedFrom = this;
        return copy;
    }
    void processMeshSources(IZKRMeshSourceProcessor const& processor) override
    {
        source = processor.process(source);
    }

    ZKURefCountedPtr<IZKRMeshSource> source;
    FakeModel const* clonedFrom = nullptr;
};

class FakeAttachments : public IQXAttachmentsInstancePreparer
{
public:
    ZKURefCountedPtr<IZKRModel> prepare(IZKPropertyMap const&) override
    {
        ++calls;
        return model;
    }
    ZKURefCountedPtr<IZKRModel> model;
    int calls = 0;
};

// Fills descriptions with one weighted target, or fails.
class FakePartSelectionLoader : public IZKRMorphDescLoader
{
public:
    bool load(IZKPropertyMap const&, IZKRMorphDesc& desc) const override
    {
        ++calls;
        desc.setWeightedMorphTarget(ZKStringToken("Wide"), 0.5f, ZKStringToken());
        return succeed;
    }
    bool succeed = true;
    mutable int calls = 0;
};

class FakeDescUpdater : public IQXTextureGenDescUpdater
{
public:
    void update(IZKPropertyVector& descriptions, ZKUResourceName const& layout, IZKPropertyVector const&,
                IZKPropertyMap const&) override
    {
        updated = &descriptions;
        layouts.push_back(layout);
    }
    IZKPropertyVector* updated = nullptr;
    std::vector<ZKUResourceName> layouts;
};

// Generates every texture of the set into the record, as the animals subsystem's updater does.
class FakeTextureUpdater : public IQXTextureInstanceUpdater
{
public:
    void update(QXEntityInstanceTexturesInfo& record, IRALDevice&, bool convert,
                IZKRTextureGeneratorsSet& set) override
    {
        converted = convert;
        for (unsigned long i = 0; i < set.getNumberTextures(); ++i)
        {
            ZKURefCountedPtr<ZKRTexture> texture;
            if (set.generateTexture(i, texture))
            {
                IZKRTextureGeneratorsSet::MaterialList const& materials = set.getDestinationMaterials(i);
                record.addTexture(texture, std::vector<ZKUResourceName>(materials.begin(), materials.end()));
                names.push_back(set.getTextureGenerator(i)->getName());
            }
        }
    }
    bool converted = false;
    std::vector<ZKStringToken> names;
};
