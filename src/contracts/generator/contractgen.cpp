// contractgen: writes the C++ of one SOAP contract unit from its data file (format at the top of each
// .contract file). Output: UNIT.h, UNIT_register.cpp and UNIT_1.cpp .. UNIT_N.cpp, the class descriptions
// spread over N sources so that they compile in parallel.
//   contractgen IN.contract OUTDIR N
// Built and run at build time; it stops with the file name and line of the first fault it finds.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using std::string;
using Words = std::vector<string>;

string g_file;

[[noreturn]] void fail(int line, const string& what) {
    std::fprintf(stderr, "%s:%d: %s\n", g_file.c_str(), line, what.c_str());
    std::exit(1);
}

// Splits on blanks; a double-quoted word keeps its blanks and loses its quotes.
Words split(const string& s) {
    Words w;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ' || s[i] == '\t') {
            ++i;
            continue;
        }
        if (s[i] == '"') {
            const size_t end = s.find('"', i + 1);
            w.push_back(s.substr(i + 1, end - i - 1));
            i = end == string::npos ? s.size() : end + 1;
            continue;
        }
        size_t end = i;
        while (end < s.size() && s[end] != ' ' && s[end] != '\t')
            ++end;
        w.push_back(s.substr(i, end - i));
        i = end;
    }
    return w;
}

struct Element {
    string name, type;
    bool notnil = false;
    int line = 0;
};
struct Type {
    string xml, holder, element, ns;
    bool plain = false; // a "struct": no flags, always written, no element class
    std::vector<Element> elements;
    int line = 0;
};
struct Enum {
    string xml, cpp, ns;
    Words values;
    int line = 0;
};
struct Array {
    string name, xml, item, ns;
    bool bytes = false;
    int line = 0;
};
struct Param {
    string name, type;
    int reg = -1;     // flags registered, or -1: not registered
    string direction; // "", "inout", "out"
    int line = 0;
};
struct Operation {
    string name, result;
    std::vector<Param> params;
    int line = 0;
};
struct Registration {
    string kind, name;
    int line = 0;
};

struct Unit {
    string name, iface, ifaceNs, action;
    bool document = false;
    std::vector<Operation> ops;
    std::vector<Type> types;
    std::vector<Enum> enums;
    std::vector<Array> arrays;
    std::vector<Registration> order;
};

string pick(const Words& w, const string& key, int line, bool required = true) {
    for (size_t i = 0; i + 1 < w.size(); ++i)
        if (w[i] == key) return w[i + 1];
    if (required) fail(line, "missing \"" + key + "\"");
    return {};
}

Unit parse(const string& path) {
    std::ifstream in(path);
    if (!in) fail(0, "cannot read");
    Unit u;
    string text;
    int line = 0;
    enum { None, InOp, InType, InRegister } state = None;
    while (std::getline(in, text)) {
        ++line;
        if (const size_t hash = text.find('#'); hash != string::npos && text.find('"') > hash)
            text.erase(hash);
        const bool indented = !text.empty() && (text[0] == ' ' || text[0] == '\t');
        const Words w = split(text);
        if (w.empty()) continue;
        if (indented) {
            if (state == InOp) {
                if (w[0] != "param" || w.size() < 3) fail(line, "expected: param NAME TYPE");
                Param p{w[1], w[2], -1, "", line};
                size_t i = 3;
                if (p.type == "array") {
                    if (w.size() < 6 || w[4] != "item") fail(line, "expected: array ITEM item NAME");
                    p.type = "array " + w[3] + " item " + w[5];
                    i = 6;
                }
                for (; i < w.size(); ++i) {
                    if (w[i] == "reg" && i + 1 < w.size())
                        p.reg = std::atoi(w[++i].c_str());
                    else if (w[i] == "inout" || w[i] == "out")
                        p.direction = w[i];
                    else
                        fail(line, "unknown word \"" + w[i] + "\"");
                }
                u.ops.back().params.push_back(p);
            } else if (state == InType) {
                Element e{w[0], w.size() > 1 ? w[1] : "", false, line};
                size_t i = 2;
                if (e.type == "array") {
                    if (w.size() < 5 || w[3] != "item") fail(line, "expected: NAME array ITEM item NAME");
                    e.type = "array " + w[2] + " item " + w[4];
                    i = 5;
                }
                for (; i < w.size(); ++i) {
                    if (w[i] == "notnil")
                        e.notnil = true;
                    else
                        fail(line, "unknown word \"" + w[i] + "\"");
                }
                if (e.type.empty()) fail(line, "element without type");
                u.types.back().elements.push_back(e);
            } else if (state == InRegister) {
                if (w.size() != 2) fail(line, "expected: KIND NAME");
                u.order.push_back({w[0], w[1], line});
            } else {
                fail(line, "indented line outside a block");
            }
            continue;
        }
        state = None;
        if (w[0] == "unit") {
            u.name = w.at(1);
        } else if (w[0] == "interface") {
            u.iface = w.at(1);
            u.ifaceNs = pick(w, "ns", line);
            u.action = pick(w, "action", line);
            u.document = w.back() == "document";
        } else if (w[0] == "operation") {
            u.ops.push_back({w.at(1), pick(w, "result", line, false), {}, line});
            state = InOp;
        } else if (w[0] == "type" || w[0] == "struct") {
            Type t;
            t.xml = w.at(1);
            t.plain = w[0] == "struct";
            t.holder = t.plain ? t.xml : pick(w, "class", line);
            t.element = pick(w, "element", line, false);
            if (!t.plain && t.element.empty()) {
                // X2 and X3 have the element class X; X4 has X2.
                const char digit = t.holder.back();
                if (digit == '2' || digit == '3')
                    t.element = t.xml;
                else if (digit == '4')
                    t.element = t.xml + "2";
                else
                    fail(line, "holder class without a digit: name its element class");
            }
            t.ns = pick(w, "ns", line);
            t.line = line;
            u.types.push_back(t);
            state = InType;
        } else if (w[0] == "enum") {
            Enum e;
            e.xml = w.at(1);
            e.cpp = pick(w, "class", line, false);
            if (e.cpp.empty()) e.cpp = e.xml;
            e.ns = pick(w, "ns", line);
            const auto colon = std::find(w.begin(), w.end(), ":");
            if (colon == w.end()) fail(line, "enumeration without \":\" before its values");
            e.values.assign(colon + 1, w.end());
            e.line = line;
            u.enums.push_back(e);
        } else if (w[0] == "array") {
            Array a;
            a.name = w.at(1);
            a.xml = pick(w, "xml", line, false);
            if (a.xml.empty()) a.xml = a.name;
            a.item = pick(w, "of", line);
            a.ns = pick(w, "ns", line);
            a.line = line;
            u.arrays.push_back(a);
        } else if (w[0] == "bytes") {
            Array a;
            a.name = a.xml = w.at(1);
            a.ns = pick(w, "ns", line);
            a.bytes = true;
            a.line = line;
            u.arrays.push_back(a);
        } else if (w[0] == "register") {
            state = InRegister;
        } else {
            fail(line, "unknown line \"" + w[0] + "\"");
        }
    }
    if (u.name.empty() || u.iface.empty()) fail(line, "unit or interface missing");
    return u;
}

// ---- resolution of type texts ----

enum class Kind { Scalar, ValueObject, Object, Enum, ObjectArray, ValueArray, Bytes, Variant };

struct Resolved {
    Kind kind = Kind::Scalar;
    string cpp; // C++ type of the field
    string ns;  // the type's namespace expression ("" none)
    const Type* type = nullptr;
    const Enum* enumeration = nullptr;
    string item; // arrays: item element name
};

