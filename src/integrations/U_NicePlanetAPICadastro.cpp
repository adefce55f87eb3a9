// The monitoring client's registration operations: producers, properties, links, invoices, transit permits
// and documents, written and updated with the caller's bodies, and the look-ups of a producer and a
// property in the service.
#include <stdexcept>

#include "integrations/NicePlanetJson.h"
#include "integrations/U_NicePlanetAPI.h"
#include "platform/db/Query.h"
#include "platform/net/OrderedJson.h"

using erp::net::OrderedJson;
using namespace erp::integrations::niceplanet;

namespace {

// Logged as the return message when escreve reaches the end of its try block; a failed write logs
// the exception's text instead.
const QString kSucesso = QStringLiteral("Operação realizada com sucesso!");

// How an answer gives the new id: ids (I), insert_id (N), id and link (K), or nothing (updates).
enum class Leitura { Ids, InsertId, Arquivo, Nada };

// The text travels as UTF-8 in the exception, and escreve reads it back with fromUtf8, so accents
// survive. Inside escreve a failure becomes the result's status; thrown from listarPropriedade it
// reaches the caller.
[[noreturn]] void falha(const QString& texto) {
    throw std::runtime_error(texto.toStdString());
}

} // namespace

// Describes one kind of write as data, so that escreve can run them all with the same steps. The
// rows below fill it by position, so a field added or moved here must be added or moved in each of
// them. With prefixo "PEC" and identificador "Pecuarista - ", id 15 is logged under "PEC 15" and
// "Pecuarista - 15".
struct tNicePlanetAPI::Escrita {
    const char* prefixo;
    const char* recurso;
    tMetodo metodo;
    bool multipart;
    // Sends the answer through textoAteUltimaChave before it is parsed; the two invoice writes and
    // the transit permit ask for this.
    bool cortaResposta;
    Leitura leitura;
    const char* identificador;
    // Makes the caller's own id the resulting id, because the Nada reading takes none from the
    // answer.
    bool alteracao;
};

