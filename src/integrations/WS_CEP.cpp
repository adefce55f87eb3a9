/*
 * Looks up postal codes and addresses through a remote SOAP service and hands the results back as
 * plain values. GetIZQVCep settles the address, prepares the HTTP channel and wraps it in a
 * ZQVCepService, whose operations invoke the remote method and pass the answer through copia.
 * Register_WS_CEP describes the interface and its types to the SOAP run time, under the same
 * interface name that a newly made channel is given, so the two must stay equal.
 */
#include "integrations/WS_CEP.h"

using erp::soap::Arg;
using erp::soap::ClassBuilder;
using erp::soap::ClassInfo;
using erp::soap::describeClass;

namespace {
const QString kInterface = QStringLiteral("IZQVCep");
const QString kActionWebService = QStringLiteral("urn:ActionWebService");
} // namespace

// The description is built on the first call and shared afterwards. A member added to CepStruct
// must be listed here too, or it stays out of the description.
const ClassInfo& CepStruct::classInfo() {
    // No flags: every member is always written.
    static const ClassInfo info = describeClass<CepStruct>([](ClassBuilder<CepStruct>& b) {
        b.ERP_CONTRACT_PROP(CepStruct, cod_munic, 0)
            .ERP_CONTRACT_PROP(CepStruct, cep, 0)
            .ERP_CONTRACT_PROP(CepStruct, endereco, 0)
            .ERP_CONTRACT_PROP(CepStruct, uf, 0)
            .ERP_CONTRACT_PROP(CepStruct, nome_munic, 0)
            .ERP_CONTRACT_PROP(CepStruct, bairro, 0);
    });
    return info;
}

namespace {

// Takes ownership of the records in the list: each is copied by value and then the heap originals
// are deleted, so the caller's pointers are dead afterwards. Entries must not be null, because
// each one is dereferenced.
std::vector<CepStruct> copia(CepStructArray lista) {
    std::vector<CepStruct> r;
    r.reserve(lista.size());
    for (CepStruct* c : lista)
        r.push_back(*c);
    qDeleteAll(lista);
    return r;
}

// Shares ownership of the channel, which therefore lives at least as long as the service object.
class ZQVCepService : public IZQVCep {
public:
    explicit ZQVCepService(std::shared_ptr<erp::soap::THTTPRIO> rio) : m_rio(std::move(rio)) {}

    // The quoted argument names are part of the remote contract, so renaming a C++ parameter must
    // not change them.
    std::vector<CepStruct> ConsultaCep(const QString& pHashAut, const QString& cep,
                                       const QString& pInfo) override {
        return copia(m_rio->Invoke<CepStructArray>(QStringLiteral("ConsultaCep"),
                                                   {Arg<QString>(QStringLiteral("pHashAut"), pHashAut),
                                                    Arg<QString>(QStringLiteral("cep"), cep),
                                                    Arg<QString>(QStringLiteral("pInfo"), pInfo)}));
    }
    std::vector<CepStruct> ConsultaEndereco(const QString& pHashAut, const QString& endereco,
                                            const QString& bairro, const QString& nome_munic,
                                            const QString& uf, int limit, const QString& pInfo) override {
        return copia(m_rio->Invoke<CepStructArray>(
            QStringLiteral("ConsultaEndereco"),
            {Arg<QString>(QStringLiteral("pHashAut"), pHashAut),
             Arg<QString>(QStringLiteral("endereco"), endereco),
             Arg<QString>(QStringLiteral("bairro"), bairro),
             Arg<QString>(QStringLiteral("nome_munic"), nome_munic), Arg<QString>(QStringLiteral("uf"), uf),
             Arg<int>(QStringLiteral("limit"), limit), Arg<QString>(QStringLiteral("pInfo"), pInfo)}));
    }

private:
    std::shared_ptr<erp::soap::THTTPRIO> m_rio;
};

void Register_WS_CEP() {
    auto& inv = erp::soap::InvRegistry();
    inv.RegisterInterface(kInterface, QStringLiteral("urn:U_ZQV-IZQVCep"), QStringLiteral("utf-8"));
    inv.RegisterDefaultSOAPAction(kInterface, QStringLiteral("urn:U_ZQV-IZQVCep#%operationName%"));
    auto& types = erp::soap::RemTypeRegistry();
    types.RegisterXSClass<CepStruct>(kActionWebService, QStringLiteral("CepStruct"));
    types.RegisterXSInfo<CepStructArray>(kActionWebService, QStringLiteral("CepStructArray"));
}

} // namespace

std::shared_ptr<IZQVCep> GetIZQVCep(bool useWSDL, const QString& addr,
                                    std::shared_ptr<erp::soap::THTTPRIO> rio) {
    if (useWSDL)
        throw erp::soap::ESoapError(QStringLiteral("Consulta do WSDL do serviço de CEP não disponível."));
    QString endereco = addr;
    if (endereco.isEmpty()) {
        // Surrounding blanks are trimmed, so a setting of blanks alone counts as not configured.
        QString host = qEnvironmentVariable("TORQA_CEP_HOST").trimmed();
        if (host.isEmpty())
            throw erp::soap::ESoapError(
                QStringLiteral("Serviço de CEP não configurado (defina o endereço em TORQA_CEP_HOST)."));
        // The path added below starts with a slash, so a host ending in "//" loses both first.
        while (host.endsWith(QLatin1Char('/')))
            host.chop(1);
        endereco = host + QStringLiteral("/WS/ConsultaCepWS.dll/soap/IZQVCep");
    }
    // A channel supplied by the caller is reused, but its address and response limit are
    // overwritten below.
    if (!rio) rio = std::make_shared<erp::soap::THTTPRIO>(kInterface);
    rio->SetURL(endereco);
    // An address or two per answer: one past the limit is dropped as it arrives.
    rio->HTTPWebNode().setResponseLimit(
        erp::net::HttpClient::limitSetting("TORQA_CEP_MAX_RESPONSE_BYTES", 1024 * 1024),
        QStringLiteral("serviço de CEP"));
    return std::make_shared<ZQVCepService>(std::move(rio));
}

// constinit makes this object ready before dynamic initialisation, but Register_WS_CEP reads the
// QString constants above and must not run before they are built.
constinit erp::contracts::TUnitInitialization WS_CEP("WS_CEP", &Register_WS_CEP);