class Resolver {
public:
    explicit Resolver(const Unit& u) : m_unit(u) {
        for (const Type& t : u.types) {
            m_byXml[t.xml].push_back(&t);
            m_byHolder[t.holder] = &t;
        }
        for (const Enum& e : u.enums) {
            m_enumByXml[e.xml].push_back(&e);
            m_enumByCpp[e.cpp] = &e;
        }
    }

    string nsExpr(const string& ns) const {
        if (ns == "service") return "kServiceNamespace";
        if (ns == "arrays") return "kArraysNamespace";
        if (ns == "message") return "kMessageNamespace";
        if (!ns.empty() && ns[0] == '/') return "kDataContractBase + QStringLiteral(\"" + ns + "\")";
        return "QStringLiteral(\"" + ns + "\")";
    }
    string q(const string& cls) const { return "::" + m_unit.name + "::" + cls; }

    // A contract type or enumeration named by XML name, with "(Class)" or "(enum)" where shared.
    Resolved named(const string& decl, int line) const {
        string xml = decl, cls;
        if (const size_t p = decl.find('('); p != string::npos) {
            xml = decl.substr(0, p);
            cls = decl.substr(p + 1, decl.size() - p - 2);
        }
        if (cls == "enum") {
            const auto it = m_enumByXml.find(xml);
            if (it == m_enumByXml.end() || it->second.size() != 1) fail(line, "no single enumeration " + xml);
            return enumOf(*it->second[0]);
        }
        if (!cls.empty()) {
            if (const auto it = m_byHolder.find(cls); it != m_byHolder.end() && it->second->xml == xml)
                return objectOf(*it->second);
            if (const auto it = m_enumByCpp.find(cls); it != m_enumByCpp.end() && it->second->xml == xml)
                return enumOf(*it->second);
            fail(line, "no type " + xml + " of class " + cls);
        }
        const auto types = m_byXml.find(xml);
        const size_t nTypes = types == m_byXml.end() ? 0 : types->second.size();
        const size_t nEnums = m_enumByXml.count(xml) ? m_enumByXml.at(xml).size() : 0;
        if (nTypes + nEnums != 1) fail(line, "\"" + xml + "\" is unknown or shared: name the class");
        if (nTypes) return objectOf(*types->second[0]);
        return enumOf(*m_enumByXml.at(xml)[0]);
    }

    Resolved resolve(const string& decl, int line) const {
        Resolved r;
        static const std::map<string, string> scalars = {{"string", "QString"}, {"int", "int"},
                                                         {"long", "qint64"},    {"double", "double"},
                                                         {"boolean", "bool"},   {"unsignedByte", "quint8"}};
        if (const auto it = scalars.find(decl); it != scalars.end()) {
            r.cpp = it->second;
            return r;
        }
        if (decl == "decimal" || decl == "dateTime") {
            r.kind = Kind::ValueObject;
            r.cpp = decl == "decimal" ? "TXSDecimal*" : "TXSDateTime*";
            return r;
        }
        if (decl == "StreamBody") {
            r.kind = Kind::Bytes;
            r.cpp = "StreamBody";
            r.ns = nsExpr("message");
            return r;
        }
        if (decl == "variant") {
            r.kind = Kind::Variant;
            r.cpp = "QVariant";
            return r;
        }
        if (decl.rfind("array ", 0) == 0) {
            const Words w = split(decl);
            r.item = w.at(3);
            if (w[1] == "string" || w[1] == "int") {
                r.kind = Kind::ValueArray;
                r.cpp = w[1] == "string" ? "QList<QString>" : "QList<int>";
                r.ns = nsExpr("arrays");
                return r;
            }
            const Resolved item = named(w[1], line);
            if (item.kind != Kind::Object) fail(line, "arrays hold contract types, texts or ints");
            r.kind = Kind::ObjectArray;
            r.cpp = "QList<" + item.cpp + ">";
            r.ns = item.ns;
            r.type = item.type;
            return r;
        }
        // A registered array type by name (the received-document service's results).
        for (const Array& a : m_unit.arrays)
            if (!a.bytes && a.name == decl) return resolve("array " + a.item + " item " + a.item, line);
        return named(decl, line);
    }

private:
    Resolved objectOf(const Type& t) const {
        Resolved r;
        r.kind = Kind::Object;
        r.cpp = q(t.holder) + "*";
        r.ns = nsExpr(t.ns);
        r.type = &t;
        return r;
    }
    Resolved enumOf(const Enum& e) const {
        Resolved r;
        r.kind = Kind::Enum;
        r.cpp = q(e.cpp);
        r.ns = nsExpr(e.ns);
        r.enumeration = &e;
        return r;
    }

    const Unit& m_unit;
    std::map<string, std::vector<const Type*>> m_byXml;
    std::map<string, const Type*> m_byHolder;
    std::map<string, std::vector<const Enum*>> m_enumByXml;
    std::map<string, const Enum*> m_enumByCpp;
};

// ---- identifiers ----

// An ASCII identifier for an enumeration value: accented letters lose their accents.
string asciiIdentifier(const string& text, int line) {
    static const std::vector<std::pair<string, string>> folds = {
        {"á", "a"}, {"à", "a"}, {"â", "a"}, {"ã", "a"}, {"é", "e"}, {"ê", "e"}, {"í", "i"},
        {"ó", "o"}, {"ô", "o"}, {"õ", "o"}, {"ú", "u"}, {"ü", "u"}, {"ç", "c"}, {"Á", "A"},
        {"À", "A"}, {"Â", "A"}, {"Ã", "A"}, {"É", "E"}, {"Ê", "E"}, {"Í", "I"}, {"Ó", "O"},
        {"Ô", "O"}, {"Õ", "O"}, {"Ú", "U"}, {"Ç", "C"}};
    string out;
    for (size_t i = 0; i < text.size();) {
        bool folded = false;
        for (const auto& [from, to] : folds)
            if (text.compare(i, from.size(), from) == 0) {
                out += to;
                i += from.size();
                folded = true;
                break;
            }
        if (folded) continue;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!(std::isalnum(c) || c == '_')) fail(line, "no identifier for value \"" + text + "\"");
        out += text[i++];
    }
    static const std::set<string> keywords = {
        "and",    "bool",   "case",  "char",   "class",  "const",  "default", "delete", "double", "else",
        "enum",   "false",  "float", "for",    "int",    "long",   "new",     "not",    "or",     "private",
        "public", "return", "short", "signed", "static", "switch", "this",    "true",   "union",  "void"};
    if (keywords.count(out)) out += '_';
    return out;
}

// ---- writing ----

struct Out {
    std::ostringstream s;
    template <typename T> Out& operator<<(const T& v) {
        s << v;
        return *this;
    }
};

void writeIfChanged(const string& path, const string& text) {
    std::ifstream old(path);
    if (old) {
        std::stringstream buf;
        buf << old.rdbuf();
        if (buf.str() == text) return;
    }
    std::ofstream out(path);
    out << text;
    if (!out) fail(0, "cannot write " + path);
}

const char* kBanner = "// Generated by contractgen from ";

class Generator {
public:
    Generator(const Unit& u, const Resolver& r) : m_u(u), m_r(r) {}

