/*
 * Turns the XML text of a behaviour file into a graph and its node objects. run parses the text,
 * reads the header, fills the event and variable tables, lists the objects by id, builds each one
 * and last looks up the root. The order matters: bindings and triggers are resolved against the
 * tables and references against the list, so an object may be named before the place where it is
 * defined. Building recurses from an object into those it names, and m_objects keeps the results
 * for sharing and release. The first fault ends the read with null; fail words the report.
 */
#include "behaviour/hkbBehaviorGraphReader.h"

#include "behaviour/hkbBehaviorFileClasses.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorReferenceGenerator.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbModifier.h"
#include "behaviour/hkbModifierGenerator.h"
#include "behaviour/hkbNodeClasses.h"
#include "behaviour/hkbObjectArray.h"
#include "behaviour/hkbRoleAttribute.h"
#include "behaviour/hkbStateMachine.h"
#include "behaviour/hkbTransitionEffect.h"
#include "physkit/hkBuiltinTypeRegistry.h"
#include "physkit/hkClass.h"
#include "physkit/hkCustomAttributes.h"
#include "physkit/hkError.h"
#include "physkit/hkTypeInfo.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

std::size_t hkbBehaviorGraphReaderSizeOf(hkClassMember const& member);
hkbRoleAttribute const* hkbBehaviorGraphReaderRoleOf(hkClassMember const& member);

// One reader serves one file. It lives on the stack, so its destructor releases what it still
// holds on success and on every early return alike.
hkbBehaviorGraph* hkbBehaviorGraphReader::read(char const* text, std::size_t size, char const* fileName)
{
    hkbBehaviorGraphReader reader(fileName);
    return reader.run(text, size);
}

hkbBehaviorGraphReader::hkbBehaviorGraphReader(char const* fileName)
    : m_fileName(fileName ? fileName : "(unnamed)")
{
}

// Gives back the reference the table holds on each built object, so one that nobody else counts
// goes away here. An object whose build failed has a null m_node and was already released by its
// builder. m_graph is non-null only when run gave up after creating it, since a successful run
// clears it.
hkbBehaviorGraphReader::~hkbBehaviorGraphReader()
{
    for (Object& object : m_objects)
        if (object.m_node)
            object.m_node->removeReference();
    if (m_graph)
        m_graph->removeReference();
}

// Reports the fault with the file, element, id if there is one, and line, then returns false
// whatever happens. Callers lean on that: bool methods return the call itself, pointer methods
// write "fail(...), nullptr", and some conditions use "!fail(...)" to report and go on into the
// clean-up branch.
bool hkbBehaviorGraphReader::fail(hkXmlDocument::Element const& element, char const* what)
{
    char const* id = hkXmlDocument::findAttribute(element, "id");
    std::string message = "behaviour file '" + m_fileName + "': <" + element.m_name + ">";
    if (id)
        message += " '" + std::string(id) + "'";
    message += " on line " + std::to_string(element.m_line) + ": " + what;
    hkError::report(kReportId, message.c_str());
    return false;
}

// Runs the whole read and hands the finished graph to the caller. The early returns free nothing
// themselves, because the graph and the built objects belong to the reader until the last lines.
hkbBehaviorGraph* hkbBehaviorGraphReader::run(char const* text, std::size_t size)
{
    if (!text || size > kMaxFileSize)
    {
        hkError::report(kReportId,
                        ("behaviour file '" + m_fileName + "': missing or larger than 4 MiB").c_str());
        return nullptr;
    }
    if (!m_document.parse(text, size))
    {
        hkError::report(kReportId, ("behaviour file '" + m_fileName + "': " + m_document.getError()).c_str());
        return nullptr;
    }
    hkXmlDocument::Element const& root = m_document.getRoot();
    // The header's strings point into the parsed document, so m_root can still be used after all
    // the objects are built.
    hkbBehaviorFileRecord header{};
    if (root.m_name != "behaviour")
        return fail(root, "not a behaviour file"), nullptr;
    m_graph = new hkbBehaviorGraph();
    if (!readRecord(root, hkbBehaviorFileClasses::behavior(), &header, false))
        return nullptr;
    if (header.m_version < kOldestVersion || header.m_version > kVersion)
        return fail(root, "version is not 1, 2 or 3"), nullptr;
    // Set before any object is built, because the builders ask it which features the file may use.
    m_version = header.m_version;
    if (!header.m_root)
        return fail(root, "names no root generator"), nullptr;
    if (header.m_name)
        m_graph->setName(header.m_name);
    if (!readTables(root) || !collectObjects(root))
        return nullptr;
    // Every object is built, so a fault in one the root does not reach is found too.
    for (Object const& object : m_objects)
        if (!buildObject(root, object.m_id.c_str()))
            return nullptr;
    // The loop above has already built this object, so the call finds it in the table and adds the
    // check that it is a generator.
    hkbGenerator* rootGenerator = build(root, header.m_root);
    if (!rootGenerator)
        return nullptr;
    m_graph->setRootGenerator(rootGenerator);
    hkbBehaviorGraph* graph = m_graph;
    // Ownership passes to the caller here; without this line the destructor would release the
    // graph being returned.
    m_graph = nullptr;
    return graph;
}

