#pragma once
#include "logic/IZKProducer.h"

// A producer that leaves the list as it is.
template <class T> class ZKANullProducer : public IZKProducer<T>
{
public:
    void produce(typename IZKProducer<T>::Items&) override {}
};