    void check() {
        std::set<string> classes;
        for (const Type& t : m_u.types) {
            if (!classes.insert(t.holder).second) fail(t.line, "class " + t.holder + " declared twice");
            if (!t.plain && !classes.insert(t.element).second)
                fail(t.line, "class " + t.element + " declared twice");
            // Holder elements travel in ordinal order of their names.
            for (size_t i = 1; !t.plain && i < t.elements.size(); ++i)
                if (!(t.elements[i - 1].name < t.elements[i].name))
                    fail(t.elements[i].line, "element " + t.elements[i].name + " out of ordinal order");
            std::set<string> names;
            for (const Element& e : t.elements) {
                if (!names.insert(e.name).second) fail(e.line, "element " + e.name + " twice");
                m_r.resolve(e.type, e.line);
            }
        }
        for (const Enum& e : m_u.enums) {
            if (!classes.insert(e.cpp).second) fail(e.line, "name " + e.cpp + " declared twice");
            std::set<string> ids;
            for (const string& v : e.values)
                if (!ids.insert(asciiIdentifier(v, e.line)).second) fail(e.line, "value " + v + " twice");
        }
        for (const Array& a : m_u.arrays) {
            if (a.bytes || a.item == "string" || a.item == "int") continue;
            const Resolved item = m_r.named(a.item, a.line);
            if (item.kind != Kind::Object) fail(a.line, "array of a non-contract type");
            if (item.ns != m_r.nsExpr(a.ns)) fail(a.line, "an array lies in the namespace of its items");
        }
        for (const Operation& o : m_u.ops)
            for (const Param& p : o.params)
                m_r.resolve(p.type, p.line);
        for (const Registration& g : m_u.order)
            registration(g); // resolves every name
    }

    string header() {
        Out o;
        o << kBanner << m_u.name << ".contract: do not edit.\n#pragma once\n";
        o << "#include <QList>\n#include <QString>\n#include <QVariant>\n\n";
        o << "#include \"contracts/fiscal/ContractNamespaces.h\"\n";
        o << "#include \"contracts/framework/ContractTypes.h\"\n";
        o << "#include \"contracts/framework/ContractUnit.h\"\n\n";
        o << "namespace " << m_u.name
          << " {\n\nusing namespace erp::contracts;\nusing namespace erp::contracts::fiscal;\n\n";
        for (const Enum& e : m_u.enums) {
            o << "enum class " << e.cpp << " {";
            for (size_t i = 0; i < e.values.size(); ++i)
                o << (i ? ", " : " ") << asciiIdentifier(e.values[i], e.line);
            o << " };\n";
        }
        o << "\n";
        for (const Type& t : m_u.types) {
            o << "class " << t.holder << ";\n";
            if (!t.plain) o << "class " << t.element << ";\n";
        }
        o << "\n";
        for (const Type& t : m_u.types) {
            o << "class " << t.holder << " : public TRemotable {\n    ERP_CONTRACT_CLASS(" << t.holder
              << ")\n";
            if (t.plain) {
                o << "public:\n";
                for (const Element& e : t.elements) {
                    const Resolved r = m_r.resolve(e.type, e.line);
                    o << "    " << r.cpp << " " << e.name << "{};\n";
                }
                o << "\nprivate:\n";
                for (const Element& e : t.elements) {
                    const Resolved r = m_r.resolve(e.type, e.line);
                    o << "    void Read_" << e.name << "(" << r.cpp << " const& v) { " << e.name
                      << " = v; }\n";
                }
            } else {
                for (const Element& e : t.elements)
                    o << "    ERP_CONTRACT_ELEMENT(" << m_r.resolve(e.type, e.line).cpp << ", " << e.name
                      << ")\n";
                if (ownsObjects(t)) o << "\npublic:\n    ~" << t.holder << "() override;\n";
            }
            o << "};\n";
            if (!t.plain)
                o << "class " << t.element << " : public " << t.holder << " {\n    ERP_CONTRACT_CLASS("
                  << t.element << ")\n};\n";
        }
        o << "\n// The service interface; the module registers it and never calls it.\n";
        o << "class " << m_u.iface << " : public IInvokable {\npublic:\n";
        for (const Operation& op : m_u.ops) {
            string result = "void";
            if (!op.result.empty()) result = m_r.resolve(op.result, op.line).cpp;
            o << "    virtual " << result << " " << op.name << "(";
            for (size_t i = 0; i < op.params.size(); ++i) {
                const Param& p = op.params[i];
                const Resolved r = m_r.resolve(p.type, p.line);
                string type = r.cpp;
                if (!p.direction.empty())
                    type += "&";
                else if (r.kind == Kind::Scalar && r.cpp == "QString")
                    type = "const QString&";
                else if (r.kind == Kind::ObjectArray || r.kind == Kind::ValueArray || r.kind == Kind::Bytes ||
                         r.kind == Kind::Variant)
                    type = "const " + r.cpp + "&";
                o << (i ? ", " : "") << type << " " << p.name;
            }
            o << ") = 0;\n";
        }
        o << "};\n\n";
        o << "// The unit's initialisation, run once at load.\nextern TUnitInitialization Unit;\n";
        o << "// Registration calls made by the last pass that registered.\nint RegistrationCount();\n\n";
        o << "} // namespace " << m_u.name << "\n";
        return o.s.str();
    }

    // The class descriptions and destructors of part `index` (1-based) of `parts`.
    string classes(int index, int parts) {
        Out o;
        o << kBanner << m_u.name << ".contract: do not edit.\n#include \"" << m_u.name << ".h\"\n\n";
        o << "namespace " << m_u.name << " {\n\nusing erp::soap::describeClass;\n\n";
        const std::vector<int> part = partition(parts);
        for (size_t i = 0; i < m_u.types.size(); ++i) {
            if (part[i] != index) continue;
            const Type& t = m_u.types[i];
            o << "const ClassInfo& " << t.holder << "::classInfo() {\n";
            o << "    static const ClassInfo info = describeClass<" << t.holder << ">([](ClassBuilder<"
              << t.holder << ">& b) {\n";
            for (const Element& e : t.elements) {
                if (t.plain) {
                    o << "        b.prop(QStringLiteral(\"" << e.name << "\"), &" << t.holder
                      << "::" << e.name << ", &" << t.holder << "::Read_" << e.name << ", nullptr, 0);\n";
                } else {
                    o << "        b.ERP_CONTRACT_PROP(" << t.holder << ", " << e.name << ", "
                      << (e.notnil ? "kOptional" : "kOptionalNillable") << ");\n";
                }
            }
            if (t.elements.empty()) o << "        (void)b;\n";
            o << "    });\n    return info;\n}\n";
            if (!t.plain) {
                o << "const ClassInfo& " << t.element << "::classInfo() {\n";
                o << "    static const ClassInfo info = describeClass<" << t.element << ">([](ClassBuilder<"
                  << t.element << ">& b) { b.elementOf<" << t.holder << ">(); });\n    return info;\n}\n";
            }
            if (!t.plain && ownsObjects(t)) {
                o << t.holder << "::~" << t.holder << "() {\n";
                for (const Element& e : t.elements)
                    if (m_r.resolve(e.type, e.line).kind == Kind::ObjectArray)
                        o << "    FreeObjectArray(F" << e.name << ");\n";
                for (const Element& e : t.elements) {
                    const Kind k = m_r.resolve(e.type, e.line).kind;
                    if (k == Kind::Object || k == Kind::ValueObject)
                        o << "    FreeObject(F" << e.name << ");\n";
                }
                o << "}\n";
            }
            o << "\n";
        }
        o << "} // namespace " << m_u.name << "\n";
        return o.s.str();
    }

