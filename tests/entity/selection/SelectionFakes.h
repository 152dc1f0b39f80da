/*
 * Lets selection tests look afterwards at what was done to materials, models and passes. A
 * parameter value travels through a real ZKRMaterialParam and a translator into a byte block and
 * is read back the same way. A model adds entries to the list of slot 0 and shares its notes with
 * its copies, so a test holding the first model also sees what happened to copies made elsewhere.
 * Of the two fixtures, the first sets the message manager and then starts the renderer, and the
 * second adds resources, a view and the factory; teardown runs in the opposite order.
 */
#pragma once
// Stand-ins for the selection graphics' tests: materials whose parameters hold real bytes, a model
// of meshes with vertices that hands its geometry to the main slot, a camera that notes its
// near planes, a renderer started over the recording device, and a view renderer of one entity.
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUUniqueID.h"
#include "entity/EntityTestSupport.h"
#include "entity/render/IZKEntityRenderer.h"
#include "entity/render/IZKViewRenderer.h"
#include "entity/render/MeshModifierFakes.h"
#include "entity/render/ViewFakes.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"
#include "entity/selection/IZKEntitySelection.h"
#include "entity/selection/ZKEntitySelectionFactory.h"
#include "game/camera/IZKRCameraMgr.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "render/FakeRALDevice.h"
#include "render/IZKRModel.h"
#include "render/IZKRProcessList.h"
#include "render/IZKRVertexComponentIO.h"
#include "render/ZKRGeometryData.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/ZKRProcessMap.h"
#include "render/ZKRRenderer.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "render/material/FakeMaterial.h"
#include "render/material/IZKRMaterialOp.h"
#include "render/material/IZKRParamTranslator.h"
#include "render/material/ZKRMaterialModeManager.h"
#include "render/material/ZKRMaterialParam.h"
#include "render/material/ZKRMaterialParamDataBlock.h"
#include "render/model/ZKRModelMesh.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Reads and writes a parameter's bytes as they are.
class BytesTranslator : public IZKRParamTranslator
{
public:
    // The size is only what getSize() reports. The copying below goes by the sizes of the value
    // and the block, so a wrong size here would not show there.
    explicit BytesTranslator(unsigned int size) : mSize(size) {}
    void applyParam(RALEffectSemantic const&, ZKRMaterialParamConstValue const& value,
                    ZKRMaterialParamDataBlock const& block) const override
    {
        // The smaller size wins: a 4 byte value put into a 16 byte block changes the first 4 bytes
        // and leaves the other 12 as they were, and a longer value is cut.
        std::memcpy(block.data, value.data, std::min(value.size, block.size));
    }
    void getParamValue(RALEffectSemantic const&, ZKRMaterialParamValue& value,
                       ZKRMaterialParamDataBlock const& block) const override
    {
        // Reading is all or nothing. A buffer smaller than the block, say 4 bytes for a 16 byte
        // tint, gets no bytes and size 0; otherwise size becomes the number of bytes written,
        // which may be less than the buffer holds.
        if (value.size < block.size)
        {
            value.size = 0;
            return;
        }
        std::memcpy(value.data, block.data, block.size);
        value.size = block.size;
    }
    void linkToEffectParams(ZKREffect&) override {}
    bool isActive(RALEffectSemantic const&) const override { return true; }
    unsigned int getSize(RALEffectSemantic const&) const override { return mSize; }
    IZKRParamTranslator* clone() const override { return new BytesTranslator(mSize); }

private:
    unsigned int mSize;
};

// A material of named parameters over bytes of their own, each written and read as a material's
// parameter is; copies carry the values.
class TintMaterial : public FakeMaterial
{
public:
    // The fade's parameters: the tint and the four blend and test switches.
    static ZKURefCountedPtr<TintMaterial> faded(std::vector<float> const& tint = {0.8f, 0.6f, 0.4f, 1.0f})
    {
        // Parameters must be added before they are set, as the setters use the result of
        // getParam() unchecked. The tint is four floats, 16 bytes, and each switch one int, 4
        // bytes. New parameters start as zero bytes, so the three blend values stay 0 and only
        // alphaTestEnable becomes 1.
        ZKURefCountedPtr<TintMaterial> made(new TintMaterial());
        made->add("tintColor", 16);
        for (char const* name : {"alphaBlendEnable", "SrcBlend", "DestBlend", "alphaTestEnable"})
        {
            made->add(name, 4);
        }
        made->setFloats("tintColor", tint);
        made->setInt("alphaTestEnable", 1);
        return made;
    }