// Runs one write from start to log: authenticate, select the resource, send, read the answer the
// way op.leitura says, then record the exchange. A std::exception inside the try does not leave
// the method: it comes back as an empty id with the reason in status. On success status is filled
// only from a "dados" list, so an empty status is normal for the other readings.
tNicePlanetAPI::Escrito tNicePlanetAPI::escreve(const Escrita& op, const QString& id,
                                                const QString& jsonEnvio, QString& jsonRetorno) {
    const QString prefixo = QString::fromUtf8(op.prefixo);
    Escrito r;
    TResultado L;
    bool temResposta = false;
    try {
        // An empty body fails before authentication, so neither a token nor a write is requested.
        if (jsonEnvio.isEmpty()) falha(QStringLiteral("JSON de Envio está vazio."));
        // Set before the request since nothing later fills it for an update; the catch block
        // clears it again if the update fails.
        if (op.alteracao) r.id = id;
        const TAutenticacao A = autenticacao(id, prefixo);
        if (A.token.isEmpty()) {
            // Without a token the exchange worth logging is the authentication's own, so it takes
            // the place of the write's body and answer.
            L.jsonEnvio = A.jsonEnviado;
            L.jsonRetorno = A.jsonRetorno;
            temResposta = true;
            falha(A.smessage);
        }
        QString resposta;
        if (!id.isEmpty()) {
            // Comes before the request because FServicoHost and FServicoIdRecurso are members
            // shared by the operations, and the sending and the log below read them.
            selecionarRecurso(QString::fromUtf8(op.recurso));
            if (op.multipart)
                enviarRequisicaoMultipart(FServicoHost, jsonEnvio, resposta, op.metodo, A.token);
            else
                enviarRequisicao(FServicoHost, jsonEnvio, resposta, op.metodo, A.token);
            // The cut happens before the answer is stored, so the log and the caller's jsonRetorno
            // also hold the cut text.
            if (op.cortaResposta) resposta = textoAteUltimaChave(resposta);
            L.jsonEnvio = jsonEnvio;
            L.jsonRetorno = resposta;
            // From here on a failure keeps the service's real answer for the log, even when that
            // answer cannot be parsed.
            temResposta = true;
            const OrderedJson lido = leObjeto(resposta, QString::fromUtf8(op.recurso));
            // Comes before "error" and "message" are read, so that a transport failure is not
            // taken for the service's verdict.
            recusaErroDeTransporte(lido);
            const bool erro = lido[QStringLiteral("error")].toBool();
            const QString mensagem = lido[QStringLiteral("message")].toString();
            switch (op.leitura) {
            case Leitura::Ids:
                if (lido.contains(QStringLiteral("dados"))) {
                    // An object already registered comes back in "dados", also with "error".
                    const OrderedJson& dados = lido[QStringLiteral("dados")];
                    // Tested before the fields are read, so a "dados" that is no list, or whose
                    // first entry is no object, fails with the resource's name in the text.
                    if (!dados.isArray() || !dados.first().isObject())
                        falha(QStringLiteral("Resposta do serviço de monitoramento fora do padrão esperado "
                                             "(recurso \"%1\").")
                                  .arg(QString::fromUtf8(op.recurso)));
                    // Only the first entry counts. An answer with "error" true and "dados" holding
                    // one entry with id 7 and status "A" gives id 7 and status "A", not a failure.
                    r.id = texto(dados.first()[QStringLiteral("id")]);
                    r.status = texto(dados.first()[QStringLiteral("status")]);
                } else {
                    // Without "dados" the error flag decides: either its message becomes the
                    // failure, or the new id is in "insert_id" and status stays empty.
                    if (erro) falha(mensagem);
                    r.id = texto(lido[QStringLiteral("insert_id")]);
                }
                break;
            case Leitura::InsertId:
                if (erro) falha(mensagem);
                r.id = texto(lido[QStringLiteral("insert_id")]);
                break;
            case Leitura::Arquivo: {
                if (erro) falha(mensagem);
                // The id and link may stand inside "dados" or at the top level; both are then read
                // from whichever place this picks.
                const OrderedJson& origem =
                    lido.contains(QStringLiteral("dados")) ? lido[QStringLiteral("dados")] : lido;
                r.id = texto(origem[QStringLiteral("insert_id")]);
                // Removes each backslash left in the link, so that "a\/b" becomes "a/b".
                r.url = texto(origem[QStringLiteral("url")]).remove(QLatin1Char('\\'));
                break;
            }
            case Leitura::Nada:
                // An update needs only the absence of an error; its id was already set from the
                // caller's.
                if (erro) falha(mensagem);
                break;
            }
        }
        L.jsonEnvio = jsonEnvio;
        L.jsonRetorno = resposta;
        L.mensagemRetorno = kSucesso;
        L.situacaoIntegracao = QStringLiteral("Executada");
    } catch (const std::exception& e) {
        const QString erro = QString::fromUtf8(e.what());
        // Clears what was read before the failure, so a half-read result cannot pass for a
        // registered object. Callers can tell a failure by the empty id.
        r.id.clear();
        r.url.clear();
        r.status = erro;
        L.situacaoIntegracao = QStringLiteral("Falha");
        L.mensagemRetorno = erro;
        // Puts the error text in as the answer only when there is none to keep: the failure came
        // before one arrived, or the one that arrived was empty.
        if (!temResposta || L.jsonRetorno.isEmpty()) L.jsonRetorno = jsonErro(erro);
    }
    // Done for success and failure alike, so the caller receives the same answer text as the log.
    jsonRetorno = L.jsonRetorno;
    // A zero FServicoIdRecurso skips the log, but the result is returned all the same.
    if (FServicoIdRecurso != 0)
        gravarLog(prefixo + QLatin1Char(' ') + id, QString::fromUtf8(op.identificador) + id, L,
                  FServicoIdRecurso);
    return r;
}