// Fills the graph's tables from the event and variable elements and passes over all others, which
// collectObjects takes up next. Indices follow file order: the third event element gets index 2,
// wherever other elements stand between them.
bool hkbBehaviorGraphReader::readTables(hkXmlDocument::Element const& root)
{
    for (int child : root.m_children)
    {
        hkXmlDocument::Element const& element = m_document.getElement(child);
        hkbBehaviorGraphData& data = m_graph->getData();
        if (element.m_name == "event")
        {
            hkbEventFileRecord record{};
            // A null list means no inner elements are accepted.
            if (!readRecord(element, hkbBehaviorFileClasses::event(), &record, false) ||
                !checkChildren(element, nullptr))
                return false;
            // Distinct names are enforced here because addEvent does not look for duplicates. The
            // count is tested before adding, so 1024 events pass and the next one fails.
            if (!record.m_name || data.findEvent(record.m_name) >= 0 || data.getNumEvents() >= kMaxEvents)
                return fail(element, "event without a name, with a name taken, or beyond 1024 events");
            data.addEvent(record.m_name);
        }
        else if (element.m_name == "variable")
        {
            hkbVariableFileRecord record{};
            if (!readRecord(element, hkbBehaviorFileClasses::variable(), &record, false) ||
                !checkChildren(element, nullptr))
                return false;
            if (!record.m_name || data.findVariable(record.m_name) >= 0 ||
                data.getNumVariables() >= kMaxVariables)
                return fail(element, "variable without a name, with a name taken, or beyond 1024 variables");
            // The record's type goes into the table as it is, so the enumeration that names it in
            // the file must use the numbers of VariableType.
            auto const type = static_cast<hkbBehaviorGraphData::VariableType>(record.m_type);
            int const index = data.addVariable(record.m_name, type);
            if (type == hkbBehaviorGraphData::VARIABLE_TYPE_REAL)
                data.setVariableReal(index, record.m_value);
            else if (type == hkbBehaviorGraphData::VARIABLE_TYPE_BOOL)
                data.setVariableBool(index, record.m_value != 0.0f);
            else if (type != hkbBehaviorGraphData::VARIABLE_TYPE_VECTOR4 &&
                     type != hkbBehaviorGraphData::VARIABLE_TYPE_QUATERNION)
            {
                // Both tests come before the cast, which is undefined for a float outside the
                // integer's range. 2.5 fails the floor test and 3000000000 the magnitude test,
                // while -7 passes both. The comparison is written negated so that a NaN would fail
                // it too.
                if (!(std::fabs(record.m_value) < 2147483648.0f) ||
                    record.m_value != std::floor(record.m_value))
                    return fail(element, "integer variable's value is not a 32-bit integer");
                data.setVariableWord(index, static_cast<hkInt32>(record.m_value));
            }
        }
    }
    return true;
}

// Lists each object with its id and its element's index but builds nothing yet. With the full list
// in place buildObject can follow a reference to an object further down the file.
bool hkbBehaviorGraphReader::collectObjects(hkXmlDocument::Element const& root)
{
    for (int child : root.m_children)
    {
        hkXmlDocument::Element const& element = m_document.getElement(child);
        if (element.m_name == "event" || element.m_name == "variable")
            continue;
        char const* id = hkXmlDocument::findAttribute(element, "id");
        // An empty id is refused like a missing one, since references find objects by this text.
        if (!id || !*id)
            return fail(element, "object without an id");
        if (static_cast<int>(m_objects.size()) >= kMaxObjects)
            return fail(element, "more than 1024 objects");
        // Ids must be distinct because buildObject searches by id alone and would have no way to
        // choose between two objects.
        for (Object const& object : m_objects)
            if (object.m_id == id)
                return fail(element, "id already taken");
        // No node yet and not being built: the state from which buildObject starts.
        m_objects.push_back({id, child, nullptr, false});
    }
    return true;
}

// Builds the named object and narrows it to a generator. The pointer is borrowed, as the table
// keeps the reference, so callers do not release it on their own failure paths.
hkbGenerator* hkbBehaviorGraphReader::build(hkXmlDocument::Element const& from, char const* id)
{
    hkReferencedObject* object = buildObject(from, id);
    auto* generator = dynamic_cast<hkbGenerator*>(object);
    // A null object was already reported by buildObject, so only one of the wrong kind is reported
    // here. This also keeps a null id out of the string, because a null id finds no object.
    if (object && !generator)
        fail(from, ("refers to '" + std::string(id) + "', which is no generator").c_str());
    return generator;
}

// Returns the object with this id, building it on first use. Later references get the same
// pointer, so two blenders that name one clip share it. The element passed as from is the one
// making the reference, and is blamed when the id is unknown.
hkReferencedObject* hkbBehaviorGraphReader::buildObject(hkXmlDocument::Element const& from, char const* id)
{
    Object* object = nullptr;
    // A null id matches nothing and falls through to the report below, so callers may pass a
    // missing attribute straight on.
    for (Object& candidate : m_objects)
        if (id && candidate.m_id == id)
            object = &candidate;
    if (!object)
        return fail(from, ("refers to '" + std::string(id ? id : "") + "', which is no object").c_str()),
               nullptr;
    if (object->m_node)
        return object->m_node;
    hkXmlDocument::Element const& element = m_document.getElement(object->m_element);
    // The mark is still set only when the object is reached again from inside its own build. If A
    // names B and B names A, building A marks it, B asks for A, and the read fails here instead of
    // recursing without end.
    if (object->m_building)
        return fail(element, "lies below itself"), nullptr;
    object->m_building = true;
    hkReferencedObject* node = buildNode(element);
    // The table may have moved while the nodes below were built.
    for (Object& built : m_objects)
        if (built.m_element == object->m_element)
        {
            built.m_building = false;
            built.m_node = node;
        }
    return node;
}

// Picks the builder by element name. The five names tested first have file records of their own;
// any other name must be a class in the type registry and is read through its reflected members.
hkReferencedObject* hkbBehaviorGraphReader::buildNode(hkXmlDocument::Element const& element)
{
    if (element.m_name == "hkbClipGenerator")
        return buildClip(element);
    if (element.m_name == "hkbBlenderGenerator")
        return buildBlender(element);
    if (element.m_name == "hkbStateMachine")
        return buildStateMachine(element);
    if (element.m_name == "hkbBehaviorReferenceGenerator")
        return buildReference(element);
    if (element.m_name == "hkbModifierGenerator")
        return buildModifierGenerator(element);
    hkBuiltinTypeRegistry const& registry = hkBuiltinTypeRegistry::getInstance();
    hkClass const* klass = registry.getClassByName(element.m_name.c_str());
    hkTypeInfo const* info = registry.getTypeInfoByName(element.m_name.c_str());
    // Only counted objects the kit can make (they have load hooks) belong in a graph file.
    if (klass && info && info->getFinishFunction() && hkReferencedObjectClass.isSuperClass(*klass))
        return buildRegistered(element, *klass, *info);
    return fail(element, "unknown class"), nullptr;
}

