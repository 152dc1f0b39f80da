// The scene file's skeleton mapper records.
#include "SceneFileWriter.h"

#include "physkit/hkSceneFileFormat.h"

// Appends one skeleton mapper record and returns the Ref that begin gave for it. The two skeletons
// go first, then the simple mappings, the chains and the unmapped bones, each list led by its
// 32-bit count so that its end can be found.
SceneFileWriter::Ref SceneFileWriter::skeletonMapper(Ref skeletonA, Ref skeletonB,
                                                     std::vector<SimpleMapping> const& simple,
                                                     std::vector<ChainMapping> const& chains,
                                                     std::vector<int> const& unmapped)
{
    Ref r = begin(hkSceneFileFormat::kSkeletonMapper);
    u32(skeletonA);
    u32(skeletonB);
    u32(static_cast<std::uint32_t>(simple.size()));
    for (SimpleMapping const& m : simple)
    {
        // Bone indices are narrowed to 16 bits, so -1 is stored as 65535.
        u16(static_cast<std::uint16_t>(m.boneA));
        u16(static_cast<std::uint16_t>(m.boneB));
        floats(m.aFromB, 10);
    }
    u32(static_cast<std::uint32_t>(chains.size()));
    for (ChainMapping const& m : chains)
    {
        for (int bone : {m.startA, m.endA, m.startB, m.endB})
            u16(static_cast<std::uint16_t>(bone));
        floats(m.startAFromB, 10);
        floats(m.endAFromB, 10);
    }
    u32(static_cast<std::uint32_t>(unmapped.size()));
    for (int bone : unmapped)
        u16(static_cast<std::uint16_t>(bone));
    return r;
}
