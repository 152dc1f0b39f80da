#pragma once
#include "logic/IZKPredicate.h"
#include "logic/IZKProducer.h"

#include <memory>
#include <vector>

// Removes from the list, in place and keeping the order of the rest, every item the predicate rejects; owns
// the predicate.
template <class T> class ZKAFilteredProducer : public IZKProducer<T>
{
public:
    explicit ZKAFilteredProducer(IZKPredicate<T>* predicate) : mPredicate(predicate) {}

    void produce(typename IZKProducer<T>::Items& items) override
    {
        std::erase_if(items, [this](T const* item) { return !mPredicate->check(*item); });
    }

private:
    std::unique_ptr<IZKPredicate<T>> mPredicate;
};