    // The registration: one short call per registration with plain texts, the namespaces made once;
    // this keeps the generated function cheap to compile and to run.
    string registrations() {
        m_namespaces.clear();
        string body;
        const string I = "\"" + m_u.iface + "\"";
        body += "    inv.RegisterInterface(QStringLiteral(" + I + "), " + nsVar(m_u.ifaceNs) +
                ", QStringLiteral(\"utf-8\"));\n    ++s_count;\n";
        body += "    inv.RegisterDefaultSOAPAction(QStringLiteral(" + I + "), " +
                (m_u.ifaceNs == "service" ? nsVar("service") + " + " : string()) + "QStringLiteral(\"" +
                m_u.action + "\"));\n    ++s_count;\n";
        if (m_u.document) {
            body += "    inv.RegisterInvokeOptions(QStringLiteral(" + I +
                    "), erp::soap::InvokeOption::ioDocument);\n    ++s_count;\n";
            for (const Operation& op : m_u.ops) {
                body += "    method(\"" + op.name + "\");\n";
                for (const Param& p : op.params) {
                    if (p.reg < 0) continue;
                    const Resolved r = m_r.resolve(p.type, p.line);
                    body += "    param(\"" + op.name + "\", \"" + p.name + "\", " + nsPtr(r) + ", " +
                            std::to_string(p.reg) + ");\n";
                }
                const Resolved result = m_r.resolve(op.result, op.line);
                body += "    param(\"" + op.name + "\", \"" + op.name + "Result\", " + nsPtr(result) +
                        ", erp::soap::pfNillable);\n";
            }
        }
        for (const Registration& g : m_u.order)
            body += registration(g);

        Out o;
        o << kBanner << m_u.name << ".contract: do not edit.\n#include \"" << m_u.name << ".h\"\n\n";
        o << "#include <initializer_list>\n\n";
        o << "namespace " << m_u.name << " {\n\nnamespace {\n\nint s_count = 0;\n\n";
        o << "QString text(const char* s) {\n    return s ? QString::fromUtf8(s) : QString();\n}\n\n";
        o << "[[maybe_unused]] void method(const char* operation) {\n"
             "    erp::soap::InvRegistry().RegisterMethodInfo(QStringLiteral("
          << I
          << "), text(operation),\n"
             "        QStringLiteral(\"[ReturnName=\\\"\") + text(operation) + "
             "QStringLiteral(\"Result\\\"]\"),\n"
             "        kOptionalNillable);\n    ++s_count;\n}\n\n";
        o << "[[maybe_unused]] void param(const char* operation, const char* name, const QString* ns, int "
             "flags) {\n"
             "    erp::soap::InvRegistry().RegisterParamInfo(QStringLiteral("
          << I
          << "), text(operation), text(name),\n"
             "        ns ? QStringLiteral(\"[Namespace=\\\"\") + *ns + QStringLiteral(\"\\\"]\") : "
             "QString(), flags);\n"
             "    ++s_count;\n}\n\n";
        o << "template <typename C> void cls(const QString& ns, const char* name, const char* external = "
             "nullptr) {\n"
             "    erp::soap::RemTypeRegistry().RegisterXSClass<C>(ns, text(name), text(external));\n"
             "    ++s_count;\n}\n\n";
        o << "template <typename C> void item(const char* element, const char* itemName) {\n"
             "    erp::soap::RemTypeRegistry().RegisterExternalPropName<C>(\n"
             "        text(element), QStringLiteral(\"[ArrayItemName=\\\"\") + text(itemName) + "
             "QStringLiteral(\"\\\"]\"));\n"
             "    ++s_count;\n}\n\n";
        o << "template <typename T> void info(const QString& ns, const char* name, const char* external = "
             "nullptr) {\n"
             "    erp::soap::RemTypeRegistry().RegisterXSInfo<T>(ns, text(name), text(external));\n"
             "    ++s_count;\n}\n\n";
        o << "template <typename E>\nvoid enumeration(const QString& ns, const char* name, "
             "std::initializer_list<const char*> values,\n                 const char* external = nullptr) "
             "{\n"
             "    QStringList names;\n    for (const char* v : values)\n        names.append(text(v));\n"
             "    erp::soap::RemTypeRegistry().RegisterXSEnum<E>(ns, text(name), names, text(external));\n"
             "    ++s_count;\n}\n\n";
        o << "void Register() {\n    s_count = 0;\n    auto& inv = erp::soap::InvRegistry();\n";
        for (size_t i = 0; i < m_namespaces.size(); ++i)
            o << "    const QString ns" << i << " = " << m_r.nsExpr(m_namespaces[i]) << ";\n";
        o << body;
        o << "}\n\n} // namespace\n\n";
        o << "TUnitInitialization Unit(\"" << m_u.name << "\", &Register);\n\n";
        o << "int RegistrationCount() {\n    return s_count;\n}\n\n";
        o << "} // namespace " << m_u.name << "\n";
        return o.s.str();
    }

private:
    bool ownsObjects(const Type& t) const {
        for (const Element& e : t.elements) {
            const Kind k = m_r.resolve(e.type, e.line).kind;
            if (k == Kind::Object || k == Kind::ValueObject || k == Kind::ObjectArray) return true;
        }
        return false;
    }

    // Spreads the types over the parts by their element counts, keeping the unit's order.
    std::vector<int> partition(int parts) const {
        size_t total = 0;
        for (const Type& t : m_u.types)
            total += t.elements.size() + 1;
        std::vector<int> part;
        size_t done = 0;
        for (const Type& t : m_u.types) {
            part.push_back(int(done * size_t(parts) / std::max<size_t>(total, 1)) + 1);
            done += t.elements.size() + 1;
        }
        return part;
    }

    string namespaceInfo(const string& nsExpr) const {
        if (nsExpr.empty()) return "QString()";
        return "QStringLiteral(\"[Namespace=\\\"\") + " + nsExpr + " + QStringLiteral(\"\\\"]\")";
    }

    const Type& typeByHolder(const string& holder, int line) const {
        for (const Type& t : m_u.types)
            if (t.holder == holder) return t;
        fail(line, "no holder class " + holder);
    }
    const Type& typeByElement(const string& element, int line) const {
        for (const Type& t : m_u.types)
            if (!t.plain && t.element == element) return t;
        fail(line, "no element class " + element);
    }

    // The local variable holding a namespace, declared once at the top of the function.
    string nsVar(const string& ns) const {
        auto it = std::find(m_namespaces.begin(), m_namespaces.end(), ns);
        if (it == m_namespaces.end()) it = m_namespaces.insert(m_namespaces.end(), ns);
        return "ns" + std::to_string(it - m_namespaces.begin());
    }
    // The namespace of a resolved type, as the key it was written with.
    string nsKey(const Resolved& r) const {
        if (r.kind == Kind::Object || r.kind == Kind::ObjectArray) return r.type->ns;
        if (r.kind == Kind::Enum) return r.enumeration->ns;
        if (r.kind == Kind::ValueArray) return "arrays";
        if (r.kind == Kind::Bytes) return "message";
        return {};
    }
    string nsPtr(const Resolved& r) const {
        const string key = nsKey(r);
        return key.empty() ? "nullptr" : "&" + nsVar(key);
    }
    static string cstr(const string& s) { return "\"" + s + "\""; }

    string classRegistration(const string& cls, const Type& t) const {
        return "    cls<" + cls + ">(" + nsVar(t.ns) + ", " + cstr(cls) +
               (cls == t.xml ? "" : ", " + cstr(t.xml)) + ");\n";
    }

    string itemNames(const Type& t) const {
        string s;
        for (const Element& e : t.elements) {
            const Resolved r = m_r.resolve(e.type, e.line);
            if (r.kind != Kind::ObjectArray && r.kind != Kind::ValueArray) continue;
            s += "    item<" + t.holder + ">(" + cstr(e.name) + ", " + cstr(r.item) + ");\n";
        }
        return s;
    }