namespace {
using L = Leitura;
} // namespace

// Registers a producer. The id comes from the first "dados" entry or from "insert_id"; on failure
// it is empty and status holds the reason.
TPecuarista tNicePlanetAPI::inserirPecuarista(const QString& idPecuarista, const QString& jsonEnvio,
                                              QString& jsonRetorno) {
    // Built once and shared by later calls; it holds only constants, and the id and body go to
    // escreve separately.
    static const Escrita op{"PEC",  "pecuarista_novo", tMetodo::POST, false, false,
                            L::Ids, "Pecuarista - ",   false};
    const Escrito e = escreve(op, idPecuarista, jsonEnvio, jsonRetorno);
    return {e.id, e.status};
}

// Same reading as for a producer. Only the id and status are filled; the remaining members of
// TPropriedade keep their defaults.
TPropriedade tNicePlanetAPI::inserirPropriedade(const QString& idPropriedade, const QString& jsonEnvio,
                                                QString& jsonRetorno) {
    static const Escrita op{"PRO",  "propriedade_nova", tMetodo::POST, false, false,
                            L::Ids, "Propriedade - ",   false};
    const Escrito e = escreve(op, idPropriedade, jsonEnvio, jsonRetorno);
    TPropriedade p;
    p.idPropriedade = e.id;
    p.status = e.status;
    return p;
}

// Registers a link between producer and property with the Ids reading, so a link the service
// already knows still gives its id.
TVinculo tNicePlanetAPI::inserirVinculo(const QString& idVinculo, const QString& jsonEnvio,
                                        QString& jsonRetorno) {
    static const Escrita op{"VCL", "vinculo_novo", tMetodo::POST, false, false, L::Ids, "Vinculo - ", false};
    const Escrito e = escreve(op, idVinculo, jsonEnvio, jsonRetorno);
    return {e.id, e.status};
}

// The InsertId reading looks at "error" first and never at "dados", so an error here is a failure
// even if an id comes with it.
TNFe tNicePlanetAPI::inserirNFe(const QString& idNFe, const QString& jsonEnvio, QString& jsonRetorno) {
    static const Escrita op{"NFe", "nfe_nova", tMetodo::POST, false, true, L::InsertId, "NFe - ", false};
    const Escrito e = escreve(op, idNFe, jsonEnvio, jsonRetorno);
    return {e.id, e.status};
}

// Works like inserirNFe, with its own resource and log label; the answer is cut before parsing
// here too.
TGTA tNicePlanetAPI::inserirGTA(const QString& idGTA, const QString& jsonEnvio, QString& jsonRetorno) {
    static const Escrita op{"GTA", "gta_nova", tMetodo::POST, false, true, L::InsertId, "GTA - ", false};
    const Escrito e = escreve(op, idGTA, jsonEnvio, jsonRetorno);
    return {e.id, e.status};
}

// Sends the document as multipart and returns the service's link along with the id. The link is
// stored without backslashes.
TArquivo tNicePlanetAPI::inserirArquivoPecuarista(const QString& idArquivo, const QString& jsonEnvio,
                                                  QString& jsonRetorno) {
    static const Escrita op{"APC",      "pecuarista_files_novo", tMetodo::POST, true, false,
                            L::Arquivo, "Arquivo Pecuarista - ", false};
    const Escrito e = escreve(op, idArquivo, jsonEnvio, jsonRetorno);
    return {e.id, e.url, e.status};
}

// The property's counterpart of inserirArquivoPecuarista: multipart again, with the link read from
// the same places.
TArquivo tNicePlanetAPI::inserirArquivoPropriedade(const QString& idArquivo, const QString& jsonEnvio,
                                                   QString& jsonRetorno) {
    static const Escrita op{"APR",      "propriedade_files_novo", tMetodo::POST, true, false,
                            L::Arquivo, "Arquivo Propriedade - ", false};
    const Escrito e = escreve(op, idArquivo, jsonEnvio, jsonRetorno);
    return {e.id, e.url, e.status};
}

