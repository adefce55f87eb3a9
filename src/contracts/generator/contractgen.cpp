// contractgen: writes the C++ of one SOAP contract unit from its data file (format: README.md beside
// this file). Output: UNIT.h, UNIT_register.cpp and UNIT_1.cpp .. UNIT_N.cpp, the class descriptions
// spread over N sources so that they compile in parallel.
//   contractgen IN.contract OUTDIR N
// Built and run at build time; it stops with the file name and line of the first fault it finds.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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
    Resolved named(const string& spec, int line) const {
        string xml = spec, cls;
        if (const size_t p = spec.find('('); p != string::npos) {
            xml = spec.substr(0, p);
            cls = spec.substr(p + 1, spec.size() - p - 2);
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

    Resolved resolve(const string& spec, int line) const {
        Resolved r;
        static const std::map<string, string> scalars = {{"string", "QString"}, {"int", "int"},
                                                         {"long", "qint64"},    {"double", "double"},
                                                         {"boolean", "bool"},   {"unsignedByte", "quint8"}};
        if (const auto it = scalars.find(spec); it != scalars.end()) {
            r.cpp = it->second;
            return r;
        }
        if (spec == "decimal" || spec == "dateTime") {
            r.kind = Kind::ValueObject;
            r.cpp = spec == "decimal" ? "TXSDecimal*" : "TXSDateTime*";
            return r;
        }
        if (spec == "StreamBody") {
            r.kind = Kind::Bytes;
            r.cpp = "StreamBody";
            r.ns = nsExpr("message");
            return r;
        }
        if (spec == "variant") {
            r.kind = Kind::Variant;
            r.cpp = "QVariant";
            return r;
        }
        if (spec.rfind("array ", 0) == 0) {
            const Words w = split(spec);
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
            if (!a.bytes && a.name == spec) return resolve("array " + a.item + " item " + a.item, line);
        return named(spec, line);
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: contractgen IN.contract OUTDIR PARTS\n");
        return 2;
    }
    g_file = argv[1];
    const string outDir = argv[2];
    const int parts = std::atoi(argv[3]);
    if (parts < 1) fail(0, "PARTS must be at least 1");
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
