#pragma once

class hkClass;
class hkClassEnum;
class hkCustomAttributes;

// One member of a stored class: its name, kind and byte offset in the file's record.
class hkClassMember
{
public:
    enum Type
    {
        TYPE_VOID,
        TYPE_BOOL,
        TYPE_INT8,
        TYPE_UINT8,
        TYPE_INT16,
        TYPE_UINT16,
        TYPE_INT32,
        TYPE_UINT32,
        TYPE_REAL,
        TYPE_VECTOR4,
        TYPE_MATRIX4,
        TYPE_POINTER,
        TYPE_CSTRING,
        TYPE_STRUCT,
        TYPE_VARIANT,
        // pointer and count
        TYPE_SIMPLEARRAY,
        // class pointer, data pointer and count
        TYPE_HOMOGENEOUSARRAY,
        TYPE_QSTRANSFORM,
        // an array of subtype elements
        TYPE_ARRAY,
        // stored in an integer of subtype, named by the member's enum
        TYPE_ENUM,
        TYPE_FLAGS,
    };

    enum Flags
    {
        FLAG_NOT_VARIABLE = 4,
        // Run-time state: never read from or written to a file.
        SERIALIZE_IGNORED = 1024,
    };

    char const* m_name;
    hkClass const* m_class; // the pointed or contained class, or null
    Type m_type;
    Type m_subtype; // element type of arrays and pointers
    int m_offset;
    int m_flags = 0;
    hkClassEnum const* m_enum = nullptr; // the names of an enum or flags member
    hkCustomAttributes const* m_attributes = nullptr;

    char const* getName() const { return m_name; }
    Type getType() const { return m_type; }
    Type getSubType() const { return m_subtype; }
    int getOffset() const { return m_offset; }
    int getFlags() const { return m_flags; }
    hkClassEnum const* getEnumClass() const { return m_enum; }
    hkCustomAttributes const* getAttributes() const { return m_attributes; }
};
