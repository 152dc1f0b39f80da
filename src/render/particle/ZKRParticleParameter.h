#pragma once
#include "render/particle/ZKRStaticVector.h"

class ZKString;
class ZKUVector3;
class ZKUXMLNode;

// One tunable setting of a particle component: a label, a number, a value type, a count and where
// the values sit inside the component. Reading and writing files, copying between components of
// one kind and game code changing a setting by its label all go through these records.
struct ZKRParticleParameter
{
    enum eType : int
    {
        kTypeBool = 0,
        kTypeUnsignedChar = 1,
        kTypeShort = 2,
        kTypeInt = 3,
        kTypeUnsignedInt = 4,
        kTypeFloat = 5,
        kTypeString = 6,
        kTypeNone = 8,
    };
    static constexpr unsigned long kMaxParameters = 32;
    using List = ZKRStaticVector<ZKRParticleParameter, kMaxParameters>;

    char const* mLabel = "";
    int mId = -1;
    int mType = kTypeNone;
    unsigned int mUsage = 0;
    int mCount = -1;
    void* mpData = nullptr;

    void setValue(char const* label, int id, float& value, unsigned int usage);
    void setValue(char const* label, int id, ZKUVector3& value, unsigned int usage);
    void setValue(char const* label, int id, int& value, unsigned int usage);
    void setValue(char const* label, int id, unsigned int& value, unsigned int usage);
    // count consecutive floats (four alphas, a colour, a transform's sixteen).
    void setFloats(char const* label, int id, float* values, int count, unsigned int usage);
    void setBool(char const* label, int id, bool& value, unsigned int usage);
    void setString(char const* label, int id, ZKString& value, unsigned int usage);
    void addUsage(unsigned int bit);

    // The float this record points at when it holds exactly one; otherwise null.
    float* getFloat() const;
    // The vector this record points at when it holds three floats; otherwise null.
    ZKUVector3* getVector() const;

    void saveToXML(ZKUXMLNode* parent) const;
    // Accepts a "param" element with this record's id and non-empty text; reads at most count
    // values.
    bool loadFromXML(ZKUXMLNode const* node) const;

    // Each child of node fills the first record still waiting that accepts it.
    static void loadList(List list, ZKUXMLNode const* node);
    static void saveList(List const& list, ZKUXMLNode* node);
    // Copies the values of from's records to to's, position by position (one kind of component).
    static bool copy(List const& to, List const& from);
};