// True when the file's version allows the element, otherwise the fault is reported and the result
// is false. Callers put it first in a condition, so a file that is too old gets this message and
// not one about an unknown member.
bool hkbBehaviorGraphReader::needsVersion2(hkXmlDocument::Element const& element)
{
    return m_version >= 2 || fail(element, "needs a file of version 2");
}

bool hkbBehaviorGraphReader::needsVersion3(hkXmlDocument::Element const& element)
{
    return m_version >= 3 || fail(element, "needs a file of version 3");
}

// Wraps one generator and one modifier, both named by id. Both are built before the wrapper is
// created, so the early returns have nothing to release.
hkbGenerator* hkbBehaviorGraphReader::buildModifierGenerator(hkXmlDocument::Element const& element)
{
    hkbModifierGeneratorFileRecord record{};
    if (!needsVersion2(element) ||
        !readRecord(element, hkbBehaviorFileClasses::modifierGenerator(), &record, true) ||
        !checkChildren(element, nullptr))
        return nullptr;
    hkbGenerator* generator = build(element, record.m_generator);
    if (!generator)
        return nullptr;
    hkReferencedObject* object = buildObject(element, record.m_modifier);
    auto* modifier = dynamic_cast<hkbModifier*>(object);
    // A null object has its report already; one of another class is reported here. Either way the
    // result is null.
    if (!modifier)
        return object ? fail(element, "its modifier is no modifier"), nullptr : nullptr;
    auto* wrapper = new hkbModifierGenerator(generator, modifier);
    wrapper->setName(record.m_name ? record.m_name : "");
    return wrapper;
}

// Builds an object of a registry class: storage, finish hook, member defaults, attributes, inner
// elements and last the object's own validity check. A new reference is returned for the table to
// keep.
hkReferencedObject* hkbBehaviorGraphReader::buildRegistered(hkXmlDocument::Element const& element,
                                                            hkClass const& klass, hkTypeInfo const& info)
{
    if (!needsVersion2(element))
        return nullptr;
    // The kit's way: storage of the class's size, made an object by the class's finish hook; the
    // object is counted as any other and goes back to the heap with its last reference.
    void* storage = ::operator new(static_cast<std::size_t>(klass.getObjectSize()));
    info.getFinishFunction()(storage, 1);
    auto* object = static_cast<hkReferencedObject*>(storage);
    // isValid reports through this pointer. It stays null when the object is accepted, and also
    // when the object is neither a modifier nor a generator, for then no check is made.
    char const* reason = nullptr;
    // Attributes come first and inner elements second; a failure in the first skips the second.
    bool const read = readObjectMembers(element, klass, *object) && readInnerObjects(element, klass, *object);
    if (read)
    {
        if (auto const* modifier = dynamic_cast<hkbModifier const*>(object))
            modifier->isValid(reason);
        else if (auto const* generator = dynamic_cast<hkbGenerator const*>(object))
            generator->isValid(reason);
    }
    // Here fail serves for its report: it returns false, so a non-null reason leads into the
    // release below. When reading failed the left side already decides, and no second message is
    // written.
    if (!read || (reason && !fail(element, reason)))
    {
        // The object is not in the table yet, so the reader's destructor would miss it.
        object->removeReference();
        return nullptr;
    }
    return object;
}

// Writes the class defaults into the object and then lets the attributes overwrite them. Fields
// are reached as the object's address plus the member's offset, so klass must describe the
// object's real layout.
bool hkbBehaviorGraphReader::readObjectMembers(hkXmlDocument::Element const& element, hkClass const& klass,
                                               hkReferencedObject& object)
{
    auto* bytes = reinterpret_cast<unsigned char*>(&object);
    // Covers the class and its ancestors. Array and struct members have a copy size of 0, so a
    // live container in the object is not overwritten with raw bytes.
    for (hkClass const* c = &klass; c; c = c->getParent())
        for (int i = 0; i < c->getNumDeclaredMembers(); ++i)
            if (void const* value = c->getDeclaredDefault(i))
                std::memcpy(bytes + c->getDeclaredMember(i).getOffset(), value,
                            hkbBehaviorGraphReaderSizeOf(c->getDeclaredMember(i)));
    for (hkXmlDocument::Attribute const& attribute : element.m_attributes)
    {
        // The id belongs to the object table and is no member of the class.
        if (attribute.m_name == "id")
            continue;
        auto* node = dynamic_cast<hkbNode*>(&object);
        // A node takes its name through setName. For an object that is no node, "name" is looked
        // up as a member like any other attribute.
        if (attribute.m_name == "name" && node)
        {
            node->setName(attribute.m_value);
            continue;
        }
        hkClassMember const* member = klass.getMemberByNameIncludingParents(attribute.m_name.c_str());
        if (!member)
            return fail(element, ("unknown member '" + attribute.m_name + "'").c_str());
        // A member marked as not serialized is known to the class but may not be set from a file.
        if (member->getFlags() & hkClassMember::SERIALIZE_IGNORED)
            return fail(element, ("member '" + attribute.m_name + "' is never stored").c_str());
        if (!readObjectMember(element, *member, attribute.m_value.c_str(), bytes + member->getOffset()))
            return false;
    }
    return true;
}