    // Names are not checked for duplicates: a second parameter of the same name would never be
    // found, as getParam() stops at the first.
    void add(char const* name, unsigned int size)
    {
        mParams.push_back(std::make_unique<Param>(RALEffectSemantic(name), size));
    }
    // Null for a name that was not added. The pointer stays good while more parameters are added,
    // since a growing vector moves the unique_ptrs and not the Params.
    IZKRMaterialParam* getParam(RALEffectSemantic const& semantic) const override
    {
        for (auto const& param : mParams)
        {
            if (param->param.getSemantic() == semantic)
            {
                return &param->param;
            }
        }
        return nullptr;
    }
    ZKURefCountedPtr<IZKRMaterial> clone() const override
    {
        // Counted on the material being copied, while the copy's own count starts at 0.
        ++clones;
        auto* copy = new TintMaterial();
        for (auto const& param : mParams)
        {
            // Each parameter is built anew with bytes, block and translator of its own and then
            // filled from the source, so a later write to one material does not reach the other.
            copy->mParams.push_back(std::make_unique<Param>(param->param.getSemantic(), param->block.size));
            std::copy(param->bytes.begin(), param->bytes.end(), copy->mParams.back()->bytes.begin());
        }
        // Names the direct source: a copy of a copy points to the copy it came from, not to the
        // first material. It holds no reference, so use it for comparing addresses.
        copy->copyOf = this;
        return ZKURefCountedPtr<IZKRMaterial>(copy);
    }

    std::vector<float> tint() const
    {
        // Prefilled with -1 so that a read that delivers nothing does not look like a plausible
        // colour. The material must have a tintColor parameter.
        std::vector<float> values(4, -1.0f);
        ZKRMaterialParamValue value{values.data(), 16};
        getParam(RALEffectSemantic("tintColor"))->getValue(value);
        return values;
    }
    int intOf(char const* name) const
    {
        // Comes back as -1 if the read writes nothing, which keeps a failed read apart from a
        // switch that is 0.
        int out = -1;
        ZKRMaterialParamValue value{&out, 4};
        getParam(RALEffectSemantic(name))->getValue(value);
        return out;
    }
    // The size is in bytes, four for each float, so four values fill the 16 bytes of a tint. The
    // name must have been added before.
    void setFloats(char const* name, std::vector<float> const& values)
    {
        getParam(RALEffectSemantic(name))
            ->setValue(
                ZKRMaterialParamConstValue{values.data(), static_cast<unsigned int>(values.size() * 4)});
    }
    void setInt(char const* name, int value)
    {
        getParam(RALEffectSemantic(name))->setValue(ZKRMaterialParamConstValue{&value, 4});
    }

    mutable int clones = 0;
    TintMaterial const* copyOf = nullptr;

private:
    // The order of the members matters, since they are initialised as declared: the block takes
    // the address of the bytes, and the parameter is built from the block and the translator. The
    // bytes must not be resized and a Param must not be copied, or a block would point to the
    // wrong storage; holding each by unique_ptr keeps it in place.
    struct Param
    {
        Param(RALEffectSemantic const& semantic, unsigned int size)
            : bytes(size, 0), block{bytes.data(), size}, translator(size), param(semantic, block, translator)
        {
        }
        std::vector<unsigned char> bytes;
        ZKRMaterialParamDataBlock block;
        BytesTranslator translator;
        ZKRMaterialParam param;
    };
    std::vector<std::unique_ptr<Param>> mParams;
};

// Geometry that is never really drawn: its materials have no effect.
class PlainGeometry : public ZKRGeometryData
{
public:
    void submit(IRALDevice&) const override {}
};