// Sends a PUT and gives back idPecuarista itself when the service reports no error. An empty id in
// the result therefore means that the update failed.
TPecuarista tNicePlanetAPI::alterarPecuarista(const QString& idPecuarista, const QString& jsonEnvio,
                                              QString& jsonRetorno) {
    static const Escrita op{"PEC",   "pecuarista_editar", tMetodo::PUT, false, false,
                            L::Nada, "Pecuarista - ",     true};
    const Escrito e = escreve(op, idPecuarista, jsonEnvio, jsonRetorno);
    return {e.id, e.status};
}

// As with the other updates, the id returned is the one passed in, or empty with the reason in
// status.
TPropriedade tNicePlanetAPI::alterarPropriedade(const QString& idPropriedade, const QString& jsonEnvio,
                                                QString& jsonRetorno) {
    static const Escrita op{"PRO",   "propriedade_editar", tMetodo::PUT, false, false,
                            L::Nada, "Propriedade - ",     true};
    const Escrito e = escreve(op, idPropriedade, jsonEnvio, jsonRetorno);
    TPropriedade p;
    p.idPropriedade = e.id;
    p.status = e.status;
    return p;
}

// Uses the same log prefix and label as inserirVinculo, so the insertion and the updates of one
// link share a log key.
TVinculo tNicePlanetAPI::alterarVinculo(const QString& idVinculo, const QString& jsonEnvio,
                                        QString& jsonRetorno) {
    static const Escrita op{"VCL", "vinculo_editar", tMetodo::PUT, false, false, L::Nada, "Vinculo - ", true};
    const Escrito e = escreve(op, idVinculo, jsonEnvio, jsonRetorno);
    return {e.id, e.status};
}

// The answer is cut as for a new invoice, but only its error flag is then used.
TNFe tNicePlanetAPI::alterarNFe(const QString& idNFE, const QString& jsonEnvio, QString& jsonRetorno) {
    static const Escrita op{"NFe", "nfe_editar", tMetodo::PUT, false, true, L::Nada, "NFe - ", true};
    const Escrito e = escreve(op, idNFE, jsonEnvio, jsonRetorno);
    return {e.id, e.status};
}

// Unlike the insertion, this goes out as an ordinary request and not as multipart. The Nada
// reading never fills url, so it is empty even after a successful update.
TArquivo tNicePlanetAPI::alterarArquivoPecuarista(const QString& idArquivo, const QString& jsonEnvio,
                                                  QString& jsonRetorno) {
    static const Escrita op{"APC",   "pecuarista_files_editar", tMetodo::PUT, false, false,
                            L::Nada, "Arquivo Pecuarista - ",   true};
    const Escrito e = escreve(op, idArquivo, jsonEnvio, jsonRetorno);
    return {e.id, e.url, e.status};
}

TArquivo tNicePlanetAPI::alterarArquivoPropriedade(const QString& idArquivo, const QString& jsonEnvio,
                                                   QString& jsonRetorno) {
    // The service's log has always named this one "Proprietario".
    static const Escrita op{"APR",   "propriedade_files_editar", tMetodo::PUT, false, false,
                            L::Nada, "Arquivo Proprietario - ",  true};
    const Escrito e = escreve(op, idArquivo, jsonEnvio, jsonRetorno);
    return {e.id, e.url, e.status};
}

// ---- look-ups -------------------------------------------------------------------------------------------