// Handles the kinds of member that need more than readMember: lists of reals, event names and
// vectors. The rest is passed on to readMember, and kinds that are written as inner elements are
// refused with a message saying so.
bool hkbBehaviorGraphReader::readObjectMember(hkXmlDocument::Element const& element,
                                              hkClassMember const& member, char const* text,
                                              unsigned char* field)
{
    std::string const what = "member '" + std::string(member.getName()) + "' ";
    hkbRoleAttribute const* role = hkbBehaviorGraphReaderRoleOf(member);
    if (member.getType() == hkClassMember::TYPE_ARRAY && member.getSubType() == hkClassMember::TYPE_REAL)
        return readRealArray(element, member, text, field);
    if (member.getType() == hkClassMember::TYPE_ARRAY)
        return fail(element, (what + "is given by inner elements").c_str());
    if (member.getType() == hkClassMember::TYPE_STRUCT)
        return fail(element, (what + "is given by an inner element").c_str());
    // The file gives an event by name while the field holds its index in the graph's event table.
    // This test must come before the general integer case, which would try to parse the name as a
    // number.
    if (role && role->m_role == hkbRoleAttribute::ROLE_EVENT_ID)
    {
        int event = -1;
        if (member.getType() != hkClassMember::TYPE_INT32 || !eventIndex(element, text, event))
            return false;
        std::memcpy(field, &event, sizeof(event));
        return true;
    }
    if (member.getType() != hkClassMember::TYPE_VECTOR4)
        return readMember(element, member, text, field);
    // Zeroed so that a vector written with three numbers gets 0 as its fourth.
    hkReal values[4] = {};
    char const* cursor = text;
    int count = 0;
    for (; count < 4; ++count)
    {
        char* end = nullptr;
        // strtof sets errno on a range error but does not clear it on success, so a value left
        // from an earlier call would look like a fault.
        errno = 0;
        values[count] = std::strtof(cursor, &end);
        // Nothing was converted: either the text has ended or something other than a number
        // follows. The test after the loop tells the two apart.
        if (end == cursor)
            break;
        if (errno == ERANGE || !std::isfinite(values[count]))
            return fail(element, (what + "is not a vector of finite numbers").c_str());
        cursor = end;
    }
    while (*cursor == ' ')
        ++cursor;
    // "1 2 3" stops with count 3 at the end of the text and passes. "1 2" has too few numbers, and
    // "1 2 3 4 5" leaves the cursor on the 5, so both fail.
    if (count < 3 || *cursor != '\0')
        return fail(element, (what + "is not a vector of three or four numbers").c_str());
    std::memcpy(field, values, sizeof(values));
    return true;
}

// Reads the elements inside a registry object: bindings, records held by value and items of object
// arrays. The accepted element names are taken from the class, so a new member of a fitting kind
// needs no change here.
bool hkbBehaviorGraphReader::readInnerObjects(hkXmlDocument::Element const& element, hkClass const& klass,
                                              hkReferencedObject& object)
{
    auto* modifier = dynamic_cast<hkbModifier*>(&object);
    auto* generator = dynamic_cast<hkbGenerator*>(&object);
    // Modifiers and generators each have a binding set of their own. For any other object this is
    // null and "bind" is left out of the accepted names, so checkChildren stops the read before
    // the pointer is used.
    hkbVariableBindingSet* bindings = modifier    ? &modifier->m_variableBindings
                                      : generator ? &generator->m_variableBindings
                                                  : nullptr;
    // Every name stands between two spaces, the form checkChildren searches for: a modifier with
    // an array member "items" gives " bind items ".
    std::string allowed = bindings ? " bind " : " ";
    for (int i = 0; i < klass.getNumMembers(); ++i)
    {
        hkClassMember const& member = klass.getMember(i);
        bool const objects = member.getType() == hkClassMember::TYPE_ARRAY &&
                             member.getSubType() == hkClassMember::TYPE_POINTER && member.m_class;
        bool const record = member.getType() == hkClassMember::TYPE_STRUCT && member.m_class &&
                            !(member.getFlags() & hkClassMember::SERIALIZE_IGNORED);
        if (objects || record)
            allowed += std::string(member.getName()) + " ";
    }
    if (!checkChildren(element, allowed.c_str()))
        return false;
    auto* bytes = reinterpret_cast<unsigned char*>(&object);
    for (int child : element.m_children)
    {
        hkXmlDocument::Element const& inner = m_document.getElement(child);
        if (inner.m_name == "bind")
        {
            if (!readBinding(inner, klass, *bindings))
                return false;
            continue;
        }
        // The lookup is not tested for null because checkChildren has let through only "bind" and
        // names taken from this class.
        hkClassMember const& member = *klass.getMemberByNameIncludingParents(inner.m_name.c_str());
        // Of the two kinds accepted above, a struct is filled in place and a pointer array gains
        // one item.
        bool const read = member.getType() == hkClassMember::TYPE_STRUCT
                              ? readStructMember(inner, member, bytes + member.getOffset())
                              : readArrayItem(inner, member, bytes + member.getOffset());
        if (!read)
            return false;
    }
    return true;
}

// Adds one referenced object to an array member. One element adds one item, so the array's order
// is the order of the elements in the file.
bool hkbBehaviorGraphReader::readArrayItem(hkXmlDocument::Element const& inner, hkClassMember const& member,
                                           unsigned char* field)
{
    hkbObjectReferenceFileRecord record{};
    if (!readRecord(inner, hkbBehaviorFileClasses::objectReference(), &record, false) ||
        !checkChildren(inner, nullptr))
        return false;
    hkReferencedObject* item = buildObject(inner, record.m_object);
    if (!item)
        return false;
    hkClass const* itemClass = hkBuiltinTypeRegistry::getInstance().getClassOfInstance(*item);
    // The kit's own generators have no instance records; an array of generators takes any.
    bool const generator = member.m_class == &hkbGeneratorClass && dynamic_cast<hkbGenerator*>(item);
    // The item's class must fit the class the array declares. An item without a class record is
    // refused unless the generator exception applies.
    if (!generator && (!itemClass || !member.m_class->isSuperClass(*itemClass)))
        return fail(inner, ("refers to '" + std::string(record.m_object) + "', which is no " +
                            member.m_class->getName())
                               .c_str());
    reinterpret_cast<hkbObjectArray*>(field)->add(item);
    return true;
}

// Fills a record that lies inside the object. It uses readAttributes and not readRecord, which
// would first zero the record and lay defaults over it; fields without an attribute thus keep what
// the object already had.
bool hkbBehaviorGraphReader::readStructMember(hkXmlDocument::Element const& inner,
                                              hkClassMember const& member, unsigned char* field)
{
    return needsVersion3(inner) && checkChildren(inner, nullptr) &&
           readAttributes(inner, *member.m_class, field, false);
}

