/*
 * Lets a caller stand in for two remote services by filling public members and reading back the
 * requests that arrived. Either fake owns a loopback peer whose handler calls the private answer
 * method, so a change to the members shows in the next answer. The postal-code fake decodes the
 * call, compares the token, selects records and writes them as SOAP; the gateway fake sends its
 * stored text whatever was asked, and that text can be built from registrations by the free
 * function. Both handlers capture this, so a fake has to stay at the address where it was
 * constructed.
 */
#pragma once
// Loopback fakes written from the wire formats: the postal-code SOAP service (rpc/encoded, records out
// of line) and the registry gateway (GET with the query in the address, answer in the national layout).
#include <QUrlQuery>
#include <map>
#include <vector>

#include "platform/net/Encoding.h"
#include "platform/soap/SoapClient.h"
#include "support/LoopbackHttpPeer.h"

namespace erp::test {

struct CepRecord {
    QString cod_munic, cep, endereco, uf, nome_munic, bairro;
};

class FakeCepService {
public:
    // `token`: the pHashAut the service accepts; anything else is refused with a fault.
    explicit FakeCepService(QString token)
        : m_token(std::move(token)), m_peer([this](const PeerRequest& r) { return answer(r); }) {
        // The port is known once m_peer exists, hence the assignment in the body; code that reads
        // the variable has to do so after this. The variable belongs to the process, so a second
        // fake would overwrite it.
        qputenv("TORQA_CEP_HOST", QStringLiteral("http://127.0.0.1:%1").arg(m_peer.port()).toUtf8());
    }
    ~FakeCepService() { qunsetenv("TORQA_CEP_HOST"); }

    std::map<QString, std::vector<CepRecord>> porCep; // eight digits -> records
    std::vector<CepRecord> enderecos;                 // what ConsultaEndereco searches
    bool falha = false;                               // answer every call with a fault

    const QList<PeerRequest>& requests() const { return m_peer.requests(); }
    // The arguments of a request by name, and its operation.
    static std::map<QString, QString> argumentos(const PeerRequest& r, QString* operacao = nullptr) {
        auto root = soap::parseXml(r.body);
        const soap::SoapNode& op = *soap::envelopeBody(*root).children.front();
        if (operacao) *operacao = op.name.ns + QLatin1Char('#') + op.name.local;
        std::map<QString, QString> a;
        for (const auto& c : op.children)
            a[c->name.local] = c->text;
        return a;
    }

private:
    static QByteArray envelope(const QByteArray& body) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
               "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
               "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
               "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
               "xmlns:NS2=\"urn:ActionWebService\">"
               "<SOAP-ENV:Body "
               "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">" +
               body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    }

    static QByteArray texto(const char* nome, const QString& v) {
        QString escaped = v.toHtmlEscaped();
        return QByteArray("<") + nome + " xsi:type=\"xsd:string\">" + escaped.toUtf8() + "</" + nome + ">";
    }

