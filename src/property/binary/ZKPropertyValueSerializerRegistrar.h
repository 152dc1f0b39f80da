/*
 * Declares the registration step that fills a serializer mapper, carrying what the container
 * serializers need.
 */
#pragma once

class IZKErrorHandler;
class IZKPropertySerializer;
class ZKPropertyTypeToSerializationObjectMapper;

// Registers one serializer per serializable type.
class ZKPropertyValueSerializerRegistrar
{
public:
    ZKPropertyValueSerializerRegistrar(IZKPropertySerializer const& propertySerializer,
                                       IZKErrorHandler& errors)
        : mPropertySerializer(propertySerializer), mErrors(errors)
    {
    }

    void registerSerializers(ZKPropertyTypeToSerializationObjectMapper& mapper);

private:
    // Both references are handed on to the registered container serializers, so their targets must
    // outlive the mapper's use, not just this object.
    IZKPropertySerializer const& mPropertySerializer;
    IZKErrorHandler& mErrors;
};