// Reads a list of numbers such as "0 0.5 1" into a member that is a vector of hkReal. The numbers
// are gathered in a local vector and moved into the field at the end, so a faulty list leaves the
// field as it was. Empty text gives an empty list.
bool hkbBehaviorGraphReader::readRealArray(hkXmlDocument::Element const& element, hkClassMember const& member,
                                           char const* text, unsigned char* field)
{
    if (!needsVersion3(element))
        return false;
    std::string const what = "member '" + std::string(member.getName()) + "' ";
    std::vector<hkReal> values;
    char const* cursor = text;
    for (;;)
    {
        while (*cursor == ' ')
            ++cursor;
        if (*cursor == '\0')
            break;
        char* end = nullptr;
        errno = 0;
        hkReal const value = std::strtof(cursor, &end);
        // Each number must end at a space or at the end of the text. In "1,2" strtof stops at the
        // comma, so the list is refused and not cut short.
        if (end == cursor || (*end != ' ' && *end != '\0') || errno == ERANGE || !std::isfinite(value))
            return fail(element, (what + "is not a list of finite numbers").c_str());
        // Tested before the push, so 256 numbers are accepted and the 257th fails.
        if (values.size() == kMaxChildElements)
            return fail(element, (what + "holds more than 256 numbers").c_str());
        values.push_back(value);
        cursor = end;
    }
    *reinterpret_cast<std::vector<hkReal>*>(field) = std::move(values);
    return true;
}

// Ties a member of the object to a variable of the graph. The binding records the member's byte
// offset, the kind of value, the variable's index and whether the member is an output. Names and
// types are checked here, once, and the binding is added only after all the checks pass.
bool hkbBehaviorGraphReader::readBinding(hkXmlDocument::Element const& inner, hkClass const& klass,
                                         hkbVariableBindingSet& bindings)
{
    hkbBindFileRecord record{};
    if (!readRecord(inner, hkbBehaviorFileClasses::bind(), &record, false) || !checkChildren(inner, nullptr))
        return false;
    hkClassMember const* member =
        record.m_member ? klass.getMemberByNameIncludingParents(record.m_member) : nullptr;
    hkbRoleAttribute const* role = member ? hkbBehaviorGraphReaderRoleOf(*member) : nullptr;
    // Refuses an unknown or missing member, one that is not serialized, and one whose role says it
    // may not follow a variable. A member without a role passes the last test.
    if (!member || (member->getFlags() & hkClassMember::SERIALIZE_IGNORED) ||
        (role && (role->m_flags & hkbRoleAttribute::FLAG_NOT_VARIABLE)))
        return fail(inner, "binds no member that a variable can be bound to");
    hkbBehaviorGraphData const& data = m_graph->getData();
    int const variable = record.m_variable ? data.findVariable(record.m_variable) : -1;
    if (variable < 0)
        return fail(inner, "binds a variable the graph does not have");
    using V = hkbBehaviorGraphData;
    using B = hkbVariableBindingSet;
    V::VariableType const type = data.getVariableType(variable);
    // Starts as a real binding, which suits both a real member and a single vector component; the
    // switch below changes the type for the other kinds.
    hkbVariableBindingSet::Binding binding{member->getOffset(), B::BINDING_REAL, variable,
                                           role && (role->m_flags & hkbRoleAttribute::FLAG_OUTPUT)};
    bool fits = false;
    if (record.m_component)
    {
        std::string const component = record.m_component;
        // The letter's position is its place in the vector: "z" is found at 2, so the offset grows
        // by 2 * sizeof(hkReal), 8 bytes. The size test is needed as well, because find also
        // accepts longer pieces such as "xy", which it finds at 0.
        std::size_t const index = std::string("xyzw").find(component);
        fits = member->getType() == hkClassMember::TYPE_VECTOR4 && component.size() == 1 &&
               index != std::string::npos && type == V::VARIABLE_TYPE_REAL;
        // For an unknown letter the index is npos and this sum means nothing, but fits is then
        // false and the binding is dropped.
        binding.m_offset += static_cast<int>(index * sizeof(hkReal));
    }
    else
        switch (member->getType())
        {
        case hkClassMember::TYPE_REAL:
            fits = type == V::VARIABLE_TYPE_REAL;
            break;
        case hkClassMember::TYPE_BOOL:
            binding.m_type = B::BINDING_BOOL;
            fits = type == V::VARIABLE_TYPE_BOOL;
            break;
        case hkClassMember::TYPE_INT8:
        case hkClassMember::TYPE_INT16:
        case hkClassMember::TYPE_INT32:
            // The binding's type follows the width of the member and not that of the variable. Any
            // of the three integer variable types will do, as each is held in a full 32-bit word.
            binding.m_type = member->getType() == hkClassMember::TYPE_INT8    ? B::BINDING_INT8
                             : member->getType() == hkClassMember::TYPE_INT16 ? B::BINDING_INT16
                                                                              : B::BINDING_INT32;
            fits = type == V::VARIABLE_TYPE_INT8 || type == V::VARIABLE_TYPE_INT16 ||
                   type == V::VARIABLE_TYPE_INT32;
            break;
        case hkClassMember::TYPE_VECTOR4:
            binding.m_type = B::BINDING_VECTOR4;
            // A whole vector member takes a vector variable only. A quaternion variable matches no
            // case of this switch.
            fits = type == V::VARIABLE_TYPE_VECTOR4;
            break;
        // Other kinds of member, such as strings, enumerations and flags, leave fits false and are
        // refused below.
        default:
            break;
        }
    if (!fits)
        return fail(inner, ("member '" + std::string(member->getName()) + "' cannot hold variable '" +
                            record.m_variable + "' of its type")
                               .c_str());
    bindings.addBinding(binding);
    return true;
}

// Accepts the inner elements whose names are in allowed, a list with a space before and after
// every name; null accepts none. Only direct children are looked at.
bool hkbBehaviorGraphReader::checkChildren(hkXmlDocument::Element const& element, char const* allowed)
{
    if (static_cast<int>(element.m_children.size()) > kMaxChildElements)
        return fail(element, "more than 256 inner elements");
    for (int child : element.m_children)
    {
        hkXmlDocument::Element const& inner = m_document.getElement(child);
        // The added spaces make strstr match whole names: " stat " is not found in " state
        // transition ", although "stat" alone would be.
        if (!allowed || std::strstr(allowed, (" " + inner.m_name + " ").c_str()) == nullptr)
            return fail(inner, "unknown element here");
    }
    return true;
}

