/*
 * Changes the look of one target animal, in its property map and in what its renderer shows.
 * setTargetAnimal chooses the entity and fetches the texture generators and morph description that
 * later calls depend on. The update methods alter only the data; applyMorphChangesNow and
 * generateTexture then turn that data into morphs and textures. In small-texture mode generation
 * writes to this object's own texture set instead of the cached one, and the layer texture names
 * carry a suffix.
 */
#include "game/animal/QXAnimalVisualModifier.h"

#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "entity/IZKEntity.h"
#include "entity/render/IZKEntityRenderer.h"
#include "entity/render/IZKViewRenderer.h"
#include "game/animal/QXAnimalVisualDataParser.h"
#include "game/animal/QXEntityInstanceGraphicsCache.h"
#include "game/animal/QXEntityInstanceTextureSwap.h"
#include "game/animal/QXEntityInstanceTexturesInfo.h"
#include "game/animal/QXTextureInstanceUpdater.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKPropertyType.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "render/IZKRModel.h"
#include "render/material/ZKRTextureGeneratorsSet.h"
#include "render/model/IZKRModelOp.h"
#include "render/model/IZKRMorphDescLoader.h"
#include "render/model/ZKRModelOpMeshVisibility.h"
#include "render/model/ZKRMorphDesc.h"
#include "render/model/ZKRPropKeys.h"

#include <string>

namespace
{
// Runs a material operation over a renderer's model.
class QXRunMaterialOp final : public IZKRModelOp
{
public:
    explicit QXRunMaterialOp(IZKRMaterialOp& op) : mOp(op) {}
    // The material operation works on the model in place, so the same pointer goes back to the
    // renderer, null included.
    ZKURefCountedPtr<IZKRModel> operate(ZKURefCountedPtr<IZKRModel> model) override
    {
        if (model)
        {
            model->runMaterialOp(mOp);
        }
        return model;
    }

private:
    // Held by reference, so the operation must outlive this wrapper.
    IZKRMaterialOp& mOp;
};

constexpr char16_t kSmallSuffix[] = u"_256";
// Must equal the number of characters in kSmallSuffix, because the suffix is removed by length.
constexpr unsigned long kSmallSuffixLength = 4;
} // namespace

QXAnimalVisualModifier::QXAnimalVisualModifier(QXEntityInstanceGraphicsCache& cache, IZKRMorphDescLoader const& morphs,
                                               IZKViewRenderer& views, IZKUResourceManager const& resources,
                                               IRALDevice& device, IZKErrorHandler& errors)
    : mCache(cache), mMorphs(morphs), mViews(views), mGeneratorFactory(resources, device), mDevice(device),
      mErrors(errors), mSmallTextureInfo(std::make_unique<QXEntityInstanceTexturesInfo>())
{
}

QXAnimalVisualModifier::~QXAnimalVisualModifier() = default;

void QXAnimalVisualModifier::setTargetAnimal(IZKEntity* entity)
{
    mpTarget = entity;
    // The old generators were built from the previous animal's descriptions. An entity without
    // descriptions leaves this empty, and generateTexture then does nothing.
    mGenerators.reset();
    if (entity == nullptr)
    {
        mpMorphDesc = nullptr;
        mSmallTextureInfo = std::make_unique<QXEntityInstanceTexturesInfo>();
        // Set directly because mpTarget is already null here, and useSmallTextures returns early
        // without a target.
        mSmallTextures = false;
        return;
    }
    if (ZKURefCountedPtr<IZKPropertyVector> const descriptions = QXAnimalVisualDataParser::getTextureGenDescs(*entity))
    {
        mGenerators.reset(mGeneratorFactory.create(*descriptions));
    }
    // The cache is keyed by the entity's GUID, with 0 standing for an entity that has none.
    mpMorphDesc = mCache.getMorphDesc(entity->getUnsignedInt(kGUIDToken, 0u));
}

void QXAnimalVisualModifier::setAnimalScale(float scale)
{
    if (mpTarget != nullptr)
    {
        mpTarget->setProperty(kEntityScaleToken, scale, kAllocBucketValues);
    }
}

