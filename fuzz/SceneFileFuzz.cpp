// Loads the bytes as a scene file and walks what loaded: every node of the scene, the scene's
// searches by name and path, every attribute value, every mesh section's channels, every
// skeleton's pose, and the physics data: every body's shape box and frame tree, and a copy of the
// first system stepped once in a world made as the data says.
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaPose.h"
#include "animkit/hkaSkeleton.h"
#include "physkit/hkAabb.h"
#include "physkit/hkClass.h"
#include "physkit/hkError.h"
#include "physkit/hkLoader.h"
#include "physkit/hkLocalFrame.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkpPhysicsData.h"
#include "physkit/hkpPhysicsSystem.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpShape.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkxAttributeGroup.h"
#include "physkit/hkxMesh.h"
#include "physkit/hkxMeshSection.h"
#include "physkit/hkxNode.h"
#include "physkit/hkxScene.h"
#include "physkit/zkFastMeshBuffer.h"
#include "platform/physkit/SceneFileTestSupport.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// Every node once, each of its attributes looked up by name. The scene's own searches walk the
// whole tree, so they run a fixed number of times (for the last node reached and for a name that
// may be missing), which keeps the work linear in the number of nodes.
void walk(hkxScene const& scene)
{
    std::vector<hkxNode const*> pending{scene.m_rootNode};
    hkxNode const* last = nullptr;
    while (!pending.empty())
    {
        hkxNode const& node = *pending.back();
        pending.pop_back();
        last = &node;
        for (int g = 0; g < node.m_numAttributeGroups; ++g)
            for (int a = 0; a < node.m_attributeGroups[g]->m_numAttributes; ++a)
                node.findAttributeVariantByName(node.m_attributeGroups[g]->m_attributes[a].m_name);
        for (int c = 0; c < node.m_numChildren; ++c)
            pending.push_back(node.m_children[c]);
    }
    std::vector<hkxNode const*> path;
    scene.m_rootNode->getPathToNode(last, path);
    scene.findNodeByName(last->m_name);
    scene.findNodeByName("no such node");
}

// Reads every byte of a vertex and index buffer, so a buffer shorter than its count shows.
void readChannel(hkVariant const& channel)
{
    if (std::strcmp(channel.m_class->getName(), "zkFastMeshBuffer") != 0)
        return;
    auto const* buffer = static_cast<zkFastMeshBuffer const*>(channel.m_object);
    volatile int sum = 0;
    for (int i = 0; i < buffer->m_numVertexBuffer; ++i)
        sum = sum + buffer->m_vertexBuffer[i];
    for (int i = 0; i < buffer->m_numIndexBuffer; ++i)
        sum = sum + buffer->m_indexBuffer[i];
}

void walkPhysics(hkpPhysicsData const& data)
{
    for (hkpPhysicsSystem const* system : data.getPhysicsSystems())
        for (hkpRigidBody const* body : system->getRigidBodies())
        {
            hkAabb box;
            body->getShape()->getAabb(body->getTransform(), 0.0f, box);
            if (hkLocalFrame const* frame = body->getLocalFrame())
                frame->getDescendantByName("no such frame");
        }
    if (data.getPhysicsSystems().empty())
        return;
    auto* world = new hkpWorld(*data.getWorldCinfo());
    hkpPhysicsSystem* copy = data.getPhysicsSystems()[0]->clone();
    world->addPhysicsSystem(copy);
    world->stepDeltaTime(1.0f / 60.0f);
    world->removePhysicsSystem(copy);
    copy->removeReference();
    world->removeReference();
}

void quiet(void*, int, char const*) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    hkError::setEnabled(0x5343454E, false);
    hkError::setHandler(&quiet, nullptr);
    hkLoader loader;
    hkRootLevelContainer* root = loadBytes(loader, std::vector<std::uint8_t>(data, data + size));
    if (!root)
        return 0;
    if (auto* scene = static_cast<hkxScene*>(root->findObjectByType("hkxScene")))
    {
        if (scene->m_rootNode)
            walk(*scene);
        for (int m = 0; m < scene->m_numMeshes; ++m)
            for (int s = 0; s < scene->m_meshes[m]->m_numSections; ++s)
                for (int c = 0; c < scene->m_meshes[m]->m_sections[s]->m_numUserChannels; ++c)
                    readChannel(scene->m_meshes[m]->m_sections[s]->m_userChannels[c]);
    }
    if (auto* physics = static_cast<hkpPhysicsData*>(root->findObjectByType("hkpPhysicsData")))
        walkPhysics(*physics);
    if (auto* animation =
            static_cast<hkaAnimationContainer*>(root->findObjectByType("hkaAnimationContainer")))
        for (int s = 0; s < animation->m_numSkeletons; ++s)
        {
            hkaPose pose(animation->m_skeletons[s]);
            pose.setToReferencePose();
            pose.syncModelSpace();
        }
    return 0;
}