// Resolves an event name to its index in the graph's table. A missing name gives -1 and the same
// report as an unknown one, so callers need no null test of their own.
bool hkbBehaviorGraphReader::eventIndex(hkXmlDocument::Element const& element, char const* name,
                                        int& indexOut)
{
    indexOut = name ? m_graph->getData().findEvent(name) : -1;
    return indexOut >= 0 || fail(element, "names an event the graph does not have");
}

// Builds a clip from its record and its trigger elements. The animation is kept by name; nothing
// is looked up or loaded here.
hkbGenerator* hkbBehaviorGraphReader::buildClip(hkXmlDocument::Element const& element)
{
    hkbClipGeneratorFileRecord record{};
    // The record and the element names are checked before the clip is created, so this return has
    // nothing to release.
    if (!readRecord(element, hkbBehaviorFileClasses::clipGenerator(), &record, true) ||
        !checkChildren(element, " trigger "))
        return nullptr;
    auto* clip = new hkbClipGenerator();
    clip->setName(record.m_name ? record.m_name : "");
    clip->m_animationName = record.m_animationName ? record.m_animationName : "";
    clip->m_mode = static_cast<hkbClipGenerator::PlaybackMode>(record.m_mode);
    clip->m_playbackSpeed = record.m_playbackSpeed;
    for (int child : element.m_children)
    {
        hkXmlDocument::Element const& inner = m_document.getElement(child);
        hkbTriggerFileRecord trigger{};
        int event = -1;
        // The trigger must read well, name a known event and have a time of zero or more. The
        // negated comparison would catch a NaN too, and "!fail" makes the report part of the
        // condition.
        if (!readRecord(inner, hkbBehaviorFileClasses::trigger(), &trigger, false) ||
            !eventIndex(inner, trigger.m_event, event) ||
            (!(trigger.m_localTime >= 0.0f) && !fail(inner, "trigger's local time is negative")))
        {
            // The clip reaches the object table only after it is returned, so every failure before
            // that must release it here.
            clip->removeReference();
            return nullptr;
        }
        clip->m_triggers.push_back({trigger.m_localTime, event});
    }
    return clip;
}

// Builds a blender, its weighted children and its bindings. Children are added in file order, and
// each is built in full, with everything below it, before the next one is read.
hkbGenerator* hkbBehaviorGraphReader::buildBlender(hkXmlDocument::Element const& element)
{
    hkbBlenderGeneratorFileRecord record{};
    // In a version 1 file "bind" is not in the list, so checkChildren refuses it as an unknown
    // element.
    if (!readRecord(element, hkbBehaviorFileClasses::blenderGenerator(), &record, true) ||
        !checkChildren(element, m_version >= 2 ? " child bind " : " child "))
        return nullptr;
    auto* blender = new hkbBlenderGenerator();
    blender->setName(record.m_name ? record.m_name : "");
    blender->m_flags = record.m_flags;
    blender->m_blendParameter = record.m_blendParameter;
    blender->m_minCyclicBlendParameter = record.m_minCyclicBlendParameter;
    blender->m_maxCyclicBlendParameter = record.m_maxCyclicBlendParameter;
    for (int child : element.m_children)
    {
        hkXmlDocument::Element const& inner = m_document.getElement(child);
        if (inner.m_name == "bind")
        {
            // Offsets are taken from the blender's own class record, which must match the object
            // that owns the binding set.
            if (!readBinding(inner, hkbBlenderGeneratorClass, blender->m_variableBindings))
            {
                blender->removeReference();
                return nullptr;
            }
            continue;
        }
        hkbBlenderChildFileRecord entry{};
        // build runs only when the record was read, so entry.m_generator is not used from a
        // half-read record. Both failures leave a null generator and have been reported already.
        hkbGenerator* generator = readRecord(inner, hkbBehaviorFileClasses::blenderChild(), &entry, false)
                                      ? build(inner, entry.m_generator)
                                      : nullptr;
        if (!generator)
        {
            blender->removeReference();
            return nullptr;
        }
        blender->addChild(generator, entry.m_weight);
    }
    // Checked after the loop because the answer may depend on the children and bindings just
    // added. reason is filled by isValid and passed on as the message.
    if (char const* reason = nullptr; !blender->isValid(reason))
    {
        fail(element, reason);
        blender->removeReference();
        return nullptr;
    }
    return blender;
}

