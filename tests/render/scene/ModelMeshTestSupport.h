/*
 * Sets up what a model mesh needs to be built and drawn without a real device, and records the
 * outcome. FastMesh turns vertices and indices into a buffer record and a mesh source, and
 * TestSkeleton supplies bones and bindings for skinned ones. MeshDevice answers creation calls
 * with LoggingMesh objects that share the device's log, so the order of calls across meshes can be
 * checked. The ModelMeshTest fixture joins device, renderer and process map, whose lists store the
 * added entries instead of drawing them.
 */
#pragma once
// Model meshes over hand-made vertex blobs: a device whose meshes keep their vertices and indices
// and log what is done with them, materials with word parameters and sub-material slots, and a
// skeleton with a pose for skinned meshes.
#include "../FakeRALDevice.h"
#include "../material/FakeMaterial.h"
#include "FastVertexBlobWriter.h"
#include "animkit/hkMatrix4.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaMeshBinding.h"
#include "animkit/hkaSkeleton.h"
#include "console/OS.h"
#include "core/math/ZKDefaultErrorHandler.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUUniqueID.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKUMessageManager.h"
#include "physkit/zkFastMeshBuffer.h"
#include "render/IZKRProcessList.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKRProcessMap.h"
#include "render/ZKRRenderer.h"
#include "render/device/IRALMesh.h"
#include "render/device/IRALVertexDescription.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "render/material/ZKRMaterialParamValue.h"
#include "render/scene/ZKFastMeshSource.h"
#include "render/scene/ZKFastSkinnerMemoryPool.h"
#include "support/RecordingErrorHandler.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A device mesh over memory of its own (or the caller's, for a fast mesh) that logs every call.
class LoggingMesh : public IRALMesh
{
public:
    // With data given, mOwn stays empty and the mesh works directly on the caller's memory, which
    // must outlive it. With null, it gets vertexBytes zeroed bytes of its own.
    LoggingMesh(std::vector<std::string>& log, unsigned int vertexBytes, unsigned int indices, void* data)
        : mLog(log), mOwn(data == nullptr ? vertexBytes : 0), mIndices(indices),
          mpVertices(data != nullptr ? static_cast<unsigned char*>(data) : mOwn.data())
    {
    }
    // Writes to the log at destruction, so a mesh must be deleted while the device that owns the
    // log still lives.
    ~LoggingMesh() override { mLog.push_back("delete"); }

    bool prepare(IRALDevice&) override { return note("prepare"); }
    bool submit(IRALDevice&) const override { return note("submit"); }
    // Hands out the storage itself, not a copy, so what is written through the pointers shows at
    // once in floats() and indices().
    bool lock(void*& vertices, unsigned short*& indices) override
    {
        vertices = mpVertices;
        indices = mIndices.data();
        return note("lock");
    }
    bool unlock() override { return note("unlock"); }
    void processChanges(bool, bool) override { note("processChanges"); }

    // Counted in floats, not bytes: with 24-byte vertices, vertex 1 starts at floats()[6].
    float const* floats() const { return reinterpret_cast<float const*>(mpVertices); }
    std::vector<unsigned short> const& indices() const { return mIndices; }

private:
    // Can be const, as submit needs, because the log is reached through a reference and is not
    // part of the mesh's own state.
    bool note(char const* call) const
    {
        mLog.push_back(call);
        return true;
    }

    std::vector<std::string>& mLog;
    std::vector<unsigned char> mOwn;
    std::vector<unsigned short> mIndices;
    // Must stay declared after mOwn: members are initialised in declaration order, and this one
    // may take mOwn's address.
    unsigned char* mpVertices;
};

// Accepts any declaration and drops it, so every step that can report failure succeeds; a failure
// is staged by the device returning no description at all.
class NullVertexDescription : public IRALVertexDescription
{
public:
    void beginVertexDeclaration() override {}
    void addVertexComponent(unsigned long, unsigned long, eRALVertexComponentType, unsigned char,
                            eRALVertexComponentSemantic) override
    {
    }
    bool endVertexDeclaration(IRALDevice&) override { return true; }
    bool bind(IRALDevice&) const override { return true; }
};

