#pragma once
#include "physkit/hkXmlDocument.h"

#include <cstddef>
#include <string>
#include <vector>

class hkClass;
class hkClassMember;
class hkReferencedObject;
class hkTypeInfo;
class hkbBehaviorGraph;
class hkbGenerator;
class hkbVariableBindingSet;
class hkbModifier;
class hkbTransitionEffect;

// Reads a behaviour file (docs/behaviour-format.md): the graph's variables and events, then its
// nodes, each an element named by its class whose attributes are members found through the class
// record. The file is outside input: an unknown class, element or member, a value of the wrong
// type or out of range, a dangling or cyclic reference, a name outside the graph's tables or a
// count beyond the limits fails the whole read with a report (through hkError) naming the file and
// the element; nothing of it is kept. From version 2 a file may also name the classes of the kit's
// type registry (the engine's own nodes and records), wrap a generator in a modifier and bind graph
// variables to a modifier's members.
class hkbBehaviorGraphReader
{
public:
    static constexpr int kReportId = 0x48424248;
    static constexpr std::size_t kMaxFileSize = 4u * 1024u * 1024u;
    static constexpr int kMaxObjects = 1024;
    static constexpr int kMaxVariables = 1024;
    static constexpr int kMaxEvents = 1024;
    static constexpr int kMaxChildElements = 256;
    static constexpr int kOldestVersion = 1;
    static constexpr int kVersion = 3;

    // A new graph (one reference for the caller), or null after a report.
    static hkbBehaviorGraph* read(char const* text, std::size_t size, char const* fileName);

private:
    struct Object
    {
        std::string m_id;
        int m_element = 0;
        hkReferencedObject* m_node = nullptr;
        bool m_building = false;
    };

    explicit hkbBehaviorGraphReader(char const* fileName);
    ~hkbBehaviorGraphReader();
    hkbBehaviorGraph* run(char const* text, std::size_t size);

    bool fail(hkXmlDocument::Element const& element, char const* what);
    bool readRecord(hkXmlDocument::Element const& element, hkClass const& klass, void* record, bool hasId);
    // The element's attributes over the record's members, which keep their values where not named.
    bool readAttributes(hkXmlDocument::Element const& element, hkClass const& klass, unsigned char* record,
                        bool hasId);
    bool readMember(hkXmlDocument::Element const& element, hkClassMember const& member, char const* text,
                    void* field);
    bool readTables(hkXmlDocument::Element const& root);
    bool collectObjects(hkXmlDocument::Element const& root);
    bool eventIndex(hkXmlDocument::Element const& element, char const* name, int& indexOut);
    hkbGenerator* build(hkXmlDocument::Element const& from, char const* id);
    hkReferencedObject* buildObject(hkXmlDocument::Element const& from, char const* id);
    hkReferencedObject* buildNode(hkXmlDocument::Element const& element);
    bool needsVersion2(hkXmlDocument::Element const& element);
    bool needsVersion3(hkXmlDocument::Element const& element);
    hkbGenerator* buildModifierGenerator(hkXmlDocument::Element const& element);
    hkReferencedObject* buildRegistered(hkXmlDocument::Element const& element, hkClass const& klass,
                                        hkTypeInfo const& info);
    bool readObjectMembers(hkXmlDocument::Element const& element, hkClass const& klass,
                           hkReferencedObject& object);
    bool readObjectMember(hkXmlDocument::Element const& element, hkClassMember const& member,
                          char const* text, unsigned char* field);
    bool readInnerObjects(hkXmlDocument::Element const& element, hkClass const& klass,
                          hkReferencedObject& object);
    bool readArrayItem(hkXmlDocument::Element const& inner, hkClassMember const& member,
                       unsigned char* field);
    // Version 3: an embedded record given by an inner element, and an array of reals by a list.
    bool readStructMember(hkXmlDocument::Element const& inner, hkClassMember const& member,
                          unsigned char* field);
    bool readRealArray(hkXmlDocument::Element const& element, hkClassMember const& member, char const* text,
                       unsigned char* field);
    bool readBinding(hkXmlDocument::Element const& inner, hkClass const& klass,
                     hkbVariableBindingSet& bindings);
    hkbGenerator* buildClip(hkXmlDocument::Element const& element);
    hkbGenerator* buildBlender(hkXmlDocument::Element const& element);
    hkbGenerator* buildStateMachine(hkXmlDocument::Element const& element);
    hkbGenerator* buildReference(hkXmlDocument::Element const& element);
    // The transition's effect: an object of the file that is a transition effect (version 2).
    bool readTransitionEffect(hkXmlDocument::Element const& inner, char const* id,
                              hkbTransitionEffect*& effectOut);
    bool checkChildren(hkXmlDocument::Element const& element, char const* allowed);

    std::string m_fileName;
    hkXmlDocument m_document;
    hkbBehaviorGraph* m_graph = nullptr;
    std::vector<Object> m_objects;
    int m_version = 0;
};