    string registration(const Registration& g) const {
        if (g.kind == "type" || g.kind == "holder" || g.kind == "struct") {
            const Type& t = typeByHolder(g.name, g.line);
            if ((g.kind == "struct") != t.plain) fail(g.line, g.name + ": struct and type differ");
            string s = classRegistration(t.holder, t) + itemNames(t);
            if (g.kind == "type") s += classRegistration(t.element, t);
            return s;
        }
        if (g.kind == "element") {
            const Type& t = typeByElement(g.name, g.line);
            return classRegistration(t.element, t);
        }
        if (g.kind == "enum") {
            for (const Enum& e : m_u.enums) {
                if (e.cpp != g.name) continue;
                string values;
                for (size_t i = 0; i < e.values.size(); ++i)
                    values += (i ? ", " : "") + cstr(e.values[i]);
                return "    enumeration<" + e.cpp + ">(" + nsVar(e.ns) + ", " + cstr(e.cpp) + ", {" + values +
                       "}" + (e.cpp == e.xml ? "" : ", " + cstr(e.xml)) + ");\n";
            }
            fail(g.line, "no enumeration " + g.name);
        }
        if (g.kind == "array" || g.kind == "bytes") {
            for (const Array& a : m_u.arrays) {
                if (a.name != g.name || a.bytes != (g.kind == "bytes")) continue;
                const string cpp =
                    a.bytes ? "StreamBody" : m_r.resolve("array " + a.item + " item " + a.item, a.line).cpp;
                return "    info<" + cpp + ">(" + nsVar(a.ns) + ", " + cstr(a.name) +
                       (a.xml == a.name ? "" : ", " + cstr(a.xml)) + ");\n";
            }
            fail(g.line, "no " + g.kind + " type " + g.name);
        }
        fail(g.line, "unknown registration \"" + g.kind + "\"");
    }

    const Unit& m_u;
    const Resolver& m_r;
    mutable std::vector<string> m_namespaces;
};

// ---- the class notation: types named by class, flags written out, registration spelled call by call ----
//
// Used by units whose first line is "unit NAME [NAME...] classes" (format at the top of such a file). One
// file may declare the same contract for several units; each unit gets its own C++ namespace and its own
// registration order.

namespace classes {

const std::set<string> kSettings = {"DataContractNamespaceRoot",   "SerializationNamespaceRoot",
                                    "RestClientNamespaceSegment",  "DefaultServiceNamespace",
                                    "TrackingServiceRoot",         "PaymentCardServiceNamespace",
                                    "TraceabilityServiceNamespace"};

struct Element {
    string name, type, items;
    int flags = 0;
    int line = 0;
};
struct Class {
    string name, xml, ns, base; // base: a contract class; for an element class its holder
    bool elementClass = false;
    std::vector<Element> elements;
    int line = 0;
};
struct NamedArray {
    string name, xml, item, ns;
    int line = 0;
};
struct Enumeration {
    string name, xml, ns;
    Words values;
    int line = 0;
};
struct Simple {
    string name, xml, of, ns;
    int line = 0;
};
struct Param {
    string name, type;
    int line = 0;
};
struct Operation {
    string name, result;
    std::vector<Param> params;
    int line = 0;
};
struct Service {
    string name, guid;
    std::vector<Operation> ops;
    int line = 0;
};
struct Call {
    Words w;
    int line = 0;
};
struct Contract {
    Words units;
    std::vector<Service> services;
    std::vector<Class> classes;
    std::vector<NamedArray> arrays;
    std::vector<Enumeration> enums;
    std::vector<Simple> simples;
    std::map<string, std::vector<Call>> registrations; // unit -> calls in order
};

int flagOf(const string& word) {
    static const std::map<string, int> flags = {
        {"optional", 1}, {"unbounded", 2}, {"nillable", 4}, {"unqualified", 8}, {"ref", 128}};
    const auto it = flags.find(word);
    return it == flags.end() ? -1 : it->second;
}

bool isClassesFile(const string& path) {
    std::ifstream in(path);
    string text;
    while (std::getline(in, text)) {
        if (const size_t hash = text.find('#'); hash != string::npos) text.erase(hash);
        const Words w = split(text);
        if (w.empty()) continue;
        return w[0] == "unit" && w.back() == "classes";
    }
    return false;
}

Contract parse(const string& path) {
    std::ifstream in(path);
    if (!in) fail(0, "cannot read");
    Contract c;
    string text, registering;
    int line = 0;
    enum { None, InOp, InClass, InRegister } state = None;
    while (std::getline(in, text)) {
        ++line;
        if (const size_t hash = text.find('#'); hash != string::npos && text.find('"') > hash)
            text.erase(hash);
        const bool indented = !text.empty() && (text[0] == ' ' || text[0] == '\t');
        const Words w = split(text);
        if (w.empty()) continue;
        if (indented) {
            if (state == InOp) {
                if (w[0] != "param" || w.size() != 3) fail(line, "expected: param NAME TYPE");
                c.services.back().ops.back().params.push_back({w[1], w[2], line});
            } else if (state == InClass) {
                if (c.classes.back().elementClass) fail(line, "an element class declares no elements");
                if (w.size() < 2) fail(line, "expected: NAME TYPE [flags] [items NAME]");
                Element e{w[0], w[1], "", 0, line};
                for (size_t i = 2; i < w.size(); ++i) {
                    if (w[i] == "items" && i + 1 < w.size()) {
                        e.items = w[++i];
                        continue;
                    }
                    const int f = flagOf(w[i]);
                    if (f < 0) fail(line, "unknown word \"" + w[i] + "\"");
                    e.flags |= f;
                }
                c.classes.back().elements.push_back(e);
            } else if (state == InRegister) {
                c.registrations[registering].push_back({w, line});
            } else {
                fail(line, "indented line outside a block");
            }
            continue;
        }
        state = None;
        if (w[0] == "unit") {
            c.units.assign(w.begin() + 1, w.end() - 1);
            if (c.units.empty()) fail(line, "unit without a name");
        } else if (w[0] == "service") {
            c.services.push_back({w.at(1), pick(w, "guid", line), {}, line});
        } else if (w[0] == "operation") {
            if (c.services.empty()) fail(line, "operation before its service");
            c.services.back().ops.push_back({w.at(1), pick(w, "result", line, false), {}, line});
            state = InOp;
        } else if (w[0] == "class") {
            Class k;
            k.name = w.at(1);
            k.xml = pick(w, "xml", line, false);
            k.base = pick(w, "base", line, false);
            k.ns = pick(w, "ns", line);
            k.line = line;
            c.classes.push_back(k);
            state = InClass;
        } else if (w[0] == "element") {
            // element CLASS of HOLDER: adds nothing, answers to the holder's XML name and namespace
            Class k;
            k.name = w.at(1);
            k.base = pick(w, "of", line);
            k.elementClass = true;
            k.line = line;
            c.classes.push_back(k);
            state = InClass;
        } else if (w[0] == "array") {
            c.arrays.push_back(
                {w.at(1), pick(w, "xml", line, false), pick(w, "of", line), pick(w, "ns", line), line});
        } else if (w[0] == "enum") {
            Enumeration e{w.at(1), pick(w, "xml", line, false), pick(w, "ns", line), {}, line};
            const auto colon = std::find(w.begin(), w.end(), ":");
            if (colon == w.end()) fail(line, "enumeration without \":\" before its values");
            e.values.assign(colon + 1, w.end());
            c.enums.push_back(e);
        } else if (w[0] == "simple") {
            c.simples.push_back(
                {w.at(1), pick(w, "xml", line, false), pick(w, "of", line), pick(w, "ns", line), line});
        } else if (w[0] == "register") {
            registering = w.size() > 1 ? w[1] : c.units.at(0);
            if (std::find(c.units.begin(), c.units.end(), registering) == c.units.end())
                fail(line, "register for an undeclared unit " + registering);
            state = InRegister;
        } else {
            fail(line, "unknown line \"" + w[0] + "\"");
        }
    }
    for (Class& k : c.classes)
        if (k.xml.empty()) k.xml = k.name;
    for (NamedArray& a : c.arrays)
        if (a.xml.empty()) a.xml = a.name;
    for (Enumeration& e : c.enums)
        if (e.xml.empty()) e.xml = e.name;
    for (Simple& s : c.simples)
        if (s.xml.empty()) s.xml = s.name;
    return c;
}

enum class Kind { Scalar, ValueObject, Object, Enum, ObjectArray, ValueArray, Document, Simple };

struct Resolved {
    Kind kind = Kind::Scalar;
    string cpp;
    const Class* cls = nullptr;
    const NamedArray* array = nullptr;
};

class Generator {
public:
    Generator(const Contract& c, const string& unit) : m_c(c), m_unit(unit) {
        for (const Class& k : c.classes)
            m_classes[k.name] = &k;
        for (const NamedArray& a : c.arrays)
            m_arrays[a.name] = &a;
        for (const Enumeration& e : c.enums)
            m_enums[e.name] = &e;
        for (const Simple& s : c.simples)
            m_simples[s.name] = &s;
    }