// Hands out logging meshes; can refuse vertex descriptions.
class MeshDevice : public FakeRALDevice
{
public:
    IRALVertexDescription* createVertexDescription() override
    {
        return failDescriptions ? nullptr : new NullVertexDescription();
    }
    // The mesh is sized in bytes: 4 vertices of 40 bytes give 160.
    IRALMesh* createMesh(unsigned int vertices, unsigned int indices, IRALVertexDescription const*,
                         unsigned short vertexSize, bool) override
    {
        return make(vertices * vertexSize, indices, nullptr);
    }
    // Counts in fastMeshes and, through make, in meshesMade as well, so the plain meshes are the
    // difference of the two.
    IRALMesh* createFastMesh(unsigned int vertices, unsigned int indices, IRALVertexDescription const*,
                             unsigned short vertexSize, bool, void* data) override
    {
        ++fastMeshes;
        return make(vertices * vertexSize, indices, data);
    }

    bool failDescriptions = false;
    int meshesMade = 0;
    int fastMeshes = 0;
    // Only observes the mesh: it is not cleared when the mesh is deleted, and is null until the
    // first one is made.
    LoggingMesh* last = nullptr;
    // Every mesh made, in order; a test reads only those still alive.
    std::vector<LoggingMesh*> made;
    std::vector<std::string> log;

private:
    IRALMesh* make(unsigned int bytes, unsigned int indices, void* data)
    {
        ++meshesMade;
        last = new LoggingMesh(log, bytes, indices, data);
        made.push_back(last);
        return last;
    }
};

// A material whose parameters hold one 32-bit word and which may carry sub-materials by slot.
class WordMaterial : public FakeMaterial
{
public:
    struct Word : Entry
    {
        Word(char const* name, std::uint32_t value) : Entry(RALEffectSemantic(name), 4, true), value(value) {}
        void getValue(ZKRMaterialParamValue& out) const override
        {
            // Copies the bits unchanged, so a float can be passed as its bit pattern, 1.0f as
            // 0x3F800000.
            std::memcpy(out.data, &value, sizeof value);
            out.size = sizeof value;
        }
        std::uint32_t value;
    };

    // Appends without looking for the name, and getParam returns the first match, so the first
    // word set under a name is the one found.
    void setWord(char const* name, std::uint32_t value)
    {
        mWords.push_back(std::make_unique<Word>(name, value));
    }
    // Slot and index are separate: a first material added with slot 5 has index 0 and slot index
    // 5. The pointer is kept raw, so the caller keeps the material alive.
    void addSubMaterial(IZKRMaterial* material, unsigned int slot) { mSubs.push_back({material, slot}); }

    IZKRMaterialParam* getParam(RALEffectSemantic const& semantic) const override
    {
        for (auto const& word : mWords)
        {
            if (word->semantic == semantic)
            {
                return word.get();
            }
        }
        return FakeMaterial::getParam(semantic);
    }
    unsigned int getNumSubMaterials() const override { return static_cast<unsigned int>(mSubs.size()); }
    // The index is not checked and must be below getNumSubMaterials().
    IZKRMaterial* getSubMaterial(unsigned int index) override { return mSubs[index].material; }
    unsigned int getSubMaterialSlotIndex(unsigned int index) const override { return mSubs[index].slot; }

private:
    struct Sub
    {
        IZKRMaterial* material;
        unsigned int slot;
    };
    // Held by pointer so that a parameter returned by getParam stays valid when more words are
    // added.
    std::vector<std::unique_ptr<Word>> mWords;
    std::vector<Sub> mSubs;
};