// Builds a state machine in two passes over the same elements: first the transitions, then the
// states, each of which collects the transitions leaving it. A transition may thus stand before or
// after its state in the file.
hkbGenerator* hkbBehaviorGraphReader::buildStateMachine(hkXmlDocument::Element const& element)
{
    hkbStateMachineFileRecord record{};
    if (!readRecord(element, hkbBehaviorFileClasses::stateMachine(), &record, true) ||
        !checkChildren(element, " state transition "))
        return nullptr;
    // A transition waiting for its state. m_used records whether it has found a place in the
    // machine, so that a leftover can be reported at the end.
    struct FileTransition
    {
        hkInt32 m_from;
        hkbStateMachine::TransitionInfo m_info;
        bool m_used;
    };
    std::vector<FileTransition> transitions;
    for (int child : element.m_children)
    {
        hkXmlDocument::Element const& inner = m_document.getElement(child);
        hkbTransitionFileRecord transition{};
        int event = -1;
        if (inner.m_name != "transition")
            continue;
        if (!readRecord(inner, hkbBehaviorFileClasses::transition(), &transition, false) ||
            !eventIndex(inner, transition.m_event, event))
            return nullptr;
        if (!(transition.m_blendTime >= 0.0f))
            return fail(inner, "transition's blend time is negative"), nullptr;
        hkbTransitionEffect* effect = nullptr;
        if (transition.m_effect && !readTransitionEffect(inner, transition.m_effect, effect))
            return nullptr;
        // A negative from state marks a wildcard. It counts as used from the start, since no state
        // will claim it.
        transitions.push_back({transition.m_fromState,
                               {event, transition.m_toState, transition.m_blendTime, effect},
                               transition.m_fromState < 0});
    }
    auto* machine = new hkbStateMachine();
    machine->setName(record.m_name ? record.m_name : "");
    machine->m_startStateId = record.m_startStateId;
    // Wildcards go to the machine itself and not to a state.
    for (FileTransition& transition : transitions)
        if (transition.m_from < 0)
            machine->addWildcardTransition(transition.m_info);
    for (int child : element.m_children)
    {
        hkXmlDocument::Element const& inner = m_document.getElement(child);
        if (inner.m_name != "state")
            continue;
        hkbStateFileRecord state{};
        hkbGenerator* generator = readRecord(inner, hkbBehaviorFileClasses::state(), &state, false)
                                      ? build(inner, state.m_generator)
                                      : nullptr;
        // The generator may be null here; the test below catches that before the state is added.
        hkbStateMachine::StateInfo info{state.m_id, state.m_name ? state.m_name : "", generator, {}};
        for (FileTransition& transition : transitions)
            if (transition.m_from == state.m_id && transition.m_from >= 0)
            {
                info.m_transitions.push_back(transition.m_info);
                transition.m_used = true;
            }
        // The transitions are in info before addState, which is given it by move; info must not be
        // read afterwards. A refused state is reported as an id already taken.
        if (!generator || (!machine->addState(std::move(info)) && !fail(inner, "state id already taken")))
        {
            machine->removeReference();
            return nullptr;
        }
    }
    // isValid runs once all the states are in, then the leftover test. If both find a fault, the
    // leftover transition's message replaces the other, so one report is made.
    char const* reason = nullptr;
    machine->isValid(reason);
    for (FileTransition const& transition : transitions)
        if (!transition.m_used)
            reason = "transition from a state the machine does not have";
    if (reason)
    {
        fail(element, reason);
        machine->removeReference();
        return nullptr;
    }
    return machine;
}

// Builds the effect a transition names and puts it in effectOut, borrowed from the object table.
// Effects are ordinary objects with ids, so several transitions can share one.
bool hkbBehaviorGraphReader::readTransitionEffect(hkXmlDocument::Element const& inner, char const* id,
                                                  hkbTransitionEffect*& effectOut)
{
    if (!needsVersion2(inner))
        return false;
    hkReferencedObject* object = buildObject(inner, id);
    effectOut = dynamic_cast<hkbTransitionEffect*>(object);
    // Three outcomes: an effect gives true, an object of another class is reported here, and a
    // null object gives false without a second report.
    return effectOut ||
           (object &&
            fail(inner, ("refers to '" + std::string(id) + "', which is no transition effect").c_str()));
}

// Keeps the name of another behaviour without opening it, so a name that leads nowhere is not
// found during this read.
hkbGenerator* hkbBehaviorGraphReader::buildReference(hkXmlDocument::Element const& element)
{
    hkbBehaviorReferenceGeneratorFileRecord record{};
    if (!readRecord(element, hkbBehaviorFileClasses::behaviorReferenceGenerator(), &record, true) ||
        !checkChildren(element, nullptr))
        return nullptr;
    auto* reference = new hkbBehaviorReferenceGenerator();
    reference->setName(record.m_name ? record.m_name : "");
    reference->m_behaviorName = record.m_behaviorName ? record.m_behaviorName : "";
    return reference;
}

// Fills a plain file record in three layers: zeros, the class's defaults, then the element's
// attributes. A string with neither attribute nor default stays null, which is why callers test
// names before use. klass must describe exactly the struct that record points to, as its size and
// offsets are trusted.
bool hkbBehaviorGraphReader::readRecord(hkXmlDocument::Element const& element, hkClass const& klass,
                                        void* record, bool hasId)
{
    auto* bytes = static_cast<unsigned char*>(record);
    std::memset(bytes, 0, static_cast<std::size_t>(klass.getObjectSize()));
    // Defaults from the default records, ancestors first; a member without one stays zero.
    std::vector<hkClass const*> chain;
    // Inserting at the front turns the walk from class to parent into an order from the oldest
    // ancestor down, so a default from a derived class is written last and wins.
    for (hkClass const* c = &klass; c; c = c->getParent())
        chain.insert(chain.begin(), c);
    for (hkClass const* c : chain)
        for (int i = 0; i < c->getNumDeclaredMembers(); ++i)
            if (void const* value = c->getDeclaredDefault(i))
                std::memcpy(bytes + c->getDeclaredMember(i).getOffset(), value,
                            hkbBehaviorGraphReaderSizeOf(c->getDeclaredMember(i)));
    return readAttributes(element, klass, bytes, hasId);
}

// Writes each attribute into the member of the same name and leaves the other fields alone. An
// unknown name is a fault, so a misspelt attribute is reported and not passed over.
bool hkbBehaviorGraphReader::readAttributes(hkXmlDocument::Element const& element, hkClass const& klass,
                                            unsigned char* record, bool hasId)
{
    for (hkXmlDocument::Attribute const& attribute : element.m_attributes)
    {
        // For an object with an entry in the table the id is not record data. With hasId false,
        // "id" is looked up as a member like any other name.
        if (hasId && attribute.m_name == "id")
            continue;
        hkClassMember const* member = klass.getMemberByNameIncludingParents(attribute.m_name.c_str());
        if (!member)
            return fail(element, ("unknown member '" + attribute.m_name + "'").c_str());
        if (member->getFlags() & hkClassMember::SERIALIZE_IGNORED)
            return fail(element, ("member '" + attribute.m_name + "' is never stored").c_str());
        if (!readMember(element, *member, attribute.m_value.c_str(), record + member->getOffset()))
            return false;
    }
    return true;
}

// Returns the member's role, or null when the member has no attributes at all. Callers test the
// result before reading the role or its flags.
hkbRoleAttribute const* hkbBehaviorGraphReaderRoleOf(hkClassMember const& member)
{
    return member.getAttributes() ? static_cast<hkbRoleAttribute const*>(
                                        member.getAttributes()->getAttribute("hkb.RoleAttribute"))
                                  : nullptr;
}