    string q(const string& name) const { return "::" + m_unit + "::" + name; }

    Resolved resolve(const string& type, int line) const {
        static const std::map<string, string> scalars = {
            {"string", "QString"},  {"WideString", "QString"}, {"Integer", "int"},
            {"SmallInt", "qint16"}, {"Byte", "quint8"},        {"Int64", "qint64"},
            {"Boolean", "bool"},    {"Double", "double"},      {"Variant", "QVariant"}};
        Resolved r;
        if (const auto it = scalars.find(type); it != scalars.end()) {
            r.cpp = it->second;
            return r;
        }
        if (type == "dateTime" || type == "decimal") {
            r.kind = Kind::ValueObject;
            r.cpp = type == "decimal" ? "TXSDecimal*" : "TXSDateTime*";
            return r;
        }
        if (type == "IXMLDocument") {
            r.kind = Kind::Document;
            r.cpp = "erp::soap::IXMLDocument";
            return r;
        }
        if (const auto it = m_classes.find(type); it != m_classes.end()) {
            r.kind = Kind::Object;
            r.cpp = q(type) + "*";
            r.cls = it->second;
            return r;
        }
        if (const auto it = m_arrays.find(type); it != m_arrays.end()) {
            r.array = it->second;
            r.kind = m_classes.count(it->second->item) ? Kind::ObjectArray : Kind::ValueArray;
            r.cpp = q(type);
            return r;
        }
        if (m_enums.count(type)) {
            r.kind = Kind::Enum;
            r.cpp = q(type);
            return r;
        }
        if (m_simples.count(type)) {
            r.kind = Kind::Simple;
            r.cpp = q(type);
            return r;
        }
        fail(line, "unknown type \"" + type + "\"");
    }

    // The class that declares the elements: an element class's holder.
    const Class& declaring(const Class& k) const {
        return k.elementClass ? declaring(*m_classes.at(k.base)) : k;
    }

    void check() const {
        std::set<string> names;
        const auto declare = [&](const string& name, int line) {
            if (!names.insert(name).second) fail(line, "name " + name + " declared twice");
        };
        for (const Class& k : m_c.classes) {
            declare(k.name, k.line);
            if (!k.base.empty() && !m_classes.count(k.base)) fail(k.line, "no class " + k.base);
            std::set<string> elements;
            for (const Element& e : k.elements) {
                if (!elements.insert(e.name).second) fail(e.line, "element " + e.name + " twice");
                if (e.name == k.name) fail(e.line, "an element named like its class");
                const Resolved r = resolve(e.type, e.line);
                const bool isArray = r.kind == Kind::ObjectArray || r.kind == Kind::ValueArray;
                if (!e.items.empty() && !isArray) fail(e.line, "items name for a non-array element");
            }
        }
        for (const NamedArray& a : m_c.arrays) {
            declare(a.name, a.line);
            resolve(a.item, a.line);
        }
        for (const Enumeration& e : m_c.enums) {
            declare(e.name, e.line);
            std::set<string> ids;
            for (const string& v : e.values)
                if (!ids.insert(asciiIdentifier(v, e.line)).second) fail(e.line, "value " + v + " twice");
        }
        for (const Simple& s : m_c.simples)
            declare(s.name, s.line);
        for (const Service& s : m_c.services) {
            declare(s.name, s.line);
            for (const Operation& o : s.ops) {
                if (!o.result.empty()) resolve(o.result, o.line);
                for (const Param& p : o.params)
                    resolve(p.type, p.line);
            }
        }
        // Every class registered once and after its base; every array, enumeration and simple type once.
        for (const string& unit : m_c.units) {
            const auto it = m_c.registrations.find(unit);
            if (it == m_c.registrations.end()) fail(0, "no registration for unit " + unit);
            std::set<string> done;
            for (const Call& call : it->second) {
                const string& kind = call.w[0];
                if (kind == "class") {
                    const Class& k = classNamed(call.w.at(1), call.line);
                    if (!k.base.empty() && !done.count(k.base)) fail(call.line, k.name + " before its base");
                    if (!done.insert(k.name).second) fail(call.line, k.name + " registered twice");
                } else if (kind == "array" || kind == "enum" || kind == "simple") {
                    if (!done.insert(call.w.at(1)).second) fail(call.line, call.w[1] + " registered twice");
                }
                GeneratorCallText(call); // resolves every name
            }
            for (const Class& k : m_c.classes)
                if (!done.count(k.name)) fail(k.line, k.name + " not registered by " + unit);
        }
    }

    string header() const {
        Out o;
        o << kBanner << m_file << ": do not edit.\n#pragma once\n";
        o << "#include <QList>\n#include <QString>\n\n";
        o << "#include \"contracts/framework/ContractTypes.h\"\n";
        o << "#include \"contracts/framework/ContractUnit.h\"\n\n";
        o << "namespace " << m_unit << " {\n\nusing namespace erp::contracts;\n\n";
        for (const Enumeration& e : m_c.enums) {
            o << "enum class " << e.name << " {";
            for (size_t i = 0; i < e.values.size(); ++i)
                o << (i ? ", " : " ") << asciiIdentifier(e.values[i], e.line);
            o << " };\n";
        }
        for (const Simple& s : m_c.simples)
            o << "class " << s.name << " : public QString {\npublic:\n    using QString::QString;\n};\n";
        for (const Class& k : m_c.classes)
            o << "class " << k.name << ";\n";
        for (const NamedArray& a : m_c.arrays) {
            const Resolved item = resolve(a.item, a.line);
            o << "class " << a.name << " : public erp::soap::TArray<" << item.cpp << "> {\npublic:\n"
              << "    using TArray::TArray;\n};\n";
        }
        o << "\n";
        for (const Class& k : ordered()) {
            o << "class " << k.name << " : public " << (k.base.empty() ? string("TRemotable") : q(k.base))
              << " {\n    ERP_CONTRACT_CLASS(" << k.name << ")\n";
            for (const Element& e : k.elements)
                o << "    " << ((e.flags & 1) ? "ERP_CONTRACT_ELEMENT(" : "ERP_CONTRACT_REQUIRED(")
                  << resolve(e.type, e.line).cpp << ", " << e.name << ")\n";
            if (ownsObjects(k)) o << "\npublic:\n    ~" << k.name << "() override;\n";
            o << "};\n";
        }
        for (const Service& s : m_c.services) {
            o << "\n// A service interface; the module registers it and never calls it.\n";
            o << "class " << s.name << " : public IInvokable {\npublic:\n";
            o << "    static constexpr const char* Guid = \"" << s.guid << "\";\n";
            for (const Operation& op : s.ops) {
                const string result = op.result.empty() ? "void" : resolve(op.result, op.line).cpp;
                o << "    virtual " << result << " " << op.name << "(";
                for (size_t i = 0; i < op.params.size(); ++i) {
                    const Param& p = op.params[i];
                    const Resolved r = resolve(p.type, p.line);
                    string type = r.cpp;
                    if (r.cpp == "QString" || r.kind == Kind::ObjectArray || r.kind == Kind::ValueArray ||
                        r.kind == Kind::Simple)
                        type = "const " + r.cpp + "&";
                    o << (i ? ", " : "") << type << " " << p.name;
                }
                o << ") = 0;\n";
            }
            o << "};\n";
        }
        o << "\n// The unit's initialisation, run once at load.\nextern TUnitInitialization Unit;\n";
        o << "// Registration calls made by the last pass that registered.\nint RegistrationCount();\n\n";
        o << "} // namespace " << m_unit << "\n";
        return o.s.str();
    }

