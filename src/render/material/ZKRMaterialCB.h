#pragma once
#include "core/math/ZKUBitArray.h"
#include "core/memory/ZKAllocator.h"
#include "render/device/RALEffectSemantic.h"

#include <cstdint>
#include <vector>

class IZKRMaterial;
class ZKUTransform;
class ZKUUniqueID;

// Material callbacks: objects that write effect parameters into whatever material is drawn, and
// the groups they run in.
namespace ZKRMaterialCB
{
inline constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);
inline constexpr unsigned int kNoHandle = ~0u;

class CallbackGroup;

// A callback's parameter in one material: its handle there (kNoHandle when the material lacks
// it), its size in bytes, and whether it takes effect.
struct Parameter
{
    unsigned int handle = kNoHandle;
    unsigned int size = 0;
    bool active = false;
};

// A callback's texture slot in one effect (kNoHandle when absent).
struct Texture
{
    unsigned int slot = kNoHandle;
    bool active = false;
};

using SemanticList = std::vector<RALEffectSemantic, ZKAllocator<RALEffectSemantic, kAllocBucket>>;
using ParameterList = std::vector<Parameter, ZKAllocator<Parameter, kAllocBucket>>;
using TextureList = std::vector<Texture, ZKAllocator<Texture, kAllocBucket>>;

// What a callback receives: the material drawn, its records in the order of the callback's
// semantics, and the mesh's world transform (null for callbacks run without one).
struct Context
{
    IZKRMaterial& material;
    ParameterList const& parameters;
    TextureList const& textures;
    ZKUTransform const* transform;
};

// A callback with an id, the lowest free one of its source while it lives. Groups order their
// callbacks by creation, so runs repeat exactly. Dying, it leaves every group it is in and every
// effect forgets it, so a newcomer given its id is never run in its place.
class CallbackObject
{
public:
    explicit CallbackObject(ZKUUniqueID& ids);
    CallbackObject(CallbackObject const&) = delete;
    CallbackObject& operator=(CallbackObject const&) = delete;
    virtual ~CallbackObject();

    virtual void onApply(Context& context) = 0;

    SemanticList const& getParamSemantics() const { return mParamSemantics; }
    SemanticList const& getTextureSemantics() const { return mTextureSemantics; }
    unsigned int getCallbackID() const { return mCallbackID; }
    std::uint64_t getSequence() const { return mSequence; }

protected:
    // Subclasses name their semantics in their constructors, in the order onApply reads them.
    void addParamSemantic(char const* name) { mParamSemantics.emplace_back(name); }
    void addTextureSemantic(char const* name) { mTextureSemantics.emplace_back(name); }
    // For callbacks whose semantics follow a material they are set up from.
    void addParamSemantic(RALEffectSemantic const& semantic) { mParamSemantics.push_back(semantic); }
    void addTextureSemantic(RALEffectSemantic const& semantic) { mTextureSemantics.push_back(semantic); }
    void clearSemantics()
    {
        mParamSemantics.clear();
        mTextureSemantics.clear();
    }

private:
    friend class CallbackGroup;

    SemanticList mParamSemantics;
    SemanticList mTextureSemantics;
    ZKUUniqueID& mIds;
    unsigned int mCallbackID;
    std::uint64_t mSequence;
    // The groups it is in; they keep it current as it joins and leaves.
    mutable std::vector<CallbackGroup*, ZKAllocator<CallbackGroup*, kAllocBucket>> mGroups;
};

// Callbacks in creation order without duplicates, with one member bit per callback id. Groups are
// values: a copy holds the same members.
class CallbackGroup
{
public:
    using List = std::vector<CallbackObject*, ZKAllocator<CallbackObject*, kAllocBucket>>;

    CallbackGroup() = default;
    CallbackGroup(CallbackGroup const& other);
    CallbackGroup& operator=(CallbackGroup const& other);
    ~CallbackGroup();

    // False for null, and for a callback whose id a member has.
    bool addCallback(CallbackObject* callback);
    // False for null and for a callback not in the group.
    bool removeCallback(CallbackObject const* callback);
    void resetCallbacks();

    List const& getCallbacks() const { return mCallbacks; }
    // One bit per member id.
    ZKUBitArray const& getMembers() const { return mMembers; }
    bool contains(CallbackObject const* callback) const;

private:
    List::const_iterator lowerBound(CallbackObject const* callback) const;
    // The callback's own entry, or the end.
    List::const_iterator find(CallbackObject const* callback) const;

    List mCallbacks;
    ZKUBitArray mMembers;
};

// What one callback writes in one effect, bound once: a record per parameter and texture semantic
// of the callback, and whether any of them takes effect.
struct CallbackWithParams
{
    CallbackObject* callback = nullptr;
    ParameterList parameters;
    TextureList textures;
    bool applies = false;
};
} // namespace ZKRMaterialCB