// A source without a scale leaves the target's scale alone instead of resetting it.
void QXAnimalVisualModifier::matchAnimalScale(IZKPropertyMap const& source)
{
    if (float const* const scale = source.getPropertyPointerConst<float>(kEntityScaleToken))
    {
        setAnimalScale(*scale);
    }
}

// Changes only the stored weight, so several morphs can be set before a single
// applyMorphChangesNow. A morph that is not in the animal's list is ignored, not added.
void QXAnimalVisualModifier::updateAnimalMorphData(ZKStringToken const& morph, float weight)
{
    if (mpTarget == nullptr || morph.empty())
    {
        return;
    }
    if (ZKURefCountedPtr<IZKPropertyMap> const entry = QXAnimalVisualDataParser::getMorphDataEntry(*mpTarget, morph))
    {
        entry->setProperty(kMorphWeightToken, weight, kAllocBucketValues);
    }
}

void QXAnimalVisualModifier::applyMorphChangesNow()
{
    if (mpTarget != nullptr && mpMorphDesc != nullptr)
    {
        mMorphs.load(*mpTarget, *mpMorphDesc);
    }
}

// Only the active flag is written; the weight is ignored. The picture changes at the next
// generateTexture.
void QXAnimalVisualModifier::updateAnimalTextureData(ZKStringToken const& texture, ZKStringToken const& mask,
                                                     float /*weight*/, bool active)
{
    if (mpTarget == nullptr)
    {
        return;
    }
    if (ZKURefCountedPtr<IZKPropertyMap> const operation =
            QXAnimalVisualDataParser::getTextureMaskData(*mpTarget, texture, mask))
    {
        operation->setProperty(kActiveToken, active, kAllocBucketValues);
    }
}

void QXAnimalVisualModifier::generateTexture()
{
    if (mDeviceLost || mpTarget == nullptr || !mGenerators)
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyVector> const descriptions = QXAnimalVisualDataParser::getTextureGenDescs(*mpTarget);
    QXEntityInstanceTexturesInfo* const textures = getTextureInfo();
    if (!descriptions || textures == nullptr)
    {
        return;
    }
    // The generators were created when the target was set, so they must take in the current
    // descriptions before the update or later edits would not show.
    mGeneratorFactory.reload(*mGenerators, *descriptions);
    QXTextureInstanceUpdater(mErrors).update(*textures, mDevice, false, *mGenerators);
    // The small textures belong to this object, so the model has to be pointed at them once they
    // have been generated.
    if (mSmallTextures)
    {
        updateTexturesToInfo(*mSmallTextureInfo);
    }
}

// Keeps the animal's list of attachment names and leaves the rendered meshes to
// updateAttachmentVisibility. Switching on a name already listed, or switching off one that is
// not, changes nothing.
void QXAnimalVisualModifier::setAttachmentState(ZKStringToken const& attachment, bool on)
{
    ZKURefCountedPtr<IZKPropertyVector> const list =
        mpTarget != nullptr ? QXAnimalVisualDataParser::getAttachmentData(*mpTarget) : nullptr;
    if (!list)
    {
        return;
    }
    for (unsigned long i = 0; i < list->size(); ++i)
    {
        ZKPropertyValue const* const element = (*list)[i];
        ZKStringToken const* const name = element != nullptr ? element->tryGet<ZKStringToken>() : nullptr;
        if (name != nullptr && *name == attachment)
        {
            if (!on)
            {
                list->removeProperty(i);
            }
            // Leaving at once matters after a removal, since the loop would otherwise go on over a
            // list that has just changed.
            return;
        }
    }
    // Reached only when the name was not found, so this never adds a duplicate.
    if (on)
    {
        list->addProperty(kPropertyType_stringtoken, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                         kAllocBucketAttachmentNames, attachment));
    }
}

