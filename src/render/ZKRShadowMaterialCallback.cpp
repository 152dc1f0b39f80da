/*
 * Feeds the shadow matrices, texel size and textures to a material as a mesh is drawn. init
 * registers the parameter names and hooks the object into the global per-mesh callbacks; from then
 * on onApply reads the manager's camera and map and writes through small helpers that skip
 * inactive slots. The manager pointer is borrowed, so it must stay valid until shutdown unhooks
 * the object.
 */
#include "render/ZKRShadowMaterialCallback.h"

#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "render/ZKRShadowCamera.h"
#include "render/ZKRShadowMap.h"
#include "render/ZKRShadowMapMgr.h"
#include "render/material/IZKRMaterial.h"

namespace
{
// Indices into context.parameters, in the order init adds the names; reordering one without the
// other would send values to the wrong parameter. PCFTransform1 to 3 follow at kPCFTransform0 + 1
// to + 3.
enum Param : unsigned int
{
    kWorldToShadowMapUV,
    kWorldToShadowCamProj,
    kTexelSize,
    kPCFTransform0,
};
enum Texture : unsigned int
{
    kDepthMap,
    kRampMap,
};
constexpr unsigned int kTaps = 4;

// Writes data to the parameter when it takes effect and fits in bytes; a larger parameter would
// read past data.
void setParam(ZKRMaterialCB::Context& context, unsigned int index, void const* data, unsigned int bytes)
{
    ZKRMaterialCB::Parameter const& parameter = context.parameters[index];
    if (parameter.active && parameter.size <= bytes)
    {
        context.material.setCallbackDataParam(parameter, data);
    }
}

void setMatrix(ZKRMaterialCB::Context& context, unsigned int index, ZKUTransform const& matrix)
{
    float rows[16];
    matrix.get(rows);
    setParam(context, index, rows, sizeof rows);
}

void setTexture(ZKRMaterialCB::Context& context, unsigned int index, IZKRTexture const* texture)
{
    ZKRMaterialCB::Texture const& slot = context.textures[index];
    if (slot.active && texture != nullptr)
    {
        context.material.setTextureParam(slot.slot, texture);
    }
}
} // namespace

ZKRShadowMaterialCallback::ZKRShadowMaterialCallback(ZKUUniqueID& ids, ZKRGlobalCallbackManager& callbacks)
    : CallbackObject(ids), mCallbacks(callbacks)
{
}

ZKRShadowMaterialCallback::~ZKRShadowMaterialCallback()
{
    shutdown();
}

void ZKRShadowMaterialCallback::init(ZKRShadowMapMgr& manager)
{
    mpManager = &manager;
    // Names are added once, so an init after shutdown keeps the indices and adds no duplicates.
    if (getParamSemantics().empty())
    {
        for (char const* name : {"WorldToShadowMapUV", "WorldToShadowCamProj", "ShadowDepthMapTexelSize",
                                 "PCFTransform0", "PCFTransform1", "PCFTransform2", "PCFTransform3"})
        {
            addParamSemantic(name);
        }
        addTextureSemantic("ShadowDepthMap");
        addTextureSemantic("ShadowRampMap");
    }
    mCallbacks.addGlobalPerMeshCallback(this);
}

// Unhooks first, then drops the manager; the destructor runs this again after an explicit call.
void ZKRShadowMaterialCallback::shutdown()
{
    mCallbacks.removeGlobalPerMeshCallback(this);
    mpManager = nullptr;
}

ZKUTransform ZKRShadowMaterialCallback::depthTransform(float nearClip, float farClip)
{
    // Visible light-camera depth runs along negative z, hence the minus signs. With clips 1 and
    // 101, scale and offset are both -0.01, so z = -51 gives d = 0.5 and 256 d = 128. The clips
    // must differ.
    float const scale = -1.0f / (farClip - nearClip);
    float const offset = -nearClip / (farClip - nearClip);
    return ZKUTransform(ZKUMatrix(0.0f, 0.0f, scale, offset, 0.0f, 0.0f, 256.0f * scale, 256.0f * offset,
                                  0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f));
}

ZKUTransform ZKRShadowMaterialCallback::pcfTransform(unsigned int tap, float texelSize)
{
    // For a 1024 map e is about 0.00073 and tap 0 moves by (+e, -e); the four taps are the corners
    // of a square 1.5 texels wide.
    float const e = 0.75f * texelSize;
    float const signs[kTaps][2] = {{1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}};
    ZKUTransform out;
    out.setTranslation(ZKUVector3(signs[tap % kTaps][0] * e, signs[tap % kTaps][1] * e, 0.0f));
    return out;
}

void ZKRShadowMaterialCallback::onApply(ZKRMaterialCB::Context& context)
{
    ZKRShadowCamera const* const camera = mpManager != nullptr ? mpManager->getShadowCamera() : nullptr;
    ZKRShadowMap const* const map = mpManager != nullptr ? mpManager->getShadowMap() : nullptr;
    // A missing manager leaves camera null, so mpManager is valid past this test. The sizes ask
    // for 7 parameters and 2 textures, as the helpers index without checking.
    if (camera == nullptr || map == nullptr || context.parameters.size() < kPCFTransform0 + kTaps ||
        context.textures.size() <= kRampMap)
    {
        return;
    }
    // Without a transform, mesh points count as world points.
    ZKUTransform const& world = context.transform != nullptr ? *context.transform : ZKUTransform::identity();
    setMatrix(context, kWorldToShadowMapUV, world * camera->getWorldToTexture());
    setMatrix(context, kWorldToShadowCamProj,
              world * camera->getLightView() * depthTransform(camera->getNearClip(), camera->getFarClip()));
    float const texelSize = 1.0f / static_cast<float>(map->getResolution());
    setParam(context, kTexelSize, &texelSize, sizeof texelSize);
    for (unsigned int tap = 0; tap < kTaps; ++tap)
    {
        setMatrix(context, kPCFTransform0 + tap, pcfTransform(tap, texelSize));
    }
    setTexture(context, kDepthMap, map);
    setTexture(context, kRampMap, mpManager->getShadowRampMap());
}
