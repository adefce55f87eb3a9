/*
 * Keeps two process-wide tables for SOAP: interfaces with their methods and parameters, and C++
 * types with their XML names. Interface data may arrive piecemeal, because ensure, ensureMethod
 * and addParam find an entry or create it and later calls fill it in. An interface is keyed by
 * name or by C++ type, and the two kinds of entry are kept apart. For types the first registration
 * wins, and m_order keeps the sequence in which they came. InvRegistry and RemTypeRegistry create
 * the tables on first use, and destroyRegistries drops them.
 */
#include "platform/soap/Registry.h"

#include <cstdlib>
#include <cxxabi.h>

#include <QVariant>

#include "platform/soap/Remotable.h"

namespace erp::soap {

namespace {
// Both pointers start as null before any dynamic initialisation runs, so registrations made from
// static initialisers can rely on the null tests below.
std::unique_ptr<TInvokableClassRegistry> s_invokable;
std::unique_ptr<TRemotableTypeRegistry> s_types;
} // namespace

// Scans by hand: registration calls this for every parameter of ~1,000 contract classes at load, and a
// regular expression compiled per call was most of the load time.
QString infoValue(const QString& info, const QString& key) {
    const auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    // A rejected hit does not end the search; it resumes one character further on.
    for (qsizetype at = info.indexOf(key); at >= 0; at = info.indexOf(key, at + 1)) {
        // The key must stand as a whole word: looking for Name in ReturnName="out" finds a hit
        // preceded by "n", which is skipped.
        if (at > 0 && isWord(info[at - 1])) continue;
        qsizetype i = at + key.size();
        if (i < info.size() && isWord(info[i])) continue;
        while (i < info.size() && info[i].isSpace())
            ++i;
        if (i >= info.size() || info[i] != QLatin1Char('=')) continue;
        ++i;
        while (i < info.size() && info[i].isSpace())
            ++i;
        if (i >= info.size() || info[i] != QLatin1Char('"')) continue;
        const qsizetype end = info.indexOf(QLatin1Char('"'), i + 1);
        // An unclosed quote gives the same null string as a missing key.
        if (end < 0) return {};
        // For Namespace="urn:a" and the key Namespace, i is 10 and end is 16, so 5 characters from
        // position 11 are returned: urn:a. The value ends at the next quote; there is no escape
        // for a quote inside it.
        return info.mid(i + 1, end - i - 1);
    }
    return {};
}

// Returns a pointer into params, or null for an unknown name. It is good only as long as params is
// not changed.
const ParamInfo* MethodInfo::param(const QString& paramName) const {
    for (const auto& p : params)
        if (p.name == paramName) return &p;
    return nullptr;
}

// ensureMethod keeps one entry per operation name, so overloads of a method share an entry and the
// first match is enough.
const MethodInfo* InterfaceInfo::method(const QString& methodName) const {
    for (const auto& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

QString InterfaceInfo::soapAction(const QString& operation) const {
    // Copied because replace works in place and the stored pattern must survive. With the pattern
    // urn:x#%operationName%, the operation Consulta gives urn:x#Consulta; a pattern without the
    // placeholder comes back as it is.
    QString action = soapActionPattern;
    return action.replace(QStringLiteral("%operationName%"), operation);
}

InterfaceInfo& TInvokableClassRegistry::ensure(const QString& interfaceName) {
    for (auto& i : m_interfaces)
        if (i.name == interfaceName && i.type == typeid(void)) return i;
    m_interfaces.push_back({});
    m_interfaces.back().name = interfaceName;
    return m_interfaces.back();
}

// The new entry has no name until RegisterInterface for the same type supplies it, so options,
// methods and parameters may be registered before that.
InterfaceInfo& TInvokableClassRegistry::ensure(std::type_index type) {
    for (auto& i : m_interfaces)
        if (i.type == type) return i;
    m_interfaces.push_back({});
    m_interfaces.back().type = type;
    return m_interfaces.back();
}

MethodInfo& TInvokableClassRegistry::ensureMethod(InterfaceInfo& i, const QString& operation) {
    for (auto& m : i.methods)
        if (m.name == operation) return m;
    i.methods.push_back({});
    i.methods.back().name = operation;
    return i.methods.back();
}

// A repeated parameter is merged, not replaced. A call with flags 1 and Namespace="urn:a" followed
// by one with flags 4 and an empty info leaves flags 5 and the namespace urn:a.
void TInvokableClassRegistry::addParam(MethodInfo& m, const QString& param, const QString& info, int flags) {
    const QString ns = infoValue(info, QStringLiteral("Namespace"));
    const QString item = infoValue(info, QStringLiteral("ArrayItemName"));
    for (auto& p : m.params)
        if (p.name == param) {
            p.flags |= flags;
            if (!ns.isEmpty()) p.ns = ns;
            if (!item.isEmpty()) p.arrayItemName = item;
            return;
        }
    // The values are matched by position, so their order must follow the fields of ParamInfo.
    m.params.push_back({param, ns, item, flags});
}

namespace {
// Options are only switched on here, so several calls add up and none takes back an earlier one.
// An option other than these two changes nothing.
void addOption(InterfaceInfo& i, InvokeOption option) {
    if (option == InvokeOption::ioDocument) i.document = true;
    if (option == InvokeOption::ioSOAP12) i.soap12 = true;
}

// A returnName from an earlier call survives an info that has none, but returnFlags is overwritten
// each time, unlike the flags in addParam, which add up.
void setMethod(MethodInfo& m, const QString& info, int returnFlags) {
    const QString returnName = infoValue(info, QStringLiteral("ReturnName"));
    if (!returnName.isEmpty()) m.returnName = returnName;
    m.returnFlags = returnFlags;
}
} // namespace

void TInvokableClassRegistry::RegisterInterface(const QString& interfaceName, const QString& ns,
                                                const QString& encoding) {
    // Registering the name again replaces the namespace and encoding and keeps the methods already
    // collected.
    InterfaceInfo& i = ensure(interfaceName);
    i.ns = ns;
    i.encoding = encoding;
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const QString& interfaceName,
                                                        const QString& pattern) {
    ensure(interfaceName).soapActionPattern = pattern;
}

void TInvokableClassRegistry::RegisterInvokeOptions(const QString& interfaceName, InvokeOption option) {
    addOption(ensure(interfaceName), option);
}

void TInvokableClassRegistry::RegisterMethodInfo(const QString& interfaceName, const QString& operation,
                                                 const QString& info, int returnFlags) {
    // The interface and the operation are created when missing, so this call need not follow
    // RegisterInterface.
    setMethod(ensureMethod(ensure(interfaceName), operation), info, returnFlags);
}

void TInvokableClassRegistry::RegisterParamInfo(const QString& interfaceName, const QString& operation,
                                                const QString& param, const QString& info, int flags) {
    addParam(ensureMethod(ensure(interfaceName), operation), param, info, flags);
}

void TInvokableClassRegistry::RegisterInterface(std::type_index type, const QString& interfaceName,
                                                const QString& guid, const QString& ns,
                                                const QString& encoding) {
    // The lookup goes by type alone, so a second call with another name renames the entry and does
    // not add one.
    InterfaceInfo& i = ensure(type);
    i.name = interfaceName;
    i.guid = guid;
    i.ns = ns;
    i.encoding = encoding;
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(std::type_index type, const QString& pattern) {
    ensure(type).soapActionPattern = pattern;
}

void TInvokableClassRegistry::RegisterInvokeOptions(std::type_index type, InvokeOption option) {
    addOption(ensure(type), option);
}

void TInvokableClassRegistry::RegisterMethodInfo(std::type_index type, const QString& operation,
                                                 const QString& info, int returnFlags) {
    setMethod(ensureMethod(ensure(type), operation), info, returnFlags);
}

void TInvokableClassRegistry::RegisterParamInfo(std::type_index type, const QString& operation,
                                                const QString& param, const QString& info, int flags) {
    addParam(ensureMethod(ensure(type), operation), param, info, flags);
}

const InterfaceInfo* TInvokableClassRegistry::find(std::type_index type) const {
    for (const auto& i : m_interfaces)
        if (i.type == type) return &i;
    return nullptr;
}

// The pointers lead to the registry's own entries, so they must not be used after
// destroyRegistries.
std::vector<const InterfaceInfo*> TInvokableClassRegistry::findAll(const QString& interfaceName) const {
    std::vector<const InterfaceInfo*> r;
    for (const auto& i : m_interfaces)
        if (i.name == interfaceName) r.push_back(&i);
    return r;
}

// When several entries share the name, the one registered first is returned; findAll gives them
// all.
const InterfaceInfo* TInvokableClassRegistry::find(const QString& interfaceName) const {
    for (const auto& i : m_interfaces)
        if (i.name == interfaceName) return &i;
    return nullptr;
}

// One name per entry in registration order, so a name held by two entries appears twice, and an
// entry still without a name gives an empty text.
QStringList TInvokableClassRegistry::names() const {
    QStringList r;
    for (const auto& i : m_interfaces)
        r << i.name;
    return r;
}

void TRemotableTypeRegistry::RegisterXSClass(std::type_index type, const ClassInfo& info, const QString& ns,
                                             const QString& name, const QString& externalName) {
    // A second registration of a type is ignored whole, even when its names differ.
    if (m_types.count(type)) return;
    TypeInfo t;
    t.kind = TypeKind::Class;
    t.name = name;
    t.ns = ns;
    t.xmlName = externalName.isEmpty() ? name : externalName;
    // Only the address is kept, so the ClassInfo must live as long as the registry.
    t.classInfo = &info;
    m_types.emplace(type, std::move(t));
    // The map and m_order grow together; the at calls in findXml and userTypes depend on it,
    // because at throws for a missing key.
    m_order.push_back(type);
}

void TRemotableTypeRegistry::RegisterXSInfo(std::type_index type, TypeKind kind, const QString& ns,
                                            const QString& name, const QString& externalName,
                                            const QStringList& enumNames) {
    if (m_types.count(type)) return;
    TypeInfo t;
    t.kind = kind;
    t.name = name;
    t.ns = ns;
    // Without an external name the type goes by its own name in XML too.
    t.xmlName = externalName.isEmpty() ? name : externalName;
    t.enumNames = enumNames;
    m_types.emplace(type, std::move(t));
    m_order.push_back(type);
}

void TRemotableTypeRegistry::RegisterExternalPropName(std::type_index holder, const QString& element,
                                                      const QString& info) {
    auto it = m_types.find(holder);
    // The holder has to be registered first; for an unknown type the item name is dropped without
    // an error.
    if (it == m_types.end()) return;
    it->second.arrayItemNames[element] = infoValue(info, QStringLiteral("ArrayItemName"));
}

// Searches in registration order, so of two types with the same namespace and XML name the earlier
// one is found. Both texts must match exactly, case included.
const TypeInfo* TRemotableTypeRegistry::findXml(const QString& ns, const QString& xmlName) const {
    for (const auto& type : m_order) {
        const TypeInfo& t = m_types.at(type);
        if (t.ns == ns && t.xmlName == xmlName) return &t;
    }
    return nullptr;
}

const TypeInfo* TRemotableTypeRegistry::find(std::type_index type) const {
    const auto it = m_types.find(type);
    return it == m_types.end() ? nullptr : &it->second;
}

// For callers that cannot go on without the type: where find returns null, this throws ESoapError.
// readableName is expected in the compiler's mangled form and is only used for the message.
const TypeInfo& TRemotableTypeRegistry::require(std::type_index type, const char* readableName) const {
    if (const TypeInfo* t = find(type)) return *t;
    int status = 0;
    char* demangled = abi::__cxa_demangle(readableName, nullptr, nullptr, &status);
    // When demangling fails, the name is shown as it was passed in.
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : readableName);
    // __cxa_demangle allocates its result with malloc, so it is released with free, which accepts
    // null too. It has to happen before the throw.
    std::free(demangled);
    throw ESoapError(QStringLiteral("Remotable Type %1 not registered").arg(name));
}

// Leaves out the XSD base types, and follows m_order so that the list comes out in registration
// order.
std::vector<const TypeInfo*> TRemotableTypeRegistry::userTypes() const {
    std::vector<const TypeInfo*> r;
    for (const auto& type : m_order) {
        const TypeInfo& t = m_types.at(type);
        if (t.kind != TypeKind::Builtin) r.push_back(&t);
    }
    return r;
}

// An unknown holder, an unknown element and an entry stored without ArrayItemName give an empty
// text alike.
QString TRemotableTypeRegistry::arrayItemName(std::type_index holder, const QString& element) const {
    const TypeInfo* t = find(holder);
    if (!t) return {};
    const auto it = t->arrayItemNames.find(element);
    return it == t->arrayItemNames.end() ? QString() : it->second;
}

// createRegistries calls this on the fresh table, so these mappings come first in m_order and a
// later attempt to register QString, for example, is ignored.
void TRemotableTypeRegistry::registerBuiltins() {
    const auto builtin = [this](std::type_index type, const char* name) {
        RegisterXSInfo(type, TypeKind::Builtin, kXsdNs, QString::fromLatin1(name));
    };
    builtin(typeid(QString), "string");
    builtin(typeid(int), "int");
    builtin(typeid(qint64), "long");
    builtin(typeid(qint16), "short");
    builtin(typeid(QVariant), "anyType");
    builtin(typeid(quint8), "unsignedByte");
    builtin(typeid(double), "double");
    builtin(typeid(bool), "boolean");
    builtin(typeid(TXSDecimal), "decimal");
    builtin(typeid(TXSDateTime), "dateTime");
    builtin(typeid(QByteArray), "base64Binary");
}

// Each table is created only when missing, so calling this again keeps what is already registered.
void createRegistries() {
    if (!s_invokable) s_invokable = std::make_unique<TInvokableClassRegistry>();
    if (!s_types) {
        s_types = std::make_unique<TRemotableTypeRegistry>();
        s_types->registerBuiltins();
    }
}

// References and pointers obtained from either table are invalid after this. The next call of an
// accessor builds new tables holding only the built-in types.
void destroyRegistries() {
    s_invokable.reset();
    s_types.reset();
}

bool registriesExist() {
    // True as soon as one table exists. Asking here creates nothing, unlike the accessors below.
    return s_invokable || s_types;
}

TInvokableClassRegistry& InvRegistry() {
    if (!s_invokable) createRegistries();
    return *s_invokable;
}

TRemotableTypeRegistry& RemTypeRegistry() {
    // createRegistries tests both pointers, so the interface table is created as well if it is
    // missing.
    if (!s_types) createRegistries();
    return *s_types;
}

} // namespace erp::soap