// A mesh of vertices whose positions and normals a test gives; it sits at the world transform
// moved by its own offset.
class VertexMesh : public ZKRModelMesh
{
public:
    struct Vertex
    {
        ZKUVector3 position;
        ZKUVector3 normal;
    };
    explicit VertexMesh(std::vector<Vertex> vertices = {}) : vertices(std::move(vertices)) {}

    void decideMeshTransform(ZKUTransform const& world, ZKRSkeleton const* skeleton,
                             ZKUTransform& out) const override
    {
        // Noted so that a test can check which skeleton was passed; the field is mutable because
        // this method is const.
        lastSkeleton = skeleton;
        // The transform in out is read as well as written. A world of (4, 0, 0), an out of (0, 1,
        // 0) and an offset of (0, 0, 2) give (4, 1, 2), and a second call with the same out would
        // add world and offset once more.
        out.setTranslation(world.getTranslation() + out.getTranslation() + offset);
    }
    void collectGeometry(int, ZKRProcessMap&, ZKUTransform const&, ZKRSkeleton const*) override {}
    // The copy takes the vertices only; its offset and lastSkeleton start afresh.
    ZKURefCountedPtr<ZKRModelMesh> clone() override { return new VertexMesh(vertices); }
    void processMeshSource(IZKRMeshSourceProcessor const&) override {}
    bool rayPick(ZKUTransform const&, ZKRSkeleton const*, ZKULineSegment const&,
                 ZKRCollisionResult*) const override
    {
        return false;
    }
    // The mesh reports no materials and ignores the calls that change them, because SelectionModel
    // keeps the materials itself.
    void getMaterials(Materials&) override {}
    void replaceMaterial(ZKURefCountedPtr<IZKRMaterial> const&,
                         ZKURefCountedPtr<IZKRMaterial> const&) override
    {
    }
    void assignMaterial(ZKURefCountedPtr<IZKRMaterial> const&) override {}
    void runMaterialOp(IZKRMaterialOp&) override {}
    void drawBounds(IZKRShapeDraw&, ZKUTransform const&, ZKRSkeleton const*) const override {}
    bool collectWorldSpaceBounds(ZKUTransform const&, IZKRMeshBounds&) const override { return false; }
    unsigned int getNumVertices() const override { return static_cast<unsigned int>(vertices.size()); }
    bool getVertexComponentAtIndex(unsigned int index, eZKRFastVertexElement const& type,
                                   IZKRVertexComponentIO& io) const override
    {
        // Refused before the buffer is locked, so a false from here leaves io untouched. Types
        // past VE_Normal are turned away; among the rest VE_Position gives the position and
        // anything else the normal.
        if (index >= vertices.size() || type > VE_Normal)
        {
            return false;
        }
        ZKUVector3 const& v = type == VE_Position ? vertices[index].position : vertices[index].normal;
        // Three floats of 4 bytes make the 12 bytes locked and unlocked. Going through an array
        // keeps the copy independent of how ZKUVector3 is laid out.
        float const values[3] = {v.x, v.y, v.z};
        std::memcpy(io.lockData(12), values, 12);
        return io.unlockData(12);
    }
    ZKStringToken getName() const override { return ZKStringToken("Mesh"); }
    IZKRMeshTransformModifier* getTransformModifier() override { return nullptr; }

    std::vector<Vertex> vertices;
    ZKUVector3 offset;
    mutable ZKRSkeleton const* lastSkeleton = nullptr;
};

// A model that hands one piece of geometry per material to the enabled main slot, runs material
// operations over its materials, and notes what it collects, with its copies.
class SelectionModel : public IZKRModel
{
public:
    SelectionModel() : IZKRModel(ZKUResourceName(u"models/selected")) {}

