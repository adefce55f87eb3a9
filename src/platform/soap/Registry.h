#pragma once
// The SOAP run time's two registries: invokable interfaces (namespace, encoding, SOAP action, style,
// operations and their parameters) and remotable types (XML name and namespace of each class, array,
// enumeration and value type). Both belong to the module that registers into them: it creates them when
// it loads and destroys them when it unloads, so that a reload starts empty.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Errors.h"

namespace erp::soap {

struct ClassInfo;
struct StreamBody;

// Element and parameter flags, with the run time's values.
enum PropFlag : int {
    pfOptional = 1,
    pfUnbounded = 2,
    pfNillable = 4,
    pfUnqualified = 8,
    pfAttribute = 16,
    pfText = 32,
    pfAny = 64,
    pfRef = 128,
    pfQualified = 256,
};

enum class InvokeOption { ioDocument, ioSOAP12 };

struct ParamInfo {
    QString name;
    QString ns;            // the namespace of the parameter's type, from "[Namespace="..."]"
    QString arrayItemName; // an array parameter's item element, from "[ArrayItemName="..."]"
    int flags = 0;
};

struct MethodInfo {
    QString name;
    QString returnName; // from "[ReturnName="..."]"; empty: the run time's default
    int returnFlags = 0;
    std::vector<ParamInfo> params; // in registration order
    const ParamInfo* param(const QString& name) const;
};

struct InterfaceInfo {
    QString name;
    std::type_index type = typeid(void); // the declaring interface type; void when registered by name
    QString guid;
    QString ns;
    QString encoding;
    QString soapActionPattern; // "%operationName%" stands for the operation
    bool document = false;     // rpc/encoded unless ioDocument was registered
    bool soap12 = false;
    std::vector<MethodInfo> methods; // in registration order
    const MethodInfo* method(const QString& name) const;
    QString soapAction(const QString& operation) const;
};

class ERP_SHARED_TYPE TInvokableClassRegistry {
public:
    // Interfaces known by their type: two units may declare interfaces of one name (and one GUID), each
    // registered on its own. Registering a type again keeps its place and replaces namespace and encoding.
    void RegisterInterface(std::type_index type, const QString& interfaceName, const QString& guid,
                           const QString& ns, const QString& encoding);
    void RegisterDefaultSOAPAction(std::type_index type, const QString& pattern);
    void RegisterInvokeOptions(std::type_index type, InvokeOption option);
    void RegisterMethodInfo(std::type_index type, const QString& operation, const QString& info,
                            int returnFlags);
    void RegisterParamInfo(std::type_index type, const QString& operation, const QString& param,
                           const QString& info, int flags);
    template <typename I>
    void RegisterInterface(const QString& interfaceName, const QString& guid, const QString& ns,
                           const QString& encoding) {
        RegisterInterface(typeid(I), interfaceName, guid, ns, encoding);
    }
    const InterfaceInfo* find(std::type_index type) const;
    // Every interface registered under `interfaceName`, in registration order.
    std::vector<const InterfaceInfo*> findAll(const QString& interfaceName) const;

    // Registering an interface again keeps its place and replaces namespace and encoding.
    void RegisterInterface(const QString& interfaceName, const QString& ns, const QString& encoding);
    void RegisterDefaultSOAPAction(const QString& interfaceName, const QString& pattern);
    void RegisterInvokeOptions(const QString& interfaceName, InvokeOption option);
    // `info` as the contracts write it: "[ReturnName="XResult"]" or empty.
    void RegisterMethodInfo(const QString& interfaceName, const QString& operation, const QString& info,
                            int returnFlags);
    // `info`: "[Namespace="..."]" or empty. Flags are added to those already registered for the parameter.
    void RegisterParamInfo(const QString& interfaceName, const QString& operation, const QString& param,
                           const QString& info, int flags);