// The vertex blob and indices of one section, and the buffer record a scene file would hold.
struct FastMesh
{
    FastMesh(std::vector<SceneVertex> const& vertices, std::vector<std::uint16_t> indexList, bool skinned)
        : indices(std::move(indexList))
    {
        buildFastVertexBlob(vertices, false, skinned, blob);
        buffer.m_vertexBuffer = reinterpret_cast<hkInt8*>(blob.data());
        // This is the blob's size in bytes, not the number of vertices, while the index count
        // below is in elements.
        buffer.m_numVertexBuffer = static_cast<hkInt32>(blob.size());
        buffer.m_indexBuffer = reinterpret_cast<hkInt16*>(indices.data());
        buffer.m_numIndexBuffer = static_cast<hkInt32>(indices.size());
    }
    // The buffer record points into this object's own vectors, so a copy would refer to the
    // original's memory.
    FastMesh(FastMesh const&) = delete;

    // The source is given the buffer's address, so this FastMesh must stay alive while the source
    // is in use.
    ZKURefCountedPtr<ZKFastMeshSource> source(char const* name = "Mesh")
    {
        return new ZKFastMeshSource(nullptr, &buffer, ZKStringToken(name), 0, errors);
    }

    std::vector<std::uint8_t> blob;
    std::vector<std::uint16_t> indices;
    zkFastMeshBuffer buffer;
    ZKDefaultErrorHandler errors;
};

// A quad in the xy plane facing +z, its vertices on the given bones.
inline std::vector<SceneVertex> quadVertices(std::uint32_t bone = 0xFFFFFFFFu,
                                             std::uint32_t second = 0xFFFFFFFFu, float firstWeight = 255.0f)
{
    std::vector<SceneVertex> vertices(4);
    float const corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i)
    {
        SceneVertex& v = vertices[i];
        v.position[0] = corners[i][0];
        v.position[1] = corners[i][1];
        v.normal[0] = 0;
        v.normal[1] = 0;
        v.normal[2] = 1;
        // Maps corner -1 to 0 and corner 1 to 1, so the texture covers the quad once.
        v.uv[0] = corners[i][0] * 0.5f + 0.5f;
        v.uv[1] = corners[i][1] * 0.5f + 0.5f;
        v.bones[0] = bone;
        v.bones[1] = second;
        v.weights[0] = firstWeight;
        // The two weights add up to 255, the full weight: a firstWeight of 128 leaves 127 for the
        // second bone.
        v.weights[1] = 255.0f - firstWeight;
    }
    return vertices;
}

// Two triangles sharing the diagonal from corner 0 to corner 2, both counter-clockwise seen from
// +z, in line with the normals.
inline std::vector<std::uint16_t> const kQuadIndices = {0, 1, 2, 0, 2, 3};

// A chain of bones, each moved by (1, 0, 0) from its parent, bound at its reference pose.
struct TestSkeleton
{
    explicit TestSkeleton(int count)
        : bones(count), bonePointers(count), parents(count), pose(count), bindings(count)
    {
        // Without the reserve, growth could move the strings and leave earlier bones with dangling
        // name pointers.
        names.reserve(count);
        for (int i = 0; i < count; ++i)
        {
            names.push_back("Bone" + std::to_string(i));
            bones[i].m_name = names.back().c_str();
            bonePointers[i] = &bones[i];
            // Bone 0 gets -1 and is the root; each later bone hangs on the one before it.
            parents[i] = static_cast<hkInt16>(i - 1);
            pose[i].m_translation = {i == 0 ? 0.0f : 1.0f, 0, 0, 0};
            // The inverse of the bone's model-space reference transform, a move by -i along x.
            bindings[i].setIdentity();
            // Bone 2 stands at x = 2 in the reference pose and its binding moves by -2, so the two
            // cancel and a mesh in that pose is not deformed.
            bindings[i].m_cols[3] = {-static_cast<float>(i), 0, 0, 1};
        }
        skeleton.m_bones = bonePointers.data();
        skeleton.m_numBones = count;
        skeleton.m_parentIndices = parents.data();
        skeleton.m_numParentIndices = count;
        skeleton.m_referencePose = pose.data();
        skeleton.m_numReferencePose = count;
        binding.m_skeleton = &skeleton;
        binding.m_boneFromSkinMeshTransforms = bindings.data();
        binding.m_numBoneFromSkinMeshTransforms = count;
    }
    // The skeleton and binding point into the vectors here, so copies are ruled out.
    TestSkeleton(TestSkeleton const&) = delete;

