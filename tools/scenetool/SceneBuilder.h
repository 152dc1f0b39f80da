#pragma once
// Turns an authored scene description (XML, see docs/scene-format.md) into a scene file.
#include "BodyProportions.h"
#include "PhysicsBuilder.h"
#include "SceneFileWriter.h"
#include "animkit/hkQsTransform.h"

#include <map>
#include <string>
#include <vector>

class ZKUXMLNode;

class SceneBuilder
{
public:
    SceneBuilder() = default;
    // Resizes the skinned boxes of the description it builds by these proportions.
    explicit SceneBuilder(BodyProportions const& proportions) : m_proportions(proportions) {}
    // False, with messages on standard error, when the description is wrong.
    bool build(ZKUXMLNode const& scene, std::vector<std::uint8_t>& file);

private:
    struct Skeleton
    {
        SceneFileWriter::Ref ref;
        std::vector<std::string> bones;
        std::vector<std::vector<float>> boneFromModel; // inverse reference pose, column-major
        std::vector<hkQsTransform> model;              // reference pose in model space
    };
    struct Skin
    {
        SceneFileWriter::Ref mesh;
        std::string skeleton;
    };

    bool fail(std::string const& what);
    SceneFileWriter::Ref material(ZKUXMLNode const& element);
    bool skeleton(ZKUXMLNode const& element);
    SceneFileWriter::Ref node(ZKUXMLNode const& element, std::vector<float> const& parentWorld);
    SceneFileWriter::Ref attributeValue(ZKUXMLNode const& element);
    SceneFileWriter::Refs attributeGroups(ZKUXMLNode const& element);
    SceneFileWriter::Ref mesh(ZKUXMLNode const& element, std::vector<float> const& world);
    SceneFileWriter::Ref section(ZKUXMLNode const& element, Skeleton const* skin,
                                 std::vector<float> const& world);
    bool attachment(ZKUXMLNode const& element);
    // Skeleton mappers (SceneBuilderMappers.cpp).
    bool mapper(ZKUXMLNode const& element);
    bool mapperBone(Skeleton const& skeleton, std::string const& name, std::string const& what, int& out);
    // Ragdolls (SceneBuilderRagdolls.cpp).
    bool ragdoll(ZKUXMLNode const& element);
    bool ragdollBody(ZKUXMLNode const& element, SceneFileWriter::RagdollBody& out);
    bool ragdollJoint(ZKUXMLNode const& element, Skeleton const& skeleton,
                      SceneFileWriter::RagdollJoint& out);

    BodyProportions m_proportions;
    SceneFileWriter m_writer;
    bool m_failed = false;
    std::map<std::string, SceneFileWriter::Ref> m_materials;
    std::map<std::string, Skeleton> m_skeletons;
    std::vector<std::string> m_skeletonOrder;
    std::map<std::string, SceneFileWriter::Ref> m_nodeObjects;
    SceneFileWriter::Refs m_meshes, m_cameras, m_skinBindings, m_attachments;
    // The unskinned meshes' triangles by node, for the physics' triangle-mesh shapes.
    std::map<std::string, PhysicsBuilder::Triangles> m_triangles;
    std::string m_meshNode;
    std::vector<Skin> m_skins;
};