    // The first interface registered under `interfaceName`.
    const InterfaceInfo* find(const QString& interfaceName) const;
    // Interface names in registration order.
    QStringList names() const;

private:
    InterfaceInfo& ensure(const QString& interfaceName);
    InterfaceInfo& ensure(std::type_index type);
    static MethodInfo& ensureMethod(InterfaceInfo& i, const QString& operation);
    static void addParam(MethodInfo& m, const QString& param, const QString& info, int flags);

    std::vector<InterfaceInfo> m_interfaces;
};

enum class TypeKind { Builtin, Class, Array, Enumeration, Bytes, Simple };

struct TypeInfo {
    TypeKind kind = TypeKind::Builtin;
    QString name; // the name given at registration (the C++ side's name)
    QString ns;
    QString xmlName;                           // external name when one was given, else the name
    QStringList enumNames;                     // enumerations: the values' XML names in order
    const ClassInfo* classInfo = nullptr;      // classes: their reflection
    std::map<QString, QString> arrayItemNames; // classes: element -> item element name
};

class ERP_SHARED_TYPE TRemotableTypeRegistry {
public:
    // A type already registered keeps its first registration.
    void RegisterXSClass(std::type_index type, const ClassInfo& info, const QString& ns, const QString& name,
                         const QString& externalName = {});
    void RegisterXSInfo(std::type_index type, TypeKind kind, const QString& ns, const QString& name,
                        const QString& externalName = {}, const QStringList& enumNames = {});
    // `info`: "[ArrayItemName="X"]".
    void RegisterExternalPropName(std::type_index holder, const QString& element, const QString& info);

    template <typename C>
    void RegisterXSClass(const QString& ns, const QString& name, const QString& externalName = {}) {
        RegisterXSClass(typeid(C), C::classInfo(), ns, name, externalName);
    }
    // Arrays (QList<T>) and byte sequences.
    template <typename T>
    void RegisterXSInfo(const QString& ns, const QString& name, const QString& externalName = {}) {
        RegisterXSInfo(typeid(T), std::is_same_v<T, StreamBody> ? TypeKind::Bytes : TypeKind::Array, ns, name,
                       externalName);
    }
    // A named simple type (a text type of its own).
    template <typename T>
    void RegisterXSSimple(const QString& ns, const QString& name, const QString& externalName = {}) {
        RegisterXSInfo(typeid(T), TypeKind::Simple, ns, name, externalName);
    }
    // Enumerations: the values' XML names in declaration order.
    template <typename E>
    void RegisterXSEnum(const QString& ns, const QString& name, const QStringList& valueNames,
                        const QString& externalName = {}) {
        RegisterXSInfo(typeid(E), TypeKind::Enumeration, ns, name, externalName, valueNames);
    }
    template <typename C> void RegisterExternalPropName(const QString& element, const QString& info) {
        RegisterExternalPropName(typeid(C), element, info);
    }

    const TypeInfo* find(std::type_index type) const;
    // The first type registered under this XML name and namespace: a later one of the same name does not
    // replace it.
    const TypeInfo* findXml(const QString& ns, const QString& xmlName) const;
    // As find, but an unregistered type stops with "Remotable Type %s not registered".
    const TypeInfo& require(std::type_index type, const char* readableName) const;
    // Registered user types in registration order (built-in types left out).
    std::vector<const TypeInfo*> userTypes() const;
    QString arrayItemName(std::type_index holder, const QString& element) const;

private:
    friend void createRegistries();
    void registerBuiltins();

    std::map<std::type_index, TypeInfo> m_types;
    std::vector<std::type_index> m_order;
};

// Creates both registries with the built-in types; a second call while they exist does nothing.
ERP_SHARED_TYPE void createRegistries();
// Frees both registries and everything registered in them.
ERP_SHARED_TYPE void destroyRegistries();
ERP_SHARED_TYPE bool registriesExist();
// The registries, created on first use as the run time does.
ERP_SHARED_TYPE TInvokableClassRegistry& InvRegistry();
ERP_SHARED_TYPE TRemotableTypeRegistry& RemTypeRegistry();

// The quoted value of `key` in a "[Key="value"]" information text; empty when absent.
QString infoValue(const QString& info, const QString& key);

} // namespace erp::soap