// Acts on the rendered model only; the attachment list in the animal's data is not touched.
// Nothing happens while the entity has no renderer.
void QXAnimalVisualModifier::updateAttachmentVisibility(ZKStringToken const& attachment, bool visible)
{
    IZKEntityRenderer* const renderer = mpTarget != nullptr ? mViews.getRendererForEntity(*mpTarget) : nullptr;
    if (renderer != nullptr)
    {
        ZKRModelOpMeshVisibility visibility(attachment, visible);
        renderer->runModelOp(visibility);
    }
}

void QXAnimalVisualModifier::useSmallTextures(bool on)
{
    // Renaming is not repeatable, so a call that changes nothing must stop here; switching on
    // twice would otherwise append the suffix twice.
    if (on == mSmallTextures || mpTarget == nullptr)
    {
        return;
    }
    mSmallTextures = on;
    // Switching off puts the cached full-size textures back on the model at once. Switching on
    // leaves the model as it is until generateTexture has filled the small set.
    if (!on)
    {
        if (QXEntityInstanceTexturesInfo const* const full = mCache.getTexture(mpTarget->getUnsignedInt(kGUIDToken, 0u)))
        {
            updateTexturesToInfo(*full);
        }
    }
    renameLayerTextures(on);
}

// Chooses where generateTexture writes: this object's small set, or the cached textures of the
// target's GUID. Null when full-size textures are wanted and there is no target.
QXEntityInstanceTexturesInfo* QXAnimalVisualModifier::getTextureInfo()
{
    if (mSmallTextures)
    {
        return mSmallTextureInfo.get();
    }
    return mpTarget != nullptr ? mCache.getTexture(mpTarget->getUnsignedInt(kGUIDToken, 0u), false) : nullptr;
}

// Needs a target, which both callers have checked before they get here.
void QXAnimalVisualModifier::updateTexturesToInfo(QXEntityInstanceTexturesInfo const& textures)
{
    IZKEntityRenderer* const renderer = mViews.getRendererForEntity(*mpTarget);
    if (renderer == nullptr)
    {
        return;
    }
    QXEntityInstanceTextureSwap swap(textures);
    // The wrapper refers to swap, so both stay local to this call and swap is declared first.
    QXRunMaterialOp run(swap);
    renderer->runModelOp(run);
}

// Must run exactly once for each real change of mode, which useSmallTextures ensures. A layer
// named "fur" becomes "fur_256" on the way in and "fur" again on the way out.
void QXAnimalVisualModifier::renameLayerTextures(bool small)
{
    ZKURefCountedPtr<IZKPropertyVector> const descriptions = QXAnimalVisualDataParser::getTextureGenDescs(*mpTarget);
    for (unsigned long d = 0; descriptions && d < descriptions->size(); ++d)
    {
        ZKPropertyValue const* const element = (*descriptions)[d];
        auto const* const description = element != nullptr ? element->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        ZKURefCountedPtr<IZKPropertyVector> const operations =
            description != nullptr && *description ? (*description)->getPropertyVector(kTextureGenOpsToken, nullptr)
                                                   : nullptr;
        for (unsigned long o = 0; operations && o < operations->size(); ++o)
        {
            ZKPropertyValue const* const entry = (*operations)[o];
            auto const* const operation = entry != nullptr ? entry->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
            auto const* const layer = operation != nullptr && *operation
                                          ? (*operation)->getPropertyPointerConst<ZKUnicodeStringToken>(kLayerBlenderTextureToken)
                                          : nullptr;
            // Operations that name no layer texture have nothing to rename.
            if (layer == nullptr)
            {
                continue;
            }
            std::u16string name(layer->getStr().c_str());
            if (small)
            {
                name += kSmallSuffix;
            }
            else
            {
                // Relies on the suffix having been added earlier: "fur_256" has 7 characters and
                // is cut to 3. The comparison keeps the unsigned subtraction from wrapping, so a
                // name of four characters or fewer becomes empty.
                name.resize(name.size() > kSmallSuffixLength ? name.size() - kSmallSuffixLength : 0);
            }
            (*operation)->setProperty(kLayerBlenderTextureToken, ZKUnicodeStringToken(name.c_str()), kAllocBucketValues);
        }
    }
}