    bool canRender() const override { return renders; }
    void collectGeometry(int frameId, ZKRProcessMap& map, ZKUTransform const& world,
                         ZKRSkeleton const*) override
    {
        // Noted before the slot is looked at, so a collection counts even when the main slot is
        // off or has no list. The transform is copied, so it can be read after the caller's is
        // gone.
        frames->push_back(frameId);
        *lastWorld = world;
        if (!map[0].enabled || map[0].list == nullptr)
        {
            return;
        }
        ZKUVector3 const at = world.getTranslation();
        for (auto const& material : materials)
        {
            // The entry is given the addresses of the geometry, the material and the caller's
            // transform, so the model, its materials and world must last until the list has been
            // drawn. A model without materials adds nothing.
            map[0].list->Add(
                IZKRProcessList::ZKRProcessListEntry(&mGeometry, material.get(), &world, at, nullptr));
        }
    }
    ZKURefCountedPtr<IZKRModel> clone() const override
    {
        // Copies count on the same counter as the first model: two copies of it and one copy of a
        // copy leave its ownClones at 3.
        ++*clones;
        auto* copy = new SelectionModel();
        copy->renders = renders;
        // The vectors are copied but the objects in them are shared. Replacing a material in the
        // copy leaves the source as it was, while writing into a shared material shows in both.
        copy->materials = materials;
        copy->meshes = meshes;
        // Points to the first model's ownClones and not to the copy's, so that model must still
        // exist when a copy is cloned.
        copy->clones = clones;
        copy->frames = frames;
        copy->lastWorld = lastWorld;
        return ZKURefCountedPtr<IZKRModel>(copy);
    }
    ZKURefCountedPtr<ZKRModelMesh> getMesh(unsigned int index) const override
    {
        // An index past the end gives null.
        return index < meshes.size() ? meshes[index] : nullptr;
    }
    unsigned int getNumMeshes() const override { return static_cast<unsigned int>(meshes.size()); }
    void runMaterialOp(IZKRMaterialOp& op) override
    {
        for (auto& material : materials)
        {
            // Whatever the operation returns takes the material's place in this model only, which
            // is how a copy can come by materials of its own. An operation that changes nothing
            // has to return the material it was given.
            material = op.operate(material);
        }
    }

    bool renders = true;
    std::vector<ZKURefCountedPtr<IZKRMaterial>> materials;
    std::vector<ZKURefCountedPtr<ZKRModelMesh>> meshes;
    int ownClones = 0;
    int* clones = &ownClones;
    // Shared with the copies: the frames collected and the last transform.
    std::shared_ptr<std::vector<int>> frames = std::make_shared<std::vector<int>>();
    std::shared_ptr<ZKUTransform> lastWorld = std::make_shared<ZKUTransform>();

private:
    PlainGeometry mGeometry;
};

// Notes the near plane each time the projection is derived again.
class NearPlaneCamera : public ZKRPerspectiveCamera
{
public:
    void syncProj() override
    {
        // Noted before the base class works, so the entry is the near plane this derivation starts
        // from. A plane that is moved and put back, with a sync after each step, leaves two
        // entries in that order.
        syncedNear.push_back(getNearClip());
        ZKRPerspectiveCamera::syncProj();
    }
    std::vector<float> syncedNear;
};

class OneCamera : public IZKRCameraMgr
{
public:
    ZKRCamera* getCurrentCamera() const override { return camera; }
    // Null until a test sets it, and not owned, so the test has to keep the camera alive.
    ZKRCamera* camera = nullptr;
};

// An entity renderer that only keeps which passes are on.
class PassRenderer : public IZKEntityRenderer
{
public:
    void collectGeometry(int, ZKRProcessMap&) override {}
    bool rayPick(ZKULineSegment const&, ZKRCollisionResult&) const override { return false; }
    void hide() override {}
    void show() override {}
    void setEnableRenderPass(eZKRenderPass pass, bool enable) override { enabled[pass] = enable; }
    bool runModelOp(IZKRModelOp&) override { return false; }
    void collectWorldSpaceBounds(IZKRMeshBounds&) const override {}

    // Both passes start on, so a false entry means the pass was switched off during the test.
    // Setting some other pass adds an entry for it.
    std::map<int, bool> enabled{{kRenderPassMain, true}, {kRenderPassShadow, true}};
};

// A view in which every entity has the one renderer.
class OneRendererView : public IZKViewRenderer
{
public:
    void collectGeometry(int, ZKRProcessMap&, Groups, Entities const*) override {}
    void collectGeometry(Entities, int, ZKRProcessMap&) override {}
    // The entity asked for is ignored, so with several entities a test cannot tell whose pass was
    // switched.
    IZKEntityRenderer* getRendererForEntity(IZKEntity const&) override { return &renderer; }
    IZKEntity* getMeshOwner(ZKRModelMesh&) override { return nullptr; }