    PeerResponse answer(const PeerRequest& r) {
        QString operacao;
        const auto a = argumentos(r, &operacao);
        // The count test comes before at(), which throws for an absent key. A wrong token and
        // falha give the same fault.
        if (falha || a.count("pHashAut") == 0 || a.at("pHashAut") != m_token)
            return {
                500,
                envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Acesso negado"
                         "</faultstring></SOAP-ENV:Fault>")};
        std::vector<CepRecord> lista;
        const QString nome = operacao.section(QLatin1Char('#'), 1);
        if (nome == QLatin1String("ConsultaCep")) {
            lista = porCep[a.at("cep")];
        } else {
            // Whatever is not ConsultaCep lands here and must bring limit, endereco and uf. A
            // limit that is no number reads as 0 and yields no record.
            const int limite = a.at("limit").toInt();
            for (const auto& e : enderecos)
                if (e.endereco.contains(a.at("endereco")) && e.uf == a.at("uf") && int(lista.size()) < limite)
                    lista.push_back(e);
        }
        QByteArray itens, registros;
        for (size_t i = 0; i < lista.size(); ++i) {
            // Ids start at 1 and tie an item to its record: the first item points to #1 and the
            // first CepStruct has id 1.
            const QByteArray id = QByteArray::number(qulonglong(i + 1));
            itens += "<item href=\"#" + id + "\"/>";
            const CepRecord& c = lista[i];
            registros += "<NS2:CepStruct id=\"" + id + "\" xsi:type=\"NS2:CepStruct\">" +
                         texto("cod_munic", c.cod_munic) + texto("cep", c.cep) +
                         texto("endereco", c.endereco) + texto("uf", c.uf) +
                         texto("nome_munic", c.nome_munic) + texto("bairro", c.bairro) + "</NS2:CepStruct>";
        }
        // The records follow the Response element as siblings, so their NS2 prefix resolves
        // through the envelope's declaration. Two matches give CepStruct[2]; none gives
        // CepStruct[0] with status 200.
        return {200, envelope("<NS1:" + nome.toUtf8() +
                              "Response xmlns:NS1=\"urn:U_ZQV-IZQVCep\" "
                              "xmlns:NS2=\"urn:ActionWebService\"><return xsi:type=\"SOAP-ENC:Array\" "
                              "SOAP-ENC:arrayType=\"NS2:CepStruct[" +
                              QByteArray::number(qulonglong(lista.size())) + "]\">" + itens +
                              "</return></NS1:" + nome.toUtf8() + "Response>" + registros)};
    }

    QString m_token;
    // Declared last, so it is built after the members its handler reads and destroyed before them.
    LoopbackHttpPeer m_peer;
};

// One registration of a registry answer.
struct InfCad {
    QString ie, cnpj, uf, cSit, xNome, xLgr, nro, xBairro, cMun, xMun, cep;
    bool ender = true;
    QString xml() const {
        // The many-argument arg() replaces its markers in one pass, so a name with %20 in it is
        // kept; chained calls could take that for a marker.
        QString s =
            QStringLiteral("<infCad><IE>%1</IE><CNPJ>%2</CNPJ><UF>%3</UF><cSit>%4</cSit><xNome>%5</xNome>")
                .arg(ie, cnpj, uf, cSit, xNome);
        if (ender)
            s += QStringLiteral(
                     "<ender><xLgr>%1</xLgr><nro>%2</nro><xBairro>%3</xBairro><cMun>%4</cMun><xMun>%5"
                     "</xMun><CEP>%6</CEP></ender>")
                     .arg(xLgr, nro, xBairro, cMun, xMun, cep);
        return s + QStringLiteral("</infCad>");
    }
};

inline QString retConsCad(const QString& cStat, const QString& xMotivo, const std::vector<InfCad>& cads) {
    QString s = QStringLiteral("<retConsCad versao=\"2.00\"><infCons><verAplic>SP</verAplic><cStat>%1</cStat>"
                               "<xMotivo>%2</xMotivo>")
                    .arg(cStat, xMotivo);
    for (const auto& c : cads)
        s += c.xml();
    return s + QStringLiteral("</infCons></retConsCad>");
}

// The gateway: answers with `resposta`, records each query's decoded parameters.
class FakeGateway {
public:
    FakeGateway() : m_peer([this](const PeerRequest& r) { return answer(r); }) {}

    int status = 200;
    QString resposta;
    quint16 port() const { return m_peer.port(); }
    const QList<PeerRequest>& requests() const { return m_peer.requests(); }
    QUrlQuery query(int i) const {
        // Without a question mark indexOf gives -1 and the whole target is parsed; i must be the
        // index of a recorded request.
        const QByteArray target = m_peer.requests().at(i).target;
        return QUrlQuery(QString::fromLatin1(target.mid(target.indexOf('?') + 1)));
    }

private:
    PeerResponse answer(const PeerRequest&) { return {status, resposta.toUtf8(), "text/xml"}; }
    LoopbackHttpPeer m_peer;
};

} // namespace erp::test
