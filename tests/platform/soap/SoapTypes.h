/*
 * Gives the SOAP tests two remotable classes, an enum and one function that registers them
 * together with the IPessoas interface. Each class describes its properties once, in a static
 * ClassInfo that the virtual remotableClass hands out for an object. Most setters of Pessoa also
 * raise a flag, so that a member set to its default can be told from one never set. Call
 * registerPessoaService once on fresh registries: a class keeps its first registration, and the
 * flags of a repeated parameter add up.
 */
#pragma once
// Small remotable classes for the run-time tests: a party with a nested address and a list of phones.
#include "platform/soap/Remotable.h"

namespace soaptest {

using namespace erp::soap;

// The order must match the name list given to RegisterXSEnum below, which holds names only and no
// values.
enum class Kind { Fisica, Juridica };

// The simplest case of a class: its one property has no stored check and no flags, so it needs no
// _Specified member.
class Fone : public TRemotable {
public:
    QString FNumero;
    void SetNumero(const QString& v) { FNumero = v; }
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const ClassInfo& classInfo() {
        static const ClassInfo info = describeClass<Fone>(
            [](ClassBuilder<Fone>& b) { b.prop("Numero", &Fone::FNumero, &Fone::SetNumero, nullptr, 0); });
        return info;
    }
    const ClassInfo& remotableClass() const override { return classInfo(); }
};

// Owns the objects behind its pointers: the destructor deletes the phones, the decimal and the
// spouse. Hand in heap objects only, do not share one between two parties, and do not let a chain
// of FConjuge lead back to its start, or an object would be deleted twice.
class Pessoa : public TRemotable {
public:
    ~Pessoa() override {
        qDeleteAll(FFones);
        delete FValor;
        delete FConjuge;
    }
    QString FNome;
    bool FNome_Specified = false;
    int FIdade = 0;
    bool FIdade_Specified = false;
    Kind FTipo = Kind::Fisica;
    bool FTipo_Specified = false;
    TXSDecimal* FValor = nullptr;
    bool FValor_Specified = false;
    QList<Fone*> FFones;
    bool FFones_Specified = false;
    Pessoa* FConjuge = nullptr;

    void SetNome(const QString& v) { FNome = v, FNome_Specified = true; }
    bool IsNomeStored() const { return FNome_Specified; }
    // Raises the flag whatever the value: after SetIdade(0) the field is still 0, but
    // IsIdadeStored() is true and the element is written.
    void SetIdade(int v) { FIdade = v, FIdade_Specified = true; }
    bool IsIdadeStored() const { return FIdade_Specified; }
    void SetTipo(Kind v) { FTipo = v, FTipo_Specified = true; }
    bool IsTipoStored() const { return FTipo_Specified; }
    // Null counts as a value here. SetValor(nullptr) marks the member as set, and it travels as a
    // nil element instead of being left out.
    void SetValor(TXSDecimal* v) { FValor = v, FValor_Specified = true; }
    bool IsValorStored() const { return FValor_Specified; }
    void SetFones(QList<Fone*> v) { FFones = v, FFones_Specified = true; }
    void SetConjuge(Pessoa* v) { FConjuge = v; }
    // Has no flag of its own, so a null spouse counts as not set.
    bool IsConjugeStored() const { return FConjuge != nullptr; }
    bool IsFonesStored() const { return FFones_Specified; }

    static const ClassInfo& classInfo() {
        static const ClassInfo info = describeClass<Pessoa>([](ClassBuilder<Pessoa>& b) {
            // The order of these calls is the order of the elements in the request, which the call
            // tests check.
            b.prop("Conjuge", &Pessoa::FConjuge, &Pessoa::SetConjuge, &Pessoa::IsConjugeStored, pfOptional)
                .prop("Fones", &Pessoa::FFones, &Pessoa::SetFones, &Pessoa::IsFonesStored,
                      pfOptional | pfNillable)
                .prop("Idade", &Pessoa::FIdade, &Pessoa::SetIdade, &Pessoa::IsIdadeStored, pfOptional)
                .prop("Nome", &Pessoa::FNome, &Pessoa::SetNome, &Pessoa::IsNomeStored,
                      pfOptional | pfNillable)
                .prop("Tipo", &Pessoa::FTipo, &Pessoa::SetTipo, &Pessoa::IsTipoStored, pfOptional)
                .prop("Valor", &Pessoa::FValor, &Pessoa::SetValor, &Pessoa::IsValorStored,
                      pfOptional | pfNillable);
        });
        return info;
    }
    const ClassInfo& remotableClass() const override { return classInfo(); }
};

inline const QString kServiceNs = QStringLiteral("http://loopback.test/servico");
inline const QString kDataNs = QStringLiteral("http://loopback.test/2004/07/Dados");

// Registers the test interface and its types in the current registries.
inline void registerPessoaService(bool document) {
    auto& inv = InvRegistry();
    inv.RegisterInterface("IPessoas", kServiceNs, "utf-8");
    // The placeholder is filled with the method name for each call.
    inv.RegisterDefaultSOAPAction("IPessoas", kServiceNs + "/IPessoas/%operationName%");
    // Without this option the calls go out RPC encoded, which is how one function serves the tests
    // of both styles.
    if (document) inv.RegisterInvokeOptions("IPessoas", InvokeOption::ioDocument);
    inv.RegisterMethodInfo("IPessoas", "Gravar", "[ReturnName=\"GravarResult\"]", pfOptional | pfNillable);
    inv.RegisterParamInfo("IPessoas", "Gravar", "pessoa", "[Namespace=\"" + kDataNs + "\"]", pfNillable);
    auto& types = RemTypeRegistry();
    types.RegisterXSClass<Pessoa>(kDataNs, "Pessoa");
    types.RegisterXSClass<Fone>(kDataNs, "Fone");
    types.RegisterXSInfo<QList<Fone*>>(kDataNs, "ArrayOfFone");
    // Names the items inside Fones; the property is given by its name in classInfo.
    types.RegisterExternalPropName<Pessoa>("Fones", "[ArrayItemName=\"Fone\"]");
    types.RegisterXSEnum<Kind>(kDataNs, "Kind", {"Fisica", "Juridica"});
}

} // namespace soaptest
