/*
 * Describes a small set of contract classes and registers them as one unit, for tests of how such
 * classes are written, read and freed. Each classInfo lists the properties of a holder class, or
 * points an element class at its holder, while the registration function ties the same classes to
 * XML names and namespaces. Holders own the objects set on them and free them in their
 * destructors. The unit must be initialized on existing registries before an object is written or
 * read.
 */
#include "ProprietarioContract.h"

namespace contratos_teste {

using erp::soap::describeClass;
using erp::soap::InvokeOption;
using erp::soap::InvRegistry;
using erp::soap::RemTypeRegistry;

// The description is built on the first call and kept in a static, so later calls return the same
// object.
const ClassInfo& Pessoa2::classInfo() {
    static const ClassInfo info = describeClass<Pessoa2>(
        [](ClassBuilder<Pessoa2>& b) { b.ERP_CONTRACT_PROP(Pessoa2, Nome, kOptionalNillable); });
    return info;
}
// Adds no property of its own: elementOf takes the description over from the holder class, so both
// have the same XML.
const ClassInfo& Pessoa::classInfo() {
    static const ClassInfo info =
        describeClass<Pessoa>([](ClassBuilder<Pessoa>& b) { b.elementOf<Pessoa2>(); });
    return info;
}
const ClassInfo& Empresa4::classInfo() {
    static const ClassInfo info = describeClass<Empresa4>(
        [](ClassBuilder<Empresa4>& b) { b.ERP_CONTRACT_PROP(Empresa4, CNPJ, kOptionalNillable); });
    return info;
}
const ClassInfo& Empresa2::classInfo() {
    static const ClassInfo info =
        describeClass<Empresa2>([](ClassBuilder<Empresa2>& b) { b.elementOf<Empresa4>(); });
    return info;
}
// Shares the XML name Empresa with Empresa4 but has other content; only the namespace given at
// registration tells them apart.
const ClassInfo& Empresa3::classInfo() {
    static const ClassInfo info = describeClass<Empresa3>(
        [](ClassBuilder<Empresa3>& b) { b.ERP_CONTRACT_PROP(Empresa3, Codigo, kOptionalNillable); });
    return info;
}

// The order of this chain is the order in which elements are written. The enumeration and the
// decimal are optional only, while the others may also be written as nil.
const ClassInfo& Proprietario2::classInfo() {
    static const ClassInfo info = describeClass<Proprietario2>([](ClassBuilder<Proprietario2>& b) {
        b.ERP_CONTRACT_PROP(Proprietario2, CIOT, kOptionalNillable)
            .ERP_CONTRACT_PROP(Proprietario2, FornecedorValePedagio, kOptionalNillable)
            .ERP_CONTRACT_PROP(Proprietario2, NumeroCompraValePedagio, kOptionalNillable)
            .ERP_CONTRACT_PROP(Proprietario2, ResponsavelValePedagio, kOptionalNillable)
            .ERP_CONTRACT_PROP(Proprietario2, TipoTACVeiculo, kOptional)
            .ERP_CONTRACT_PROP(Proprietario2, TransportadorTerceiro, kOptionalNillable)
            .ERP_CONTRACT_PROP(Proprietario2, ValorValePedagio, kOptional);
    });
    return info;
}
const ClassInfo& Proprietario::classInfo() {
    static const ClassInfo info =
        describeClass<Proprietario>([](ClassBuilder<Proprietario>& b) { b.elementOf<Proprietario2>(); });
    return info;
}

// Frees the held objects in declaration order, which the tests check. Members never set must be
// harmless here, since an empty object is destroyed as well. The text and enumeration members need
// no call.
Proprietario2::~Proprietario2() {
    FreeObject(FFornecedorValePedagio);
    FreeObject(FResponsavelValePedagio);
    FreeObject(FTransportadorTerceiro);
    FreeObject(FValorValePedagio);
}

const ClassInfo& Frota2::classInfo() {
    static const ClassInfo info = describeClass<Frota2>([](ClassBuilder<Frota2>& b) {
        b.ERP_CONTRACT_PROP(Frota2, Dono, kOptionalNillable)
            .ERP_CONTRACT_PROP(Frota2, Motoristas, kOptionalNillable)
            .ERP_CONTRACT_PROP(Frota2, Placas, kOptionalNillable)
            .ERP_CONTRACT_PROP(Frota2, Reserva, kOptionalNillable);
    });
    return info;
}

// The array of objects goes first, then the single objects. Placas holds strings by value, so the
// list frees them itself.
Frota2::~Frota2() {
    FreeObjectArray(FMotoristas);
    FreeObject(FDono);
    FreeObject(FReserva);
}

// Counts real registrations, which lets a test see that a second start-up pass did not run the
// function again.
int registrosWSFrota = 0;

namespace {
// Fills both registries, the interface first and then the types. The order of the type calls is
// visible to callers that list the registered types.
void Register_WSFrota() {
    ++registrosWSFrota;
    auto& inv = InvRegistry();
    inv.RegisterInterface("IFrota", "http://contratos.teste/servico", "utf-8");
    // The placeholder is replaced per operation, so BuscarFrota gives an action ending in
    // servicoIFrota/BuscarFrota.
    inv.RegisterDefaultSOAPAction("IFrota", "http://contratos.teste/servicoIFrota/%operationName%");
    inv.RegisterInvokeOptions("IFrota", InvokeOption::ioDocument);
    inv.RegisterMethodInfo("IFrota", "BuscarFrota", "", 5);
    // Names the method again to add its return name; the registry keeps a single entry for it.
    inv.RegisterMethodInfo("IFrota", "BuscarFrota", "[ReturnName=\"BuscarFrotaResult\"]", 5);
    inv.RegisterParamInfo("IFrota", "BuscarFrota", "codigo", "", 4);
    // Describes the return value as a parameter of the same name, which is where its separate
    // namespace is stated.
    inv.RegisterParamInfo("IFrota", "BuscarFrota", "BuscarFrotaResult",
                          "[Namespace=\"http://contratos.teste/2004/07/DIZ.WebService\"]", 4);
    auto& t = RemTypeRegistry();
    // The third argument is the XML name when it differs from the class name: Pessoa2 is written
    // as Pessoa. Without it the class name is used, as in the next line.
    t.RegisterXSClass<Pessoa2>(kPessoas, "Pessoa2", "Pessoa");
    t.RegisterXSClass<Pessoa>(kPessoas, "Pessoa");
    t.RegisterXSClass<Empresa4>(kPessoas, "Empresa4", "Empresa");
    t.RegisterXSClass<Empresa2>(kPessoas, "Empresa2", "Empresa");
    t.RegisterXSClass<Empresa3>(kFrota, "Empresa3", "Empresa");
    // The strings are the texts used in the XML for the enumeration's values.
    t.RegisterXSEnum<TipoProprietarioVeiculo>(kFrota, "TipoProprietarioVeiculo",
                                              {"TACAgregado", "TACIndependente", "Outros"});
    t.RegisterXSClass<Proprietario2>(kFrota, "Proprietario2", "Proprietario");
    t.RegisterXSClass<Proprietario>(kFrota, "Proprietario");
    t.RegisterXSInfo<QList<Pessoa2*>>(kPessoas, "ArrayOfPessoa");
    t.RegisterXSInfo<QList<QString>>(kArrays, "ArrayOfstring");
    t.RegisterXSClass<Frota2>(kFrota, "Frota2", "Frota");
    // Sets the element name for the items of this one property; the list type itself does not
    // carry it.
    t.RegisterExternalPropName<Frota2>("Motoristas", "[ArrayItemName=\"Pessoa\"]");
    t.RegisterExternalPropName<Frota2>("Placas", "[ArrayItemName=\"string\"]");
    // A class registered twice keeps its first registration.
    t.RegisterXSClass<Pessoa2>(kFrota, "Outra");
}
} // namespace

// Only hands over the function here. It runs on the first Initialization from a counter of 0;
// further passes just lower the counter.
TUnitInitialization WSFrota("WSFrota", &Register_WSFrota);

} // namespace contratos_teste
