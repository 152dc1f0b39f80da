#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "render/device/RALGraphicsParametersWii.h"

#include <memory>
#include <utility>
#include <vector>

class ISemanticInterpreter;
class RALEffectWii;
class SemanticInterpreterGeneric;
class StringToEnumConverter;
class ZKString;
class ZKUXMLNode;

// Reads the parameters of an effect file. It knows every semantic the console understands: the
// named render-state semantics with their own interpreters and one raw semantic per field of the
// pipeline state block that a file may set. For each declared parameter it decides where the value
// lives in the effect's parameter block, what its default is and which interpreter turns it into
// pipeline state. All interpreters it makes belong to the effect; the reader lives only while one
// semantics element is read.
class RALSemanticReaderWii
{
public:
    static constexpr unsigned int kNumSemantics = 706;
    static constexpr unsigned int kMaxSemanticLength = 127;

    // Makes every interpreter of the table for the effect. The converter turns keywords into
    // values for default values and case data; it must outlive the effect.
    RALSemanticReaderWii(StringToEnumConverter const& converter, RALEffectWii& effect);
    RALSemanticReaderWii(RALSemanticReaderWii const&) = delete;
    RALSemanticReaderWii& operator=(RALSemanticReaderWii const&) = delete;

    // Bytes of a value of the upper-cased type name; 0 for names that are no type.
    static unsigned long getTypeSize(ZKString const& type);
    // The sum of the sizes of every child's type, known or not.
    static unsigned int readXMLParamBlockSize(ZKUXMLNode const* semantics);
    // Writes the child's default value of the upper-cased type at out (getTypeSize(type) bytes).
    void readDefaultValueIntoBuffer(ZKUXMLNode const* child, ZKString const& type, unsigned char* out) const;
    // Sizes the effect's blocks, lays the parameters out (raw fields first, in field order, so that
    // adjacent fields merge into single copies), fills in their defaults and infos, and puts their
    // interpreters in the effect's apply list.
    void readXMLSemantics(ZKUXMLNode const* semantics);

    unsigned int getNumSemantics() const { return static_cast<unsigned int>(mTable.size()); }
    // The interpreter of an upper-cased semantic name, or null.
    ISemanticInterpreter* find(ZKStringToken const& name) const;

private:
    struct Entry
    {
        ISemanticInterpreter* interpreter;
        // Raw semantics: the field's byte offset in the block; named ones: their creation order.
        unsigned int order;
    };
    // A declared parameter whose semantic is in the table.
    struct Declared
    {
        ZKUXMLNode const* child;
        Entry entry;
    };
    using Table = std::vector<std::pair<ZKStringToken, Entry>,
                              ZKAllocator<std::pair<ZKStringToken, Entry>, eAllocBucket(41)>>;

    void registerNamed(char const* name, std::unique_ptr<ISemanticInterpreter> interpreter, float priority);
    void initSemanticMap(RALGraphicsParametersWii& block);
    void registerIndStage(RALGraphicsParametersWii& block, unsigned int n);
    void registerTevStage(RALGraphicsParametersWii& block, unsigned int n);
    template <class Field> void add(char const* name, Field& field);
    void registerSemanticToken(ZKString const& name, void* field, unsigned long width, bool packedColour);
    // The table entry of the child's semantic; null for unknown or over-long names.
    Entry const* findDeclared(ZKUXMLNode const* child) const;
    // The interpreter of a parameter of the effect's own naming (own="true").
    ISemanticInterpreter* declareOwn();
    // Puts runs of raw interpreters whose fields and values are both adjacent into the apply list
    // as single copies.
    void handleGenericInterpreters(std::vector<SemanticInterpreterGeneric*>& raw);
    void createBatchedGeneric(std::vector<SemanticInterpreterGeneric*> const& raw, std::size_t first,
                              std::size_t last);

    StringToEnumConverter const& mConverter;
    RALEffectWii& mEffect;
    RALGraphicsParametersWii& mBlock;
    Table mTable;
};
