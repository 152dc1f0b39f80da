/*
 * Builds small scene graphs in memory, from attribute values and groups up to nodes, materials and
 * meshes, each returned as a pointer or variant that can be put into the next. Work runs from the
 * leaves up, because a parent takes its children, groups or materials as finished records. A
 * builder first stores its list in a container of the object, then points a record's array field
 * and count at it, so the caller's lists may go away.
 */
#pragma once
// Scene records made by hand for the readers' tests; they live as long as the KitRecords.
#include "physkit/hkKitClasses.h"
#include "physkit/hkxAnimatedFloat.h"
#include "physkit/hkxAnimatedVector.h"
#include "physkit/hkxAttributeGroup.h"
#include "physkit/hkxMaterial.h"
#include "physkit/hkxMesh.h"
#include "physkit/hkxMeshSection.h"
#include "physkit/hkxMeshUserChannelInfo.h"
#include "physkit/hkxNode.h"
#include "physkit/hkxSparselyAnimatedBool.h"
#include "physkit/hkxSparselyAnimatedInt.h"
#include "physkit/hkxTextureInplace.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

// Storage is in deques because adding at the end of one leaves the addresses of earlier elements
// valid, where a growing vector could move them away from pointers already handed out. Records
// also point at members of this object, so a copy's records would still point into the original.
class KitRecords
{
public:
    // The record is filled after the move, from the stored vector: {7, 9} gives a count of 2, an
    // empty list a count of 0.
    hkVariant intValue(std::vector<hkInt32> values)
    {
        auto& v = mInts.emplace_back(std::move(values));
        auto& r = mIntRecords.emplace_back();
        r.m_ints = v.data();
        r.m_numInts = static_cast<hkInt32>(v.size());
        return {&r, &hkxSparselyAnimatedIntClass};
    }
    hkVariant floatValue(std::vector<hkReal> values)
    {
        auto& v = mFloats.emplace_back(std::move(values));
        auto& r = mFloatRecords.emplace_back();
        r.m_floats = v.data();
        r.m_numFloats = static_cast<hkInt32>(v.size());
        return {&r, &hkxAnimatedFloatClass};
    }
    hkVariant vectorValue(std::vector<hkVector4> values)
    {
        auto& v = mVectors.emplace_back(std::move(values));
        auto& r = mVectorRecords.emplace_back();
        r.m_vectors = v.data();
        r.m_numVectors = static_cast<hkInt32>(v.size());
        return {&r, &hkxAnimatedVectorClass};
    }
    // Points at a shared member, because a std::vector of bool packs its elements and has no bool
    // array to point into.
    hkVariant boolValue(bool value)
    {
        auto& r = mBoolRecords.emplace_back();
        r.m_bools = value ? &mTrue : &mFalse;
        r.m_numBools = 1;
        return {&r, &hkxSparselyAnimatedBoolClass};
    }
    // A group of (name, value) attributes.
    hkxAttributeGroup* group(char const* name,
                             std::vector<std::pair<std::string, hkVariant>> const& attributes)
    {
        auto& list = mAttributes.emplace_back();
        // text() keeps a copy of each attribute name, so the caller's strings may go away. The
        // list's address is taken only after this loop, as push_back can move the elements.
        for (auto const& [attributeName, value] : attributes)
            list.push_back({text(attributeName), value});
        auto& g = mGroups.emplace_back();
        g.m_name = name;
        g.m_attributes = list.data();
        g.m_numAttributes = static_cast<hkInt32>(list.size());
        return &g;
    }
    // A second call on the same holder replaces its groups rather than adding to them.
    void setGroups(hkxAttributeHolder& holder, std::vector<hkxAttributeGroup*> groups)
    {
        auto& list = mGroupLists.emplace_back(std::move(groups));
        holder.m_attributeGroups = list.data();
        holder.m_numAttributeGroups = static_cast<hkInt32>(list.size());
    }
    // A node with the object, one key frame (the identity unless given) and the children.
    hkxNode* node(char const* name, hkVariant object = {}, std::vector<hkxNode*> children = {})
    {
        auto& n = mNodes.emplace_back();
        n.m_name = name;
        n.m_object = object;
        auto& frame = mFrames.emplace_back();
        frame.setIdentity();
        n.m_keyFrames = &frame;
        n.m_numKeyFrames = 1;
        auto& list = mNodeLists.emplace_back(std::move(children));
        n.m_children = list.data();
        n.m_numChildren = static_cast<hkInt32>(list.size());
        return &n;
    }
    // embeddedStages must not be negative, since it becomes an unsigned vector size; 2 gives two
    // stages that share the one mTexture.
    hkxMaterial* material(char const* name, std::vector<hkxMaterial*> subMaterials = {},
                          int embeddedStages = 0)
    {
        auto& m = mMaterials.emplace_back();
        m.m_name = name;
        auto& subs = mMaterialLists.emplace_back(std::move(subMaterials));
        m.m_subMaterials = subs.data();
        m.m_numSubMaterials = static_cast<hkInt32>(subs.size());
        auto& stages = mStages.emplace_back(static_cast<std::size_t>(embeddedStages));
        for (auto& stage : stages)
            stage.m_texture = {&mTexture, &hkxTextureInplaceClass};
        m.m_stages = stages.data();
        m.m_numStages = embeddedStages;
        return &m;
    }
    // A mesh of one section per material (null: a section without material).
    hkxMesh* mesh(std::vector<hkxMaterial*> const& materials, std::vector<hkxMeshUserChannelInfo*> infos = {})
    {
        auto& sections = mSectionLists.emplace_back();
        // Null entries keep their place: {a, null, b} gives three sections, the middle one without
        // a material, so section and material indices agree.
        for (hkxMaterial* m : materials)
        {
            auto& s = mSections.emplace_back();
            s.m_material = m;
            sections.push_back(&s);
        }
        auto& infoList = mInfoLists.emplace_back(std::move(infos));
        auto& mesh = mMeshes.emplace_back();
        mesh.m_sections = sections.data();
        mesh.m_numSections = static_cast<hkInt32>(sections.size());
        mesh.m_userChannelInfos = infoList.data();
        mesh.m_numUserChannelInfos = static_cast<hkInt32>(infoList.size());
        return &mesh;
    }
    hkxMeshUserChannelInfo* userChannelInfo(char const* name, std::vector<hkxAttributeGroup*> groups)
    {
        auto& info = mInfos.emplace_back();
        info.m_name = name;
        setGroups(info, std::move(groups));
        return &info;
    }
    // Short strings may hold their characters inside the string object, so the pointer stays good
    // only because the deque does not move it.
    char const* text(std::string const& s) { return mTexts.emplace_back(s).c_str(); }

private:
    // Each boolValue record points at one of these two, so changing either would alter values
    // already handed out.
    bool mTrue = true;
    bool mFalse = false;
    hkxTextureInplace mTexture;
    std::deque<std::vector<hkInt32>> mInts;
    std::deque<std::vector<hkReal>> mFloats;
    std::deque<hkxSparselyAnimatedInt> mIntRecords;
    std::deque<hkxAnimatedFloat> mFloatRecords;
    std::deque<hkxSparselyAnimatedBool> mBoolRecords;
    std::deque<std::vector<hkVector4>> mVectors;
    std::deque<hkxAnimatedVector> mVectorRecords;
    std::deque<std::vector<hkxAttribute>> mAttributes;
    std::deque<hkxAttributeGroup> mGroups;
    std::deque<std::vector<hkxAttributeGroup*>> mGroupLists;
    std::deque<hkxNode> mNodes;
    std::deque<hkMatrix4> mFrames;
    std::deque<std::vector<hkxNode*>> mNodeLists;
    std::deque<hkxMaterial> mMaterials;
    std::deque<std::vector<hkxMaterial*>> mMaterialLists;
    std::deque<std::vector<hkxMaterial::TextureStage>> mStages;
    // Sections of all meshes lie here together; a mesh reaches its own through its pointer list in
    // mSectionLists.
    std::deque<hkxMeshSection> mSections;
    std::deque<std::vector<hkxMeshSection*>> mSectionLists;
    std::deque<std::vector<hkxMeshUserChannelInfo*>> mInfoLists;
    std::deque<hkxMesh> mMeshes;
    std::deque<hkxMeshUserChannelInfo> mInfos;
    std::deque<std::string> mTexts;
};
