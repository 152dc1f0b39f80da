// The scene file's ragdoll records.
#include "SceneFileWriter.h"

#include "physkit/hkSceneFileFormat.h"

// Appends one ragdoll record and returns the Ref from begin: the skeleton, then counted lists of
// bodies and joints. Field order and widths are the format itself, so a change here alters the
// layout of the record.
SceneFileWriter::Ref SceneFileWriter::ragdollInstance(Ref skeleton, std::vector<RagdollBody> const& bodies,
                                                      std::vector<RagdollJoint> const& joints)
{
    Ref r = begin(hkSceneFileFormat::kRagdollInstance);
    u32(skeleton);
    u32(static_cast<std::uint32_t>(bodies.size()));
    for (RagdollBody const& body : bodies)
    {
        u8(static_cast<std::uint8_t>(body.shape));
        floats(body.a, 3);
        // The zero fills a fourth float after each point, as it does after the joint axes below.
        f32(0);
        floats(body.b, 3);
        f32(0);
        f32(body.radius);
        f32(body.mass);
        u32(body.filter);
    }
    u32(static_cast<std::uint32_t>(joints.size()));
    for (RagdollJoint const& joint : joints)
    {
        u16(static_cast<std::uint16_t>(joint.bone));
        floats(joint.twistAxis, 3);
        f32(0);
        floats(joint.planeAxis, 3);
        f32(0);
        float const limits[5] = {joint.cone, joint.twistMin, joint.twistMax, joint.planeMin, joint.planeMax};
        floats(limits, 5);
    }
    return r;
}