    PassRenderer renderer;
};

// Entity tests with the renderer started over the recording device, so that lists can be drawn.
class SelectionTest : public EntityTest
{
protected:
    SelectionTest()
    {
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        // The setting is static and not part of this fixture. It is made before the renderer is
        // built, so the bus is in place for the renderer's construction and init().
        IZKUMessageHandler::setMessageManager(&mBus);
        // The optional stays empty until the message types are registered and the bus is set; a
        // plain member would have been built before this body ran.
        mRenderer.emplace(mBus, mpDevice, mIds, mTime);
        RALSetupInfo setup;
        // An EXPECT, because a fatal ASSERT returns from the function it is in and cannot be used
        // in a constructor.
        EXPECT_EQ(mRenderer->init(nullptr, setup, true), kRALResultOK);
    }
    ~SelectionTest() override
    {
        // The renderer goes while the bus is still the message manager. The manager is cleared
        // next, as it would otherwise still point to this test's bus after the test is over.
        mRenderer.reset();
        IZKUMessageHandler::setMessageManager(nullptr);
    }

    // The ids and the time are declared ahead of the renderer that is built from them, so they are
    // destroyed after it; mTime in turn needs mClockSource before it.
    ZKUUniqueID mIds;
    ZKTimeProvider mClockSource;
    ZKUTimekeeper mTime{mClockSource, 0};
    FakeRALDevice* mpDevice = new FakeRALDevice();
    std::optional<ZKRRenderer> mRenderer;
    ZKRMaterialModeManager mModes;
    FrameClock mClock;
    NearPlaneCamera mCamera;
};

// The factory over a shared model, "models/selected" (one faded material), and the overlay
// material "materials/highlight".
class SelectionFactoryTest : public SelectionTest
{
protected:
    SelectionFactoryTest()
    {
        // The members are complete when this body runs, and the model gets its material before the
        // factory is asked for anything, so copies made later carry it.
        mModel->materials.push_back(TintMaterial::faded());
        mResources.add(u"models/selected", mModel);
        mResources.add(u"materials/highlight", mOverlay);
    }

    // An entity in the world that draws the selection model.
    IZKEntity& animal(unsigned int guid)
    {
        IZKEntity& entity = spawn(guid);
        entity.setProperty(kModelNameToken, ZKUResourceName(u"models/selected"), kAllocBucketGeneral);
        return entity;
    }
    // A request for the entity of the type, naming the overlay material.
    ZKURefCountedPtr<IZKPropertyMap> request(unsigned int guid, char const* type = "Highlight")
    {
        // The request names the entity by GUID, which must match the entity passed to make(). A
        // different type changes only the selection type; the overlay material is named either
        // way.
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        map->setProperty(kSelectionTypeToken, ZKStringToken(type), kAllocBucketGeneral);
        map->setProperty(khighlightMaterialToken, ZKUResourceName(u"materials/highlight"),
                         kAllocBucketGeneral);
        return map;
    }
    // The selection the factory makes for the entity, owned by the test.
    template <class T> std::unique_ptr<T> make(IZKEntity& entity, ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        // A selection that is not a T fails the expectation and comes back as an empty pointer, so
        // the result must not be dereferenced after such a failure.
        IZKEntitySelection* const made = mFactory.createEntitySelection(map, entity.getId(), &entity);
        EXPECT_NE(dynamic_cast<T*>(made), nullptr);
        return std::unique_ptr<T>(dynamic_cast<T*>(made));
    }

    ModelResources mResources;
    ZKURefCountedPtr<SelectionModel> mModel{new SelectionModel()};
    ZKURefCountedPtr<TintMaterial> mOverlay{TintMaterial::faded()};
    OneRendererView mView;
    ZKEntityMeshTransformModifier mMeshModifiers{mBus, mClock};
    // Declared last because it is given the resources, the view and the mesh modifiers above, and
    // so it is destroyed before them.
    ZKEntitySelectionFactory mFactory{mBus, mResources, mIds, mModes, mView, mClock, mMeshModifiers, mErrors};
};
