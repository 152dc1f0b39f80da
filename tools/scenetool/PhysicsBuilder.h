#pragma once
// Turns the <physics> element of an authored scene description into the file's physics data:
// systems of rigid bodies with their shapes, properties and local frames, and constraints.
#include "SceneFileWriter.h"
#include "physkit/hkTransform.h"

#include <map>
#include <string>
#include <vector>

class ZKUXMLNode;
class hkpShape;

class PhysicsBuilder
{
public:
    // A mesh's triangles in model space, for triangle-mesh shapes named by node.
    struct Triangles
    {
        std::vector<float> xyz;
        std::vector<std::uint32_t> corners;
    };

    PhysicsBuilder(SceneFileWriter& writer, std::map<std::string, Triangles> const& meshes);
    ~PhysicsBuilder();
    PhysicsBuilder(PhysicsBuilder const&) = delete;
    PhysicsBuilder& operator=(PhysicsBuilder const&) = delete;

    // The physics data; false, with messages on standard error, when the description is wrong.
    bool build(ZKUXMLNode const& physics, SceneFileWriter::Ref& data);

private:
    using Ref = SceneFileWriter::Ref;
    // A written shape and the kit's own copy of it, which gives moving bodies their mass properties.
    struct Shape
    {
        Ref ref = SceneFileWriter::kNone;
        hkpShape* kit = nullptr;
    };
    struct Placed
    {
        Ref ref;
        hkTransform transform;
    };

    bool fail(std::string const& what);
    Ref system(ZKUXMLNode const& element);
    Ref body(ZKUXMLNode const& element);
    bool massProperties(ZKUXMLNode const& element, hkpShape const* shape, SceneFileWriter::Body& body);
    bool property(ZKUXMLNode const& element, SceneFileWriter::Body& body);
    Shape bodyShape(ZKUXMLNode const& element);
    Shape placedShape(ZKUXMLNode const& element);
    Shape primitive(ZKUXMLNode const& element);
    Shape keep(Ref ref, hkpShape* kit);
    Ref frame(ZKUXMLNode const& element);
    Ref constraint(ZKUXMLNode const& element);

    SceneFileWriter& m_writer;
    std::map<std::string, Triangles> const& m_meshes;
    std::vector<hkpShape*> m_kitShapes;
    // The bodies of the system being built, by name.
    std::map<std::string, Placed> m_bodies;
    bool m_failed = false;
};