// Gives the number of bytes a default takes in its field. Enumerations and flags count by their
// storage type, so an enumeration kept in an INT8 copies 1 byte and leaves its neighbours alone.
std::size_t hkbBehaviorGraphReaderSizeOf(hkClassMember const& member)
{
    hkClassMember::Type const type =
        member.getType() == hkClassMember::TYPE_ENUM || member.getType() == hkClassMember::TYPE_FLAGS
            ? member.getSubType()
            : member.getType();
    switch (type)
    {
    case hkClassMember::TYPE_BOOL:
    case hkClassMember::TYPE_INT8:
    case hkClassMember::TYPE_UINT8:
        return 1;
    case hkClassMember::TYPE_INT16:
    case hkClassMember::TYPE_UINT16:
        return 2;
    case hkClassMember::TYPE_INT32:
    case hkClassMember::TYPE_UINT32:
    case hkClassMember::TYPE_REAL:
        return 4;
    case hkClassMember::TYPE_CSTRING:
        return sizeof(char const*);
    case hkClassMember::TYPE_VECTOR4:
        return sizeof(hkVector4);
    default:
        // Kinds not listed copy nothing, so their fields keep what they had.
        return 0;
    }
}

// Converts one attribute's text to the member's type. Strings, bools and reals are written at
// once; enumerations, flags and integers are first brought to one 64-bit value, then range-checked
// and narrowed by the storage type in the second switch.
bool hkbBehaviorGraphReader::readMember(hkXmlDocument::Element const& element, hkClassMember const& member,
                                        char const* text, void* field)
{
    std::string const what = "member '" + std::string(member.getName()) + "' ";
    long long value = 0;
    switch (member.getType())
    {
    case hkClassMember::TYPE_CSTRING:
        // Stores the address of the text, not a copy. The characters belong to the parsed
        // document, so a record's strings must be copied if they are to outlive it.
        std::memcpy(field, &text, sizeof(text));
        return true;
    case hkClassMember::TYPE_BOOL:
    {
        bool const on = std::strcmp(text, "true") == 0;
        // The match is exact: "True" and "1" are refused.
        if (!on && std::strcmp(text, "false") != 0)
            return fail(element, (what + "is not true or false").c_str());
        std::memcpy(field, &on, 1);
        return true;
    }
    case hkClassMember::TYPE_REAL:
    {
        char* end = nullptr;
        errno = 0;
        float const real = std::strtof(text, &end);
        // The whole text must be one number: "1.5s" leaves end on the s and fails. Infinity and
        // NaN, which strtof accepts as words, are stopped by isfinite.
        if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(real))
            return fail(element, (what + "is not a finite number").c_str());
        std::memcpy(field, &real, sizeof(real));
        return true;
    }
    case hkClassMember::TYPE_ENUM:
    {
        int named = 0;
        // The file gives the value's name, not its number. A member without an enumeration to look
        // in is refused too.
        if (!member.getEnumClass() || !member.getEnumClass()->getValueOfName(text, named))
            return fail(element, (what + "names no value of its enumeration").c_str());
        value = named;
        break;
    }
    case hkClassMember::TYPE_FLAGS:
    {
        std::string const flags = text;
        // Splits the text at each bar and joins the bits. For names A = 1 and B = 4, "A|B" reads
        // A, moves start past the bar, reads B to the end and gives 5. Empty pieces add nothing,
        // so empty text means no flags.
        for (std::size_t start = 0; start <= flags.size();)
        {
            std::size_t const bar = flags.find('|', start);
            std::string const name =
                flags.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            int bit = 0;
            if (!name.empty() &&
                (!member.getEnumClass() || !member.getEnumClass()->getValueOfName(name.c_str(), bit)))
                return fail(element, (what + "names no flag '" + name + "'").c_str());
            value |= bit;
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
        break;
    }
    // Everything else is taken as a decimal integer. "0x10" stops at the x and fails, as does any
    // text with something after the digits.
    default:
    {
        char* end = nullptr;
        errno = 0;
        value = std::strtoll(text, &end, 10);
        if (end == text || *end != '\0' || errno == ERANGE)
            return fail(element, (what + "is not an integer").c_str());
    }
    }
    // An enumeration or flags member is stored in its subtype, so its value passes the same range
    // test as a plain integer of that width.
    hkClassMember::Type const stored =
        member.getType() == hkClassMember::TYPE_ENUM || member.getType() == hkClassMember::TYPE_FLAGS
            ? member.getSubType()
            : member.getType();
    switch (stored)
    {
    case hkClassMember::TYPE_INT8:
        // Tested at 64 bits before narrowing: 300 in an INT8 would otherwise be stored as 44. The
        // other widths follow the same pattern, and the unsigned ones refuse negative numbers.
        if (value < std::numeric_limits<hkInt8>::min() || value > std::numeric_limits<hkInt8>::max())
            return fail(element, (what + "is out of range").c_str());
        *static_cast<hkInt8*>(field) = static_cast<hkInt8>(value);
        return true;
    case hkClassMember::TYPE_INT16:
        if (value < std::numeric_limits<hkInt16>::min() || value > std::numeric_limits<hkInt16>::max())
            return fail(element, (what + "is out of range").c_str());
        *static_cast<hkInt16*>(field) = static_cast<hkInt16>(value);
        return true;
    case hkClassMember::TYPE_UINT16:
        if (value < 0 || value > std::numeric_limits<hkUint16>::max())
            return fail(element, (what + "is out of range").c_str());
        *static_cast<hkUint16*>(field) = static_cast<hkUint16>(value);
        return true;
    case hkClassMember::TYPE_INT32:
        if (value < std::numeric_limits<hkInt32>::min() || value > std::numeric_limits<hkInt32>::max())
            return fail(element, (what + "is out of range").c_str());
        *static_cast<hkInt32*>(field) = static_cast<hkInt32>(value);
        return true;
    case hkClassMember::TYPE_UINT32:
        if (value < 0 || value > std::numeric_limits<hkUint32>::max())
            return fail(element, (what + "is out of range").c_str());
        *static_cast<hkUint32*>(field) = static_cast<hkUint32>(value);
        return true;
    // Reached by a kind that parsed as an integer but has no storage case above; it is refused and
    // the field stays as it was.
    default:
        return fail(element, (what + "has a type files do not hold").c_str());
    }
}