TPecuarista tNicePlanetAPI::listarPecuarista(const QString& cpf, const QString& id_ordem_compra_gado) {
    TPecuarista p;
    // An empty document ends here, with no token asked and nothing logged. listarPropriedade
    // relies on this when its query finds no owner: the empty id sends it on to the links.
    if (cpf.isEmpty()) {
        p.status = QStringLiteral("CPF não Informado");
        return p;
    }
    const TAutenticacao A = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
    if (A.token.isEmpty()) {
        p.status = A.smessage;
        return p;
    }
    selecionarRecurso(QStringLiteral("pecuarista"));
    OrderedJson corpo = OrderedJson::object();
    corpo.set(QStringLiteral("cpf"), cpf);
    const QString envio = QString::fromUtf8(corpo.toJson());
    QString resposta;
    enviarRequisicao(FServicoHost, envio, resposta, tMetodo::POST, A.token);
    TResultado L;
    // The service says "not found" with the bare word FALSE, not with JSON, so this is tested
    // before parsing and in any letter case.
    if (resposta.toUpper() == QLatin1String("FALSE")) {
        L.situacaoIntegracao = QStringLiteral("Falha na Execução");
        L.mensagemRetorno = QStringLiteral("Pecuarista não localizado!");
    } else {
        OrderedJson lido;
        // A parse failure is kept as text and not thrown, so the unreadable answer still reaches
        // the log below.
        QString foraDoPadrao;
        try {
            lido = OrderedJson::parse(resposta);
        } catch (const erp::net::EJsonError&) {
            foraDoPadrao = QStringLiteral(
                "Resposta do serviço de monitoramento fora do padrão esperado (recurso \"pecuarista\").");
        }
        if (lido.isArray() && lido.first().isObject()) {
            p.idPecuarista = texto(lido.first()[QStringLiteral("id")]);
            p.status = texto(lido.first()[QStringLiteral("status")]);
            L.situacaoIntegracao = QStringLiteral("Executada");
        } else {
            // An object carries the service's message: "x" for CPF 123 becomes "Listar Pecuarista
            // - x - CPF: 123". Unparsable text gives the text kept above, and other JSON, such as
            // a list whose first entry is no object, counts as not found.
            p.status = lido.isObject()
                           ? QStringLiteral("Listar Pecuarista - ") +
                                 lido[QStringLiteral("message")].toString() + QStringLiteral(" - CPF: ") + cpf
                       : !foraDoPadrao.isEmpty() ? foraDoPadrao
                                                 : QStringLiteral("Pecuarista não localizado!");
            L.situacaoIntegracao = QStringLiteral("Falha na Execução");
        }
    }
    L.jsonEnvio = envio;
    L.jsonRetorno = resposta;
    gravarLog(QStringLiteral("OC ") + id_ordem_compra_gado,
              QStringLiteral("Ordem Compra Gado - ") + id_ordem_compra_gado, L, FServicoIdRecurso);
    return p;
}

