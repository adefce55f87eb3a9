#pragma once
// The shape of a generated contract type. A holder class declares its elements, in ordinal order of
// their names, each with a value field F<Name>, a flag F<Name>_Specified that only its setter sets (and
// nothing clears), a setter Set<Name> and a stored test Is<Name>Stored. An element class derives from
// its holder and declares nothing. A holder owns every object its elements hold and frees them in its
// destructor: object arrays first, then single objects, each in declaration order.
#include <QList>
#include <QString>

#include "platform/soap/Remotable.h"

namespace erp::contracts {

using soap::ClassBuilder;
using soap::ClassInfo;
using soap::StreamBody;
using soap::TRemotable;
using soap::TXSDateTime;
using soap::TXSDecimal;

// Base of the service interfaces that the units declare and register.
class IInvokable {
public:
    virtual ~IInvokable() = default;
};

// Flags as the contracts combine them.
constexpr int kOptional = soap::pfOptional;
constexpr int kOptionalNillable = soap::pfOptional | soap::pfNillable;

// Frees each item of an owned object array (taken out of its slot first), then empties the array.
template <typename T> void FreeObjectArray(QList<T*>& items) {
    for (qsizetype i = 0; i < items.size(); ++i) {
        T* item = items[i];
        items[i] = nullptr;
        delete item;
    }
    items.clear();
}

// Frees an owned object and leaves the field empty.
template <typename T> void FreeObject(T*& field) {
    T* object = field;
    field = nullptr;
    delete object;
}

} // namespace erp::contracts

// Declares one element: field, flag, setter, stored test and reader. The setter stores the value (a text is
// copied, an array shared, an object referenced without freeing the one held before) and marks it specified.
#define ERP_CONTRACT_ELEMENT(Type, Name)                                                                     \
private:                                                                                                     \
    Type F##Name{};                                                                                          \
    bool F##Name##_Specified = false;                                                                        \
                                                                                                             \
public:                                                                                                      \
    void Set##Name(Type const& value) {                                                                      \
        F##Name = value;                                                                                     \
        F##Name##_Specified = true;                                                                          \
    }                                                                                                        \
    bool Is##Name##Stored() const {                                                                          \
        return F##Name##_Specified;                                                                          \
    }                                                                                                        \
    Type const& Name() const {                                                                               \
        return F##Name;                                                                                      \
    }

// The run-time description of a class; define classInfo() with describeClass in the source.
#define ERP_CONTRACT_CLASS(Class)                                                                            \
public:                                                                                                      \
    static const ::erp::soap::ClassInfo& classInfo();                                                        \
    const ::erp::soap::ClassInfo& remotableClass() const override {                                          \
        return classInfo();                                                                                  \
    }

// One element in a class description: b.ERP_CONTRACT_PROP(Proprietario2, CIOT, kOptionalNillable)
#define ERP_CONTRACT_PROP(Class, Name, Flags)                                                                \
    prop(QStringLiteral(#Name), &Class::F##Name, &Class::Set##Name, &Class::Is##Name##Stored, Flags)

// A required element: no flag, always written; the setter stores the value and the stored test is true.
#define ERP_CONTRACT_REQUIRED(Type, Name)                                                                    \
private:                                                                                                     \
    Type F##Name{};                                                                                          \
                                                                                                             \
public:                                                                                                      \
    void Set##Name(Type const& value) {                                                                      \
        F##Name = value;                                                                                     \
    }                                                                                                        \
    bool Is##Name##Stored() const {                                                                          \
        return true;                                                                                         \
    }                                                                                                        \
    Type const& Name() const {                                                                               \
        return F##Name;                                                                                      \
    }
