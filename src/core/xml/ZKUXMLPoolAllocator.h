#pragma once
#include "core/xml/IZKUXMLAllocator.h"
#include "core/xml/ZKUXMLAttribute.h"
#include "core/xml/ZKUXMLComment.h"
#include "core/xml/ZKUXMLDeclaration.h"
#include "core/xml/ZKUXMLElement.h"
#include "core/xml/ZKUXMLPool.h"
#include "core/xml/ZKUXMLText.h"
#include "core/xml/ZKUXMLUnknown.h"

// The XML allocator of the service layer: one fixed pool per kind, in this order, of elements,
// comments, declarations, unknown nodes, text nodes and attributes. A pool that runs dry takes
// further blocks from the memory manager, so reading never stops for want of a node while memory
// lasts; the high-water marks show how large the pools should be.
template <unsigned int Elements, unsigned int Comments, unsigned int Declarations, unsigned int Unknowns,
          unsigned int Texts, unsigned int Attributes>
class ZKUXMLPoolAllocator : public IZKUXMLAllocator
{
public:
    using ElementPool = ZKUXMLPool<sizeof(ZKUXMLElement), Elements>;
    using CommentPool = ZKUXMLPool<sizeof(ZKUXMLComment), Comments>;
    using DeclarationPool = ZKUXMLPool<sizeof(ZKUXMLDeclaration), Declarations>;
    using UnknownPool = ZKUXMLPool<sizeof(ZKUXMLUnknown), Unknowns>;
    using TextPool = ZKUXMLPool<sizeof(ZKUXMLText), Texts>;
    using AttributePool = ZKUXMLPool<sizeof(ZKUXMLAttribute), Attributes>;

    void* allocateElement() override { return mElements.allocate(); }
    void deallocateElement(void* p) override { mElements.deallocate(p); }
    void* allocateComment() override { return mComments.allocate(); }
    void deallocateComment(void* p) override { mComments.deallocate(p); }
    void* allocateDeclaration() override { return mDeclarations.allocate(); }
    void deallocateDeclaration(void* p) override { mDeclarations.deallocate(p); }
    void* allocateUnknown() override { return mUnknowns.allocate(); }
    void deallocateUnknown(void* p) override { mUnknowns.deallocate(p); }
    void* allocateTextNode() override { return mTexts.allocate(); }
    void deallocateTextNode(void* p) override { mTexts.deallocate(p); }
    void* allocateAttribute() override { return mAttributes.allocate(); }
    void deallocateAttribute(void* p) override { mAttributes.deallocate(p); }

    ElementPool const& getElementPool() const { return mElements; }
    CommentPool const& getCommentPool() const { return mComments; }
    DeclarationPool const& getDeclarationPool() const { return mDeclarations; }
    UnknownPool const& getUnknownPool() const { return mUnknowns; }
    TextPool const& getTextPool() const { return mTexts; }
    AttributePool const& getAttributePool() const { return mAttributes; }

private:
    ElementPool mElements;
    CommentPool mComments;
    DeclarationPool mDeclarations;
    UnknownPool mUnknowns;
    TextPool mTexts;
    AttributePool mAttributes;
};