    std::vector<std::string> names;
    std::vector<hkaBone> bones;
    std::vector<hkaBone*> bonePointers;
    std::vector<hkInt16> parents;
    std::vector<hkQsTransform> pose;
    std::vector<hkMatrix4> bindings;
    hkaSkeleton skeleton;
    hkaMeshBinding binding;
};

// A process list that keeps what was added, with the camera bound to it.
class RecordingList : public IZKRProcessList
{
public:
    struct Entry
    {
        ZKRGeometryData* geometry;
        IZKRMaterial* material;
        ZKUTransform const* transform;
        ZKUVector3 position;
    };

    void Process() override {}
    // Geometry, material and transform are kept as pointers, so an entry can be read only while
    // those objects live.
    void Add(ZKRProcessListEntry const& entry) override
    {
        entries.push_back({entry.geometry, entry.material, entry.transform, entry.position});
    }
    bool IsEmpty() const override { return entries.empty(); }
    // The camera stays bound; only the entries go.
    void Reset() override { entries.clear(); }
    void BindCamera(ZKRCamera const* bound) override { camera = bound; }
    ZKRCamera const* GetCamera() const override { return camera; }
    // Does nothing, as the fixture holds its lists as array members that must not be deleted.
    void DeleteContainer() override {}

    std::vector<Entry> entries;
    ZKRCamera const* camera = nullptr;
};

// A started renderer over a mesh device on the message bus, a process map of recording lists in
// slots 0 to 3 and a material that casts shadows; system reports are kept.
class ModelMeshTest : public MessageTest
{
protected:
    ModelMeshTest()
    {
        // Types are registered and the bus installed before the renderer is built, which is why
        // the renderer is an optional filled here and not in the initialiser list.
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        IZKUMessageHandler::setMessageManager(&bus);
        renderer.emplace(bus, &device, ids, time);
        RALSetupInfo setup;
        renderer->init(nullptr, setup, true);
        for (ZKRProcessEnum slot = 0; slot < 4; ++slot)
        {
            map.SetList(slot, &lists[slot], true);
        }
        material->setWord("ShadowCaster", 1);
        // The list is static and outlives a test, so it is emptied first. The handler goes in
        // last, so reports raised during the set-up above are not kept.
        reports().clear();
        previousReports = OSStandInSetReportHandler([](char const* text) { reports().emplace_back(text); });
    }
    ~ModelMeshTest() override
    {
        // This body runs before the members are destroyed, so the renderer goes down with the old
        // report handler back in place and no message manager set.
        OSStandInSetReportHandler(previousReports);
        ZKFastSkinner::MemoryPool::DestroyInstance();
        IZKUMessageHandler::setMessageManager(nullptr);
    }

    // Static because the report handler is a lambda without captures and cannot reach the fixture
    // object.
    static std::vector<std::string>& reports()
    {
        static std::vector<std::string> kept;
        return kept;
    }

    // The bus, ids and time come before the renderer that is built from them; destruction runs in
    // reverse, so they outlast it.
    ZKUMessageManager bus;
    ZKUUniqueID ids;
    ZKTimeProvider clock;
    ZKUTimekeeper time{clock, 0};
    // Owned by the renderer.
    MeshDevice& device = *new MeshDevice();
    std::optional<ZKRRenderer> renderer;
    RecordingErrorHandler errors;
    std::vector<std::string>& errorReports = errors.reports;
    ZKRProcessMap map{false, errors};
    RecordingList lists[4];
    ZKURefCountedPtr<WordMaterial> material{new WordMaterial()};
    OSStandInReportHandler previousReports = nullptr;
};