    string classesPart(int index, int parts) const {
        Out o;
        o << kBanner << m_file << ": do not edit.\n#include \"" << m_unit << ".h\"\n\n";
        o << "namespace " << m_unit << " {\n\nusing erp::soap::describeClass;\n\n";
        const std::vector<Class> all = ordered();
        size_t total = 0;
        for (const Class& k : all)
            total += k.elements.size() + 1;
        size_t done = 0;
        for (const Class& k : all) {
            const int part = int(done * size_t(parts) / std::max<size_t>(total, 1)) + 1;
            done += k.elements.size() + 1;
            if (part != index) continue;
            o << "const ClassInfo& " << k.name << "::classInfo() {\n";
            o << "    static const ClassInfo info = describeClass<" << k.name << ">([](ClassBuilder<"
              << k.name << ">& b) {\n";
            if (k.elementClass)
                o << "        b.elementOf<" << q(k.base) << ">();\n";
            else if (!k.base.empty())
                o << "        b.derivesFrom<" << q(k.base) << ">();\n";
            for (const Element& e : k.elements)
                o << "        b.ERP_CONTRACT_PROP(" << k.name << ", " << e.name << ", " << e.flags << ");\n";
            if (k.elements.empty() && k.base.empty()) o << "        (void)b;\n";
            o << "    });\n    return info;\n}\n";
            if (ownsObjects(k)) {
                o << k.name << "::~" << k.name << "() {\n";
                for (const Element& e : k.elements)
                    if (resolve(e.type, e.line).kind == Kind::ObjectArray)
                        o << "    FreeObjectArray(F" << e.name << ");\n";
                for (const Element& e : k.elements) {
                    const Kind kind = resolve(e.type, e.line).kind;
                    if (kind == Kind::Object || kind == Kind::ValueObject)
                        o << "    FreeObject(F" << e.name << ");\n";
                }
                o << "}\n";
            }
            o << "\n";
        }
        o << "} // namespace " << m_unit << "\n";
        return o.s.str();
    }

    string registrations() const {
        m_namespaces.clear();
        string body;
        for (const Call& call : m_c.registrations.at(m_unit))
            body += GeneratorCallText(call);
        Out o;
        o << kBanner << m_file << ": do not edit.\n#include \"" << m_unit << ".h\"\n\n";
        o << "#include \"contracts/transport/TransportNamespaces.h\"\n\n";
        o << "namespace " << m_unit << " {\n\nnamespace {\n\nusing namespace erp::contracts::transport;\n\n";
        o << "int s_count = 0;\n\n";
        o << "QString text(const char* s) {\n    return QString::fromUtf8(s);\n}\n\n";
        o << "// \"[Namespace=\"ns\"]\", with \", ArrayItemName=\"item\"\" where an item name is given.\n"
             "[[maybe_unused]] QString attr(const QString* ns, const char* item) {\n"
             "    QStringList pairs;\n"
             "    if (ns) pairs << QStringLiteral(\"Namespace=\\\"\") + *ns + QLatin1Char('\"');\n"
             "    if (item) pairs << QStringLiteral(\"ArrayItemName=\\\"\") + text(item) + "
             "QLatin1Char('\"');\n"
             "    return pairs.isEmpty() ? QString() : QLatin1Char('[') + pairs.join(QStringLiteral(\", \")) "
             "+ "
             "QLatin1Char(']');\n}\n\n";
        o << "template <typename I>\n[[maybe_unused]] void iface(const char* name, const char* guid, const "
             "QString& "
             "ns, const char* encoding,\n                           const QString& action, bool document) {\n"
             "    auto& inv = erp::soap::InvRegistry();\n"
             "    inv.RegisterInterface<I>(text(name), text(guid), ns, text(encoding));\n"
             "    inv.RegisterDefaultSOAPAction(typeid(I), action);\n    s_count += 2;\n"
             "    if (!document) return;\n"
             "    inv.RegisterInvokeOptions(typeid(I), erp::soap::InvokeOption::ioDocument);\n    "
             "++s_count;\n}\n\n";
        o << "template <typename I> [[maybe_unused]] void method(const char* operation, const char* "
             "returnName, int "
             "flags) {\n"
             "    erp::soap::InvRegistry().RegisterMethodInfo(\n"
             "        typeid(I), text(operation),\n"
             "        returnName ? QStringLiteral(\"[ReturnName=\\\"\") + text(returnName) + "
             "QStringLiteral(\"\\\"]\") : QString(), flags);\n"
             "    ++s_count;\n}\n\n";
        o << "template <typename I>\n[[maybe_unused]] void param(const char* operation, const char* name, "
             "const "
             "QString* ns, const char* item, int flags) {\n"
             "    erp::soap::InvRegistry().RegisterParamInfo(typeid(I), text(operation), text(name), "
             "attr(ns, "
             "item), flags);\n"
             "    ++s_count;\n}\n\n";
        o << "template <typename C> [[maybe_unused]] void cls(const QString& ns, const char* name, const "
             "char* "
             "external = nullptr) {\n"
             "    erp::soap::RemTypeRegistry().RegisterXSClass<C>(ns, text(name), external ? text(external) "
             ": "
             "QString());\n"
             "    ++s_count;\n}\n\n";
        o << "template <typename C> [[maybe_unused]] void item(const char* element, const char* itemName) {\n"
             "    erp::soap::RemTypeRegistry().RegisterExternalPropName<C>(text(element), attr(nullptr, "
             "itemName));\n"
             "    ++s_count;\n}\n\n";
        o << "template <typename T> [[maybe_unused]] void info(const QString& ns, const char* name, const "
             "char* "
             "external = nullptr) {\n"
             "    erp::soap::RemTypeRegistry().RegisterXSInfo<T>(ns, text(name), external ? text(external) : "
             "QString());\n"
             "    ++s_count;\n}\n\n";
        o << "template <typename T> [[maybe_unused]] void simple(const QString& ns, const char* name, const "
             "char* "
             "external = nullptr) {\n"
             "    erp::soap::RemTypeRegistry().RegisterXSSimple<T>(ns, text(name), external ? text(external) "
             ": "
             "QString());\n"
             "    ++s_count;\n}\n\n";
        o << "template <typename E>\n[[maybe_unused]] void enumeration(const QString& ns, const char* name, "
             "std::initializer_list<const char*> values,\n"
             "                                  const char* external = nullptr) {\n"
             "    QStringList names;\n    for (const char* v : values)\n        names.append(text(v));\n"
             "    erp::soap::RemTypeRegistry().RegisterXSEnum<E>(ns, text(name), names, external ? "
             "text(external) : QString());\n"
             "    ++s_count;\n}\n\n";
        o << "void Register() {\n    s_count = 0;\n";
        for (size_t i = 0; i < m_namespaces.size(); ++i)
            o << "    const QString ns" << i << " = " << nsExpr(m_namespaces[i]) << ";\n";
        o << body;
        o << "}\n\n} // namespace\n\n";
        o << "TUnitInitialization Unit(\"" << m_unit << "\", &Register);\n\n";
        o << "int RegistrationCount() {\n    return s_count;\n}\n\n";
        o << "} // namespace " << m_unit << "\n";
        return o.s.str();
    }

    void setFile(const string& f) { m_file = f; }

private:
    const Class& classNamed(const string& name, int line) const {
        const auto it = m_classes.find(name);
        if (it == m_classes.end()) fail(line, "no class " + name);
        return *it->second;
    }

