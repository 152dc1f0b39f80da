#pragma once

// The fixed shapes in which the binary property-map form stores values; every property type maps
// to one of them, Invalid when it has no binary form.
namespace ZKSerializableType
{
enum ZKSerializableType : int
{
    Bool = 0,
    Int = 1,
    UnsignedInt = 2,
    Float = 3,
    Vector2 = 4,
    Vector3 = 5,
    Transform = 6,
    IntList = 7,
    FloatList = 8,
    String = 9,
    StringToken = 10,
    UnicodeString = 11,
    UnicodeStringToken = 12,
    PropertyVector = 13,
    PropertyMap = 14,
    PropertyPair = 15,
    Enum = 16,
    PropertyKey = 17,
    Raw = 18,
    Invalid = 19,
};
} // namespace ZKSerializableType
