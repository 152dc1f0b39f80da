#pragma once
#include "animation/IZKBehavior.h"
#include "animation/behaviour/hkbSimpleCharacter.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaSkeleton.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbUtils.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The whole text of the file at path; empty when it cannot be read.
inline std::string readTestFile(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A loaded behaviour over a character of one "Root" bone, or of "Root" and a "Ribcage" bone
// `ribcage` ahead of it along model z. The fake that derives from it gives it its graph, of which it
// holds one reference.
class TestBehavior : public IZKBehavior
{
public:
    TestBehavior() : TestBehavior(1, 0.0f) {}
    explicit TestBehavior(float ribcage) : TestBehavior(2, ribcage) {}
    ~TestBehavior() override
    {
        if (mGraph != nullptr)
        {
            mGraph->removeReference();
        }
    }
    TestBehavior(TestBehavior const&) = delete;
    TestBehavior& operator=(TestBehavior const&) = delete;

    bool createAndLoadBehaviorResources(IZKUResourceManager const&, ZKUnicodeString const&,
                                        ZKUnicodeString const&, ZKStringToken const&,
                                        ZKEntityHandle const&) override
    {
        return true;
    }
    ZKURefCountedPtr<IZKBehavior> clone(IZKUResourceManager const&, ZKEntityHandle const&, bool) override
    {
        return nullptr;
    }
    hkbBehaviorGraph* getPrimaryGraph() const override { return mGraph; }
    hkbBehaviorGraph* getRootGraph() const override { return mGraph; }
    hkbSimpleCharacter* getCharacterForBehavior() const override { return &mCharacter; }
    std::vector<hkbBehaviorGraph*> const& getLoadedBehaviors() const override { return mGraphs; }

    // Takes over the graph's reference.
    void setGraph(hkbBehaviorGraph* graph)
    {
        mGraph = graph;
        mGraphs.push_back(graph);
    }
    // The graph read from a file's text, named as the file.
    void readGraph(std::string const& file, char const* name)
    {
        setGraph(hkbBehaviorGraphReader::read(file.data(), file.size(), name));
    }
    // The graph's clip generators, leaf first.
    std::vector<hkbClipGenerator*> clips() const
    {
        std::vector<hkbGenerator*> nodes;
        hkbUtils::collectNodesLeafFirst(mGraph->getRootGenerator(), 0, nodes);
        std::vector<hkbClipGenerator*> found;
        for (hkbGenerator* node : nodes)
        {
            if (auto* const clip = dynamic_cast<hkbClipGenerator*>(node))
            {
                found.push_back(clip);
            }
        }
        return found;
    }

    hkaBone mBones[2];
    hkaBone* mBonePointers[2] = {&mBones[0], &mBones[1]};
    hkInt16 mParents[2] = {-1, 0};
    hkQsTransform mReference[2];
    hkaSkeleton mSkeleton;
    mutable hkbSimpleCharacter mCharacter;
    hkbBehaviorGraph* mGraph = nullptr;
    std::vector<hkbBehaviorGraph*> mGraphs;

private:
    TestBehavior(int bones, float ribcage)
    {
        mBones[0].m_name = "Root";
        mBones[1].m_name = "Ribcage";
        mReference[0].setIdentity();
        mReference[1].setIdentity();
        mReference[1].m_translation = {0.0f, 0.0f, ribcage, 0.0f};
        mSkeleton.m_parentIndices = mParents;
        mSkeleton.m_numParentIndices = bones;
        mSkeleton.m_bones = mBonePointers;
        mSkeleton.m_numBones = bones;
        mSkeleton.m_referencePose = mReference;
        mSkeleton.m_numReferencePose = bones;
        auto* const setup = new hkbCharacterSetup();
        setup->m_animationSkeleton = &mSkeleton;
        mCharacter.setSetup(setup);
        setup->removeReference();
    }
};