    // Bases before the classes derived from them, otherwise in declaration order.
    std::vector<Class> ordered() const {
        std::vector<Class> out;
        std::set<string> done;
        std::function<void(const Class&)> add = [&](const Class& k) {
            if (done.count(k.name)) return;
            if (!k.base.empty()) add(*m_classes.at(k.base));
            done.insert(k.name);
            out.push_back(k);
        };
        for (const Class& k : m_c.classes)
            add(k);
        return out;
    }

    bool ownsObjects(const Class& k) const {
        for (const Element& e : k.elements) {
            const Kind kind = resolve(e.type, e.line).kind;
            if (kind == Kind::Object || kind == Kind::ValueObject || kind == Kind::ObjectArray) return true;
        }
        return false;
    }

    // NS: pieces joined by "+", each a setting or a literal text ("SETTING+/path", "urn:x").
    static string nsExpr(const string& decl) {
        string expr;
        size_t from = 0;
        while (from <= decl.size()) {
            size_t plus = decl.find('+', from);
            if (plus == string::npos) plus = decl.size();
            const string piece = decl.substr(from, plus - from);
            if (!expr.empty()) expr += " + ";
            expr += kSettings.count(piece) ? piece + "()" : "QStringLiteral(\"" + piece + "\")";
            from = plus + 1;
        }
        return expr;
    }
    string nsVar(const string& decl) const {
        auto it = std::find(m_namespaces.begin(), m_namespaces.end(), decl);
        if (it == m_namespaces.end()) it = m_namespaces.insert(m_namespaces.end(), decl);
        return "ns" + std::to_string(it - m_namespaces.begin());
    }
    static string cstr(const string& s) { return "\"" + s + "\""; }
    static string external(const string& name, const string& xml) {
        return name == xml ? "" : ", " + cstr(xml);
    }

    const Service& serviceNamed(const string& name, int line) const {
        for (const Service& s : m_c.services)
            if (s.name == name) return s;
        fail(line, "no service " + name);
    }

    // The C++ of one registration line.
    string GeneratorCallText(const Call& call) const {
        const Words& w = call.w;
        const int line = call.line;
        const string& kind = w[0];
        if (kind == "interface") {
            // interface NAME ns NS encoding ENC action ACTION [document]
            const Service& s = serviceNamed(w.at(1), line);
            const string action = pick(w, "action", line);
            string actionExpr;
            if (action.empty())
                actionExpr = "QString()";
            else if (kSettings.count(action.substr(0, action.find('+'))))
                actionExpr = nsExpr(action);
            else
                actionExpr = "QStringLiteral(" + cstr(action) + ")";
            return "    iface<" + s.name + ">(" + cstr(s.name) + ", " + cstr(s.guid) + ", " +
                   nsVar(pick(w, "ns", line)) + ", " + cstr(pick(w, "encoding", line)) + ", " + actionExpr +
                   ", " + (w.back() == "document" ? "true" : "false") + ");\n";
        }
        if (kind == "method") {
            // method SERVICE OPERATION [return NAME] flags N
            serviceNamed(w.at(1), line);
            const string ret = pick(w, "return", line, false);
            return "    method<" + w[1] + ">(" + cstr(w.at(2)) + ", " +
                   (ret.empty() ? "nullptr" : cstr(ret)) + ", " + pick(w, "flags", line) + ");\n";
        }
        if (kind == "param") {
            // param SERVICE OPERATION NAME [ns NS] [items NAME] flags N
            serviceNamed(w.at(1), line);
            const string ns = pick(w, "ns", line, false);
            const string items = pick(w, "items", line, false);
            return "    param<" + w[1] + ">(" + cstr(w.at(2)) + ", " + cstr(w.at(3)) + ", " +
                   (ns.empty() ? "nullptr" : "&" + nsVar(ns)) + ", " +
                   (items.empty() ? "nullptr" : cstr(items)) + ", " + pick(w, "flags", line) + ");\n";
        }
        if (kind == "class") {
            const Class& k = classNamed(w.at(1), line);
            const Class& d = declaring(k);
            string s = "    cls<" + k.name + ">(" + nsVar(d.ns) + ", " + cstr(k.name) +
                       external(k.name, d.xml) + ");\n";
            for (const Element& e : k.elements)
                if (!e.items.empty())
                    s += "    item<" + k.name + ">(" + cstr(e.name) + ", " + cstr(e.items) + ");\n";
            return s;
        }
        if (kind == "array") {
            const auto it = m_arrays.find(w.at(1));
            if (it == m_arrays.end()) fail(line, "no array " + w[1]);
            const NamedArray& a = *it->second;
            return "    info<" + a.name + ">(" + nsVar(a.ns) + ", " + cstr(a.name) + external(a.name, a.xml) +
                   ");\n";
        }
        if (kind == "simple") {
            const auto it = m_simples.find(w.at(1));
            if (it == m_simples.end()) fail(line, "no simple type " + w[1]);
            const Simple& s = *it->second;
            return "    simple<" + s.name + ">(" + nsVar(s.ns) + ", " + cstr(s.name) +
                   external(s.name, s.xml) + ");\n";
        }
        if (kind == "enum") {
            const auto it = m_enums.find(w.at(1));
            if (it == m_enums.end()) fail(line, "no enumeration " + w[1]);
            const Enumeration& e = *it->second;
            string values;
            for (size_t i = 0; i < e.values.size(); ++i)
                values += (i ? ", " : "") + cstr(e.values[i]);
            return "    enumeration<" + e.name + ">(" + nsVar(e.ns) + ", " + cstr(e.name) + ", {" + values +
                   "}" + external(e.name, e.xml) + ");\n";
        }
        fail(line, "unknown registration \"" + kind + "\"");
    }

    const Contract& m_c;
    string m_unit, m_file;
    std::map<string, const Class*> m_classes;
    std::map<string, const NamedArray*> m_arrays;
    std::map<string, const Enumeration*> m_enums;
    std::map<string, const Simple*> m_simples;
    mutable std::vector<string> m_namespaces;
};

int run(const string& outDir, int parts, const string& unit) {
    const Contract c = parse(g_file);
    const string name = unit.empty() ? c.units.at(0) : unit;
    if (std::find(c.units.begin(), c.units.end(), name) == c.units.end())
        fail(0, "no unit " + name + " in the file");
    Generator gen(c, name);
    gen.setFile(g_file.substr(g_file.find_last_of('/') + 1));
    gen.check();
    writeIfChanged(outDir + "/" + name + ".h", gen.header());
    writeIfChanged(outDir + "/" + name + "_register.cpp", gen.registrations());
    for (int i = 1; i <= parts; ++i)
        writeIfChanged(outDir + "/" + name + "_" + std::to_string(i) + ".cpp", gen.classesPart(i, parts));
    return 0;
}

} // namespace classes

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: contractgen IN.contract OUTDIR PARTS [UNIT]\n");
        return 2;
    }
    g_file = argv[1];
    const string outDir = argv[2];
    const int parts = std::atoi(argv[3]);
    if (parts < 1) fail(0, "PARTS must be at least 1");
    if (classes::isClassesFile(g_file)) return classes::run(outDir, parts, argc == 5 ? argv[4] : "");
    const Unit unit = parse(g_file);
    const Resolver resolver(unit);
    Generator gen(unit, resolver);
    gen.check();
    writeIfChanged(outDir + "/" + unit.name + ".h", gen.header());
    writeIfChanged(outDir + "/" + unit.name + "_register.cpp", gen.registrations());
    for (int i = 1; i <= parts; ++i)
        writeIfChanged(outDir + "/" + unit.name + "_" + std::to_string(i) + ".cpp", gen.classes(i, parts));
    return 0;
}