TPropriedade tNicePlanetAPI::listarPropriedade(const QString& car, const QString& id_ordem_compra_gado,
                                               const QString& tokenMonitoramento) {
    TPropriedade p;
    // A token handed in saves this method's own authentication; listarPecuarista, called further
    // down, still obtains one for itself.
    QString token = tokenMonitoramento;
    if (token.isEmpty()) {
        const TAutenticacao A = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
        if (A.token.isEmpty()) {
            p.status = A.smessage;
            return p;
        }
        token = A.token;
    }
    selecionarRecurso(QStringLiteral("propriedade"));
    OrderedJson corpo = OrderedJson::object();
    corpo.set(QStringLiteral("car"), car);
    const QString envio = QString::fromUtf8(corpo.toJson());
    QString resposta;
    enviarRequisicao(FServicoHost, envio, resposta, tMetodo::POST, token);
    // Unlike listarPecuarista, a property that is not found leaves by exception, before this
    // look-up is logged.
    if (resposta.toUpper() == QLatin1String("FALSE")) {
        p.jsonEnvio = envio;
        p.jsonRetorno = resposta;
        falha(QStringLiteral("Propriedade não encontrada para o car ") + car +
              QStringLiteral("! Por forvor verifique"));
    }
    const OrderedJson primeiro = primeiroDaLista(resposta, QStringLiteral("propriedade"));
    p.idPropriedade = texto(primeiro[QStringLiteral("id")]);
    p.status = texto(primeiro[QStringLiteral("status")]);
    const QString chave = QStringLiteral("OC ") + id_ordem_compra_gado;
    const QString identificador = QStringLiteral("Ordem Compra Gado - ") + id_ordem_compra_gado;
    TResultado L;
    L.jsonEnvio = envio;
    L.jsonRetorno = resposta;
    L.situacaoIntegracao = QStringLiteral("Executada");
    gravarLog(chave, identificador, L, FServicoIdRecurso);

    // Finds the document of the order's owner, provided the property with this CAR belongs to the
    // same entity. The producer's document goes before the entity's. The length test counts
    // punctuation: a formatted CPF has 14 characters and a formatted CNPJ has 18, so only the
    // latter exceeds 14.
    erp::db::Query q(FDataBase);
    q.SetSQL(QStringLiteral(
        "SELECT CASE WHEN LENGTH(NVL(pe.CPF_CNPJ, e.CNPJ_CPF)) > 14\n"
        "            THEN torqa.formata_cnpj(torqa.so_numero(NVL(pe.CPF_CNPJ, e.CNPJ_CPF)))\n"
        "            ELSE torqa.formata_cpf(torqa.so_numero(NVL(pe.CPF_CNPJ, e.CNPJ_CPF))) END DOCUMENTO\n"
        "  FROM TORQA_PEC.ORDEM_COMPRA_GADO o, TORQA_VEN.ENTIDADE e, TORQA_PEC.PROPRIEDADE_RURAL p,\n"
        "       TORQA_PEC.PECUARISTA pe\n"
        " WHERE o.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
        "   AND e.ID_ENTIDADE = o.ID_ENTIDADE_PROPRIETARIO\n"
        "   AND p.ID_ENTIDADE = e.ID_ENTIDADE\n"
        "   AND p.NUMERO_CAR = :CAR\n"
        "   AND pe.ID_ENTIDADE = p.ID_ENTIDADE"));
    q.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(numero(id_ordem_compra_gado));
    q.ParamByName(QStringLiteral("CAR")).SetAsString(car);
    q.Open();
    const QString documento =
        q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DOCUMENTO"))->AsString();
    p.pecuarista = listarPecuarista(documento, id_ordem_compra_gado);

    // Second way to the producer: when the document did not lead to an id, the property's links
    // are searched for it.
    if (p.pecuarista.idPecuarista.isEmpty()) {
        // Must be selected again here, because listarPecuarista may have left the shared selection
        // on its own resource.
        selecionarRecurso(QStringLiteral("vinculos"));
        const QString url = FServicoHost + QLatin1Char('/') + p.idPropriedade;
        QString vinculos;
        enviarRequisicao(url, {}, vinculos, tMetodo::GET, token);
        TResultado V;
        if (!vinculos.isEmpty()) {
            const OrderedJson lista = leLista(vinculos, QStringLiteral("vinculos"));
            // The first link of this property wins. If none matches, the id stays empty; in either
            // case the producer's status remains what listarPecuarista left there.
            for (int i = 0; i < lista.size(); ++i)
                if (texto(lista.at(i)[QStringLiteral("propriedade")]) == p.idPropriedade) {
                    p.pecuarista.idPecuarista = texto(lista.at(i)[QStringLiteral("pecuarista")]);
                    break;
                }
            V.situacaoIntegracao = QStringLiteral("Executada");
        } else {
            V.situacaoIntegracao = QStringLiteral("Falha na Execução");
        }
        // A GET has no body, so the log records the path that was added to the host.
        V.jsonEnvio = QLatin1Char('/') + p.idPropriedade;
        V.jsonRetorno = vinculos;
        gravarLog(chave, identificador, V, FServicoIdRecurso);
    }
    return p;
}
