/*
 * Each render picks a mesh and one of its vertices, reads the vertex's position and normal, takes
 * the position through the mesh's transform and spawns there. The mesh and vertex indices persist
 * between renders, so the in-order pattern goes on from the previous frame's place. A pause or its
 * end only sets a flag, which takes effect at the next render.
 */
#include "entity/selection/ZKSparkleSelection.h"

#include "core/math/ZKURandom.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/particle/ZKParameterizableParticleSystem.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "render/IZKRModel.h"
#include "render/ZKRVertexComponentIO.h"
#include "render/eZKRFastVertexElement.h"

#include <utility>

ZKUResourceName const
    ZKSparkleSelection::kDefaultSparkleParticleSystemName(u"particles/SparkleBall_Impact_bluered.psys");

namespace
{
// One vertex element of three floats, read into the shared buffer.
bool readVertex(ZKRModelMesh const& mesh, unsigned int index, eZKRFastVertexElement element, ZKUVector3& out)
{
    // One reader serves every call and is overwritten by the next, so the values are copied out at
    // once and calls must not overlap.
    static ZKRVertexComponentIO<float, 3> reader;
    if (!mesh.getVertexComponentAtIndex(index, element, reader))
    {
        return false;
    }
    out = ZKUVector3(reader[0], reader[1], reader[2]);
    return true;
}
} // namespace

// The entity transform is held by reference and the skeleton by plain pointer, so both must
// outlive this selection; the model is shared through a counted pointer.
ZKSparkleSelection::ZKSparkleSelection(ZKURefCountedPtr<IZKRModel> model, unsigned int id,
                                       ZKUTransform const& entityTransform, ZKRSkeleton const* skeleton,
                                       IZKUMessageHandler& bus, IZKUResourceManager const& resources,
                                       IZKPropertyMap const& map)
    : ZKEntitySelection(id), ZKUListener(bus), mModel(std::move(model)), mpSkeleton(skeleton),
      mEntityTransform(entityTransform), mParticles(bus, resources),
      mSystemName(
          map.getPropertyConst<ZKUResourceName>(kOWQSparklePSysNameToken, kDefaultSparkleParticleSystemName))
{
    float const rate = kDefaultSparkleParticleSpawnRate;
    float const speed = kDefaultSparkleParticleSpeed;
    bool const random = kDefaultUseRandomSparklePattern;
    mSpawnRate = map.getPropertyConst<float>(kOWQSparklePSysSpawnRateToken, rate);
    mSpeed = map.getPropertyConst<float>(kOWQSparklePSysSpeedToken, speed);
    mRandomPattern = map.getPropertyConst<bool>(kOWQSparkleUseRandomPatternToken, random);
    bus.subscribeToMessage(ZKAMsg::SettingDeactivated, this);
}

ZKSparkleSelection::~ZKSparkleSelection()
{
    // Ends the constructor's subscription, so that the bus does not keep a pointer to a destroyed
    // listener.
    getMessageHandler().unsubscribeToMessage(ZKAMsg::SettingDeactivated, this);
}

void ZKSparkleSelection::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::SettingDeactivated)
    {
        mParticles.killParticleSystems();
    }
}

unsigned int ZKSparkleSelection::selectRandomSparkleId(unsigned int n)
{
    static ZKURandom const random;
    // The cast comes before the remainder so that a negative integer still gives an index below n:
    // a 32-bit -1 becomes 4294967295, and with n = 10 the result is 5.
    return static_cast<unsigned int>(random.getRandomInteger()) % n;
}

unsigned int ZKSparkleSelection::nextId(unsigned int n, unsigned int i) const
{
    return mRandomPattern ? selectRandomSparkleId(n) : selectNextSparkleId(n, i);
}

void ZKSparkleSelection::spawnParticle(ZKUVector3 const& position, ZKUVector3 const& direction)
{
    // Naming the system at every spawn, rather than once in the constructor, is what brings it
    // back after processMessage() has killed the systems or a pause has cleared the current one.
    mParticles.setParticleSystem(mSystemName);
    if (ZKParameterizableParticleSystem* const system = mParticles.getCurrentParticles())
    {
        system->setTransform(position, direction);
        system->setRateToSpawn(mSpawnRate);
        system->setSpeed(mSpeed);
    }
}

// Both indices step at each successful call. In order, with two meshes of three vertices and a
// start at mesh 0, vertex 0, the picks are (1, 1), (0, 2), (1, 0) and so on.
bool ZKSparkleSelection::chooseVertex()
{
    unsigned int const meshes = mModel->getNumMeshes();
    if (meshes == 0)
    {
        return false;
    }
    mMeshIndex = nextId(meshes, mMeshIndex);
    ZKURefCountedPtr<ZKRModelMesh> const mesh = mModel->getMesh(mMeshIndex);
    unsigned int const vertices = mesh ? mesh->getNumVertices() : 0;
    if (vertices == 0)
    {
        // The mesh index has already moved on, so in order a mesh without vertices costs one frame
        // and the next render tries the following mesh.
        return false;
    }
    // The old index may come from a larger mesh. It still ends up in range: with index 50 and 10
    // vertices, 51 is not below 10, so the in-order step gives 0.
    mVertexIndex = nextId(vertices, mVertexIndex);
    return true;
}

void ZKSparkleSelection::render(int, IRALDevice&, ZKRCamera&)
{
    if (!mModel)
    {
        return;
    }
    // Checked before a vertex is chosen, so the indices stand still during a pause.
    if (mPaused)
    {
        deactivate();
        return;
    }
    if (!chooseVertex())
    {
        return;
    }
    ZKURefCountedPtr<ZKRModelMesh> const mesh = mModel->getMesh(mMeshIndex);
    ZKUVector3 position;
    ZKUVector3 normal;
    if (!readVertex(*mesh, mVertexIndex, VE_Position, position) ||
        !readVertex(*mesh, mVertexIndex, VE_Normal, normal))
    {
        return;
    }
    ZKUTransform meshTransform = mesh->getInstanceTransform();
    mesh->decideMeshTransform(mEntityTransform, mpSkeleton, meshTransform);
    spawnParticle(meshTransform.transformPosition(position), normal);
}
