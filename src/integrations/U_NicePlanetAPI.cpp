// The monitoring client: construction, API and resource selection, login, the two request routines, the
// call log, the text helpers and the monitoring request of an order.
#include "integrations/U_NicePlanetAPI.h"

#include <stdexcept>

#include "integrations/NicePlanetJson.h"
#include "integrations/U_DataModuleValtorinAPI.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/net/HttpClient.h"
#include "platform/net/MultipartForm.h"
#include "platform/net/OrderedJson.h"
#include "platform/ui/Dialogs.h"

using erp::net::OrderedJson;
using namespace erp::integrations::niceplanet;

namespace {

// Finds a resource by name, ignoring case and outer blanks. Alias c is the API chosen in the
// cattle purchase parameters, with MIN reducing several parameter rows to one id; alias e is its
// principal API when it has one, otherwise c itself. With c = 7 and principal 3, the resource is
// looked up under API 3, and selecionarRecurso then loads the address and credentials of API 3.
const QString kRecurso = QStringLiteral(
    "SELECT r.ID_INTEGRACAO_RECURSO, e.ID_INTEGRACAO_API, r.NOME_RECURSO, r.STORED_PROCEDURE,\n"
    "       c.id_integracao_api_principal\n"
    "  FROM TORQA_MAT.INTEGRACAO_API c, TORQA_MAT.INTEGRACAO_API e, TORQA_MAT.INTEGRACAO_RECURSO r\n"
    " WHERE c.id_integracao_api = (SELECT MIN(p.NICEPLANET_ID_API)\n"
    "                                FROM TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO p)\n"
    "   AND e.id_integracao_api = NVL(c.id_integracao_api_principal, c.id_integracao_api)\n"
    "   AND r.ID_INTEGRACAO_API = e.id_integracao_api\n"
    "   AND UPPER(TRIM(r.NOME_RECURSO)) = UPPER(TRIM(:NOME_RECURSO))");

// Shared by the success box and the log entries, so the user and the log see the same wording.
const QString kSucesso = QStringLiteral("Operação realizada com sucesso!");

// Request codes, a separate scale from the monitoring codes below: "3" is missing data here and a
// block there. An unlisted code gives an empty text, not an error.
QString descricaoSolicitacao(const QString& codigo) {
    if (codigo == QLatin1String("0")) return QStringLiteral("Em Aberto");
    if (codigo == QLatin1String("1")) return QStringLiteral("Em Análise");
    if (codigo == QLatin1String("2")) return QStringLiteral("Respondida");
    if (codigo == QLatin1String("3")) return QStringLiteral("Dados Insuficientes");
    return {};
}

// Monitoring codes, applied to status_monitoramento after the monitoring record has been read. An
// unlisted code gives an empty text.
QString descricaoMonitoramento(const QString& codigo) {
    if (codigo == QLatin1String("0")) return QStringLiteral("Em Aberto");
    if (codigo == QLatin1String("1")) return QStringLiteral("Liberado");
    if (codigo == QLatin1String("2")) return QStringLiteral("Alerta");
    if (codigo == QLatin1String("3")) return QStringLiteral("Bloqueado");
    return {};
}

// A request date: turned to day/month/year by position, then read; what cannot be read stays invalid.
QDateTime dataDoServico(const QString& texto) {
    // The formats are tried from the most to the least specific. "2024-03-05T10:20:30.123Z"
    // becomes "05/03/2024T10:20:30" and matches the second one; the fraction and the zone mark are
    // already cut off, so the time is taken as written, without zone conversion. A bare date
    // matches the third and gets midnight.
    const QString dmy = tNicePlanetAPI::converterDataISO(texto);
    if (dmy.trimmed().isEmpty()) return {};
    for (const char* formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyyTHH:mm:ss", "dd/MM/yyyy"}) {
        const QDateTime d = QDateTime::fromString(dmy.trimmed(), QString::fromLatin1(formato));
        if (d.isValid()) return d;
    }
    return {};
}

// Carries a message meant for the user through the same catch blocks as library errors. The text
// is stored as UTF-8 and textoDe reads it back as UTF-8, so accented letters survive the round
// trip; the two must keep the same encoding.
class EFalha : public std::runtime_error {
public:
    explicit EFalha(const QString& texto) : std::runtime_error(texto.toStdString()) {}
};

QString textoDe(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

} // namespace

// ---- construction ---------------------------------------------------------------------------------------

tNicePlanetAPI::tNicePlanetAPI(erp::db::Database& dataBase) : FDataBase(&dataBase) {
    // The data module is a global that gravarLog dereferences without a check, so it has to exist
    // before the first call is logged. Deleting first frees a module still in place; on a null
    // pointer the delete does nothing.
    delete DMValtorinAPI;
    DMValtorinAPI = new TDMValtorinAPI;
    // Id 0 selects the row by its name. This is a starting value: selecionarRecurso reloads the
    // fields from the API that owns the resource it finds.
    carregarApi(0);
    SQLBuscaRecurso = kRecurso;
    QBuscaRecurso = std::make_unique<erp::db::Query>(FDataBase);
    QBuscaRecurso->SetSQL(SQLBuscaRecurso);
    FResolve = false;
}

// The pointer is cleared after the delete because the next constructor deletes whatever it finds
// there; a stale value would be freed twice.
tNicePlanetAPI::~tNicePlanetAPI() {
    QBuscaRecurso.reset();
    delete DMValtorinAPI;
    DMValtorinAPI = nullptr;
}

void tNicePlanetAPI::carregarApi(int idApi) {
    erp::db::Query q(FDataBase);
    q.SetSQL(QStringLiteral("SELECT url host, SUBSTR(url, INSTR(url, ':', 1, 2) + 1) porta, usuario, senha,"
                            " dominio\n"
                            "  FROM TORQA_MAT.INTEGRACAO_API\n") +
             (idApi != 0 ? QStringLiteral(" WHERE id_integracao_api = :ID")
                         : QStringLiteral(" WHERE nome = 'SMGEO'")));
    if (idApi != 0) q.ParamByName(QStringLiteral("ID")).SetAsInteger(idApi);
    q.Open();
    // Without a row the fields keep their previous values; on a new client that means empty texts.
    if (q.IsEmpty()) return;
    FHost = q.FieldByName(QStringLiteral("host"))->AsString();
    try {
        FPorta = q.FieldByName(QStringLiteral("porta"))->AsString();
    } catch (const std::exception&) {
        // A port that cannot be read does not stop the load; the remaining columns are still
        // taken.
        FPorta.clear();
    }
    FUsuario = q.FieldByName(QStringLiteral("usuario"))->AsString();
    FSenha = q.FieldByName(QStringLiteral("senha"))->AsString();
    FDominio = q.FieldByName(QStringLiteral("dominio"))->AsString();
}

// Makes one resource current: its API's address and credentials, its path and its log id. These
// fields are shared state, so every request must use them before the next selection replaces them.
// A missing resource raises when the "SMGEO" row exists, since the integration is then in use but
// incomplete, and returns false when there is no such row.
bool tNicePlanetAPI::selecionarRecurso(const QString& nomeRecurso) {
    QBuscaRecurso->Close();
    QBuscaRecurso->SetSQL(SQLBuscaRecurso);
    QBuscaRecurso->ParamByName(QStringLiteral("NOME_RECURSO")).SetAsString(nomeRecurso);
    QBuscaRecurso->Open();
    if (!QBuscaRecurso->IsEmpty()) {
        // Must run before FServicoHost is built, because it refreshes FHost. The two parts are
        // joined without a separator, so the slash between them has to come from the url or from
        // the resource path.
        carregarApi(int(QBuscaRecurso->FieldByName(QStringLiteral("ID_INTEGRACAO_API"))->AsInteger()));
        FServicoIdRecurso =
            int(QBuscaRecurso->FieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO"))->AsInteger());
        FServico = QBuscaRecurso->FieldByName(QStringLiteral("STORED_PROCEDURE"))->AsString();
        FServicoHost = FHost + FServico;
        return true;
    }
    FServico.clear();
    erp::db::Query api(FDataBase);
    api.SetSQL(QStringLiteral("SELECT 1 FROM TORQA_MAT.INTEGRACAO_API WHERE UPPER(nome) = 'SMGEO'"));
    api.Open();
    if (!api.IsEmpty())
        throw EFalha(QStringLiteral("Recurso ") + nomeRecurso +
                     QStringLiteral(" não parametrizado na ValtorinAPI! Por farvor verifique"));
    return false;
}

// ---- requests -------------------------------------------------------------------------------------------

namespace {
// The service's answers are documents of a few records; one past the limit is dropped as it arrives.
void limitaResposta(erp::net::HttpClient& http) {
    // The default is 16 * 1024 * 1024 = 16,777,216 bytes. The limit belongs to the client object,
    // so it has to be set on each new one before its request is sent.
    http.setResponseLimit(
        erp::net::HttpClient::limitSetting("TORQA_SMGEO_MAX_RESPONSE_BYTES", 16 * 1024 * 1024),
        QStringLiteral("monitoramento socioambiental"));
}
} // namespace

// Delivers the outcome through `retorno` in both cases: the answer's text, or an error object
// built from the exception. Callers therefore get no exception for a failed request and must
// inspect the text before using it. An empty token leaves the header out, which is how the login
// itself is sent; `json` is not used for GET.
void tNicePlanetAPI::enviarRequisicao(const QString& url, const QString& json, QString& retorno,
                                      tMetodo metodo, const QString& token) {
    try {
        // A client of its own per request: no cookie or connection outlives it. Certificates are verified.
        erp::net::HttpClient http;
        limitaResposta(http);
        if (!token.isEmpty()) http.setHeader("X-Token", token.toUtf8());
        const QByteArray tipo = "application/json";
        erp::net::HttpResponse resposta;
        switch (metodo) {
        case tMetodo::POST:
            resposta = http.post(url, json, tipo);
            break;
        case tMetodo::GET:
            resposta = http.get(url);
            break;
        case tMetodo::PUT:
            resposta = http.put(url, json, tipo);
            break;
        }
        retorno = resposta.text();
    } catch (const std::exception& e) {
        // Replaces whatever `retorno` held, so a caller reusing one variable for two requests does
        // not read the first answer again.
        retorno = objetoErro(textoDe(e));
    }
}

// Turns a flat JSON object into a form and posts it. {"id": 7, "ativo": true, "file": "a.pdf"}
// gives the fields id=7 and ativo=true, and hands "a.pdf" to setFile. Blank or unreadable input
// ends in the same error object as a failed request, without anything being sent.
void tNicePlanetAPI::enviarRequisicaoMultipart(const QString& url, const QString& json, QString& retorno,
                                               tMetodo /*metodo*/, const QString& token) {
    try {
        if (json.trimmed().isEmpty()) throw EFalha(QStringLiteral("JSON de Envio está vazio."));
        const OrderedJson corpo = leObjeto(json, QStringLiteral("envio"));
        erp::net::MultipartForm form;
        QString arquivo;
        for (const QString& nome : corpo.keys()) {
            const OrderedJson& valor = corpo[nome];
            // Strings and numbers go as plain text and booleans as true or false; anything else,
            // such as a nested object, an array or null, goes as its JSON text.
            const QString texto = valor.isString() || valor.isNumber() ? valor.toString()
                                  : valor.isBool() ? QString::fromLatin1(valor.toBool() ? "true" : "false")
                                                   : QString::fromUtf8(valor.toJson());
            // The key is matched in any letter case and kept out of the ordinary fields. If
            // several spellings occur, the last one in key order wins.
            if (nome.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
                arquivo = texto;
            else
                form.addField(nome, texto);
        }
        if (!arquivo.isEmpty()) form.setFile(arquivo);
        erp::net::HttpClient http;
        limitaResposta(http);
        if (!token.isEmpty()) http.setHeader("X-Token", token.toUtf8());
        retorno = http.post(url, form).text();
    } catch (const std::exception& e) {
        retorno = objetoErro(textoDe(e));
    }
}

// Writes one log row through the shared statement. Because the statement object is reused, all
// nine parameters are bound on every call, so no value of the previous row remains. The key comes
// from the `chave` argument, not from resultado.chave. Nothing is caught here: a failed insert
// reaches the caller.
void tNicePlanetAPI::gravarLog(const QString& chave, const QString& identificador,
                               const TResultado& resultado, double idRecurso) {
    erp::db::Query& q = DMValtorinAPI->Q_InsereLog;
    q.ParamByName(QStringLiteral("p_id_integracao_recurso")).SetAsFloat(idRecurso);
    q.ParamByName(QStringLiteral("p_identificador")).SetAsString(identificador);
    q.ParamByName(QStringLiteral("p_chave")).SetAsString(chave);
    q.ParamByName(QStringLiteral("p_situacao")).SetAsString(resultado.situacaoIntegracao);
    q.ParamByName(QStringLiteral("p_jsonEnvio")).SetAsString(resultado.jsonEnvio);
    q.ParamByName(QStringLiteral("p_jsonRetorno")).SetAsString(resultado.jsonRetorno);
    q.ParamByName(QStringLiteral("p_mensagemRetorno")).SetAsString(resultado.mensagemRetorno);
    q.ParamByName(QStringLiteral("p_resolve_pendencia")).SetAsInteger(0);
    q.ParamByName(QStringLiteral("p_id_valtorinapi_contingencia")).SetAsInteger(0);
    q.ExecSQL();
}

// ---- text helpers ---------------------------------------------------------------------------------------

int tNicePlanetAPI::ultimaPosicao(const QString& texto, QChar caractere) {
    // lastIndexOf gives -1 when the character is absent, so adding 1 yields 0 for "absent" and a
    // 1-based position otherwise: the last "}" of "{a}b" is at index 2, giving 3.
    return int(texto.lastIndexOf(caractere)) + 1;
}

QString tNicePlanetAPI::textoAteUltimaChave(const QString& texto) {
    // A 1-based position is also the length up to and including that character, so it can go
    // straight to left: 3 for "{a}b" returns "{a}".
    const int p = ultimaPosicao(texto, QLatin1Char('}'));
    return p == 0 ? QString() : texto.left(p);
}

// Works by fixed offsets on the untrimmed text, so leading blanks would shift every part. In
// "2024-03-05 10:20:30" the day is at 8, the month at 5 and the year at 0; the nine characters
// from 10 are the separator plus the time. A bare date has nothing there and yields "05/03/2024".
QString tNicePlanetAPI::converterDataISO(const QString& texto) {
    if (texto.trimmed().isEmpty()) return {};
    return texto.mid(8, 2) + QLatin1Char('/') + texto.mid(5, 2) + QLatin1Char('/') + texto.mid(0, 4) +
           texto.mid(10, 9);
}

QString tNicePlanetAPI::jsonErro(const QString& mensagem) {
    return QStringLiteral("{\"Erro\":\"") + mensagem + QStringLiteral("\"}");
}

// ---- login ----------------------------------------------------------------------------------------------

TAutenticacao tNicePlanetAPI::autenticacao(const QString& chave, const QString& prefixo) {
    // Result for the caller and log entry are built side by side: `a` carries the real token in
    // its token field, while the JSON texts in both hold masked values. An answer without a token
    // is returned with an empty token and the service's message, so callers must test the token.
    TAutenticacao a;
    TResultado l;
    // Comes before the body is built because the selection reloads the user, password and domain
    // fields as well as the address. It stands outside the try below, so a missing resource raises
    // to the caller without a log row from this method.
    selecionarRecurso(QStringLiteral("autenticacao"));
    OrderedJson corpo = OrderedJson::object();
    corpo.set(QStringLiteral("email"), FUsuario);
    corpo.set(QStringLiteral("senha"), FSenha);
    corpo.set(QStringLiteral("dominio"), FDominio);
    QString resposta;
    enviarRequisicao(FServicoHost, QString::fromUtf8(corpo.toJson()), resposta, tMetodo::POST, {});

    // The real body has already been sent, so the mask affects just the copy that is kept and
    // logged. Moving this above the request would send the mask as the password.
    corpo.set(QStringLiteral("senha"), kMascara);
    a.jsonEnviado = QString::fromUtf8(corpo.toJson());
    l.jsonEnvio = a.jsonEnviado;
    OrderedJson lido;
    try {
        lido = leObjeto(resposta, QStringLiteral("autenticacao"));
    } catch (const std::exception& e) {
        // Logged without the answer itself, which may carry the token in a shape that cannot be masked.
        l.jsonRetorno = jsonErro(textoDe(e));
        l.mensagemRetorno = textoDe(e);
        l.situacaoIntegracao = QStringLiteral("Falha na Execução");
        gravarLog(prefixo + QLatin1Char(' ') + chave, prefixo + QStringLiteral(" - ") + chave, l,
                  FServicoIdRecurso);
        // Passed on after logging, so an unreadable answer never looks like a login without a
        // token. obterMonitoramento catches it and turns it into a failed result.
        throw;
    }
    // Read before the next line overwrites it with the mask. The contains test keeps the mask from
    // being added to an answer that brought no token, so the log still shows that it was missing.
    const QString token = lido[QStringLiteral("X-Token")].toString();
    if (lido.contains(QStringLiteral("X-Token"))) lido.set(QStringLiteral("X-Token"), kMascara);
    a.jsonRetorno = QString::fromUtf8(lido.toJson());
    l.jsonRetorno = a.jsonRetorno;
    if (!token.isEmpty()) {
        a.status = QStringLiteral("Autenticado");
        a.token = token;
        l.situacaoIntegracao = QStringLiteral("Executada");
    } else {
        a.smessage = lido[QStringLiteral("message")].toString();
        l.situacaoIntegracao = QStringLiteral("Falha na Execução");
        l.mensagemRetorno = a.smessage;
    }
    // With prefix "OC" and key "123" the row gets the key "OC 123" and the identifier "OC - 123".
    // An exception here leaves the method before the return, so the token does not reach the
    // caller.
    gravarLog(prefixo + QLatin1Char(' ') + chave, prefixo + QStringLiteral(" - ") + chave, l,
              FServicoIdRecurso);
    return a;
}

// ---- local ids of the service ---------------------------------------------------------------------------

TPropriedade tNicePlanetAPI::listarPropriedadeOffline(const QString& id_ordem_compra_gado,
                                                      const QString& id_propriedade_rural) {
    // Answers from local tables, without a request. The farm is found either through the order or
    // directly by its own id, and rows without an integration code are filtered out, so an unknown
    // farm and one not yet registered with the service give the same status. When both branches
    // match, just the current row after Open is read.
    TPropriedade p;
    erp::db::Query q(FDataBase);
    q.SetSQL(QStringLiteral("SELECT p.CODIGO_FAZENDA_INTEGRACAO ID_INTEGRACAO, p.ID_INTEGRACAO_VINCULO\n"
                            "  FROM TORQA_PEC.ORDEM_COMPRA_GADO o, TORQA_PEC.PROPRIEDADE_RURAL p\n"
                            " WHERE o.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                            "   AND p.ID_PROPRIEDADE_RURAL = o.ID_PROPRIEDADE_RURAL\n"
                            "   AND p.CODIGO_FAZENDA_INTEGRACAO IS NOT NULL\n"
                            "UNION ALL\n"
                            "SELECT p.CODIGO_FAZENDA_INTEGRACAO ID_INTEGRACAO, p.ID_INTEGRACAO_VINCULO\n"
                            "  FROM TORQA_PEC.PROPRIEDADE_RURAL p\n"
                            " WHERE p.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
                            "   AND p.CODIGO_FAZENDA_INTEGRACAO IS NOT NULL"));
    q.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(numero(id_ordem_compra_gado));
    q.ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).SetAsFloat(numero(id_propriedade_rural));
    q.Open();
    if (q.IsEmpty()) {
        p.status = QStringLiteral("Propriedade Rural não encontrado para este domínio!");
    } else {
        p.idPropriedade = q.FieldByName(QStringLiteral("ID_INTEGRACAO"))->AsString();
        p.idVinculo = q.FieldByName(QStringLiteral("ID_INTEGRACAO_VINCULO"))->AsString();
    }
    // Looked up even when no farm was found; the nested result has its own id and status, which
    // the caller checks separately.
    p.pecuarista = listarPecuaristaOffline(id_ordem_compra_gado, id_propriedade_rural);
    return p;
}

TPecuarista tNicePlanetAPI::listarPecuaristaOffline(const QString& id_ordem_compra_gado,
                                                    const QString& id_propriedade_rural) {
    // The two branches reach the rancher differently: by the owner named on the order, or by the
    // entity of the farm. Rows without an integration id are left out, so an empty result also
    // covers a rancher who exists locally but has no service id. The status is filled just in that
    // case.
    TPecuarista p;
    erp::db::Query q(FDataBase);
    q.SetSQL(QStringLiteral("SELECT pe.ID_INTEGRACAO\n"
                            "  FROM TORQA_PEC.ORDEM_COMPRA_GADO o, TORQA_PEC.PECUARISTA pe\n"
                            " WHERE o.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                            "   AND pe.ID_ENTIDADE = o.ID_ENTIDADE_PROPRIETARIO\n"
                            "   AND pe.ID_INTEGRACAO IS NOT NULL\n"
                            "UNION ALL\n"
                            "SELECT pe.ID_INTEGRACAO\n"
                            "  FROM TORQA_PEC.PROPRIEDADE_RURAL p, TORQA_PEC.PECUARISTA pe\n"
                            " WHERE p.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
                            "   AND pe.ID_ENTIDADE = p.ID_ENTIDADE\n"
                            "   AND pe.ID_INTEGRACAO IS NOT NULL"));
    q.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(numero(id_ordem_compra_gado));
    q.ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).SetAsFloat(numero(id_propriedade_rural));
    q.Open();
    if (q.IsEmpty())
        p.status = QStringLiteral("Pecuarista não encontrado para este domínio!");
    else
        p.idPecuarista = q.FieldByName(QStringLiteral("ID_INTEGRACAO"))->AsString();
    return p;
}

// ---- the monitoring request of an order -----------------------------------------------------------------

TMonitoramento tNicePlanetAPI::obterMonitoramento(const QString& car, const QString& unidade_origem,
                                                  const QString& id_ordem_compra_gado,
                                                  const QString& idSolicitacao, bool exibirMensagem,
                                                  const QString& prioridade, const QString& observacao,
                                                  const QString& id_propriedade_rural) {
    // R is what the caller gets and L the closing log entry; both are filled step by step so that
    // the catch block can complete them wherever the work stopped. A filing runs login, local ids
    // and one POST; a consultation runs login, the request's status and then its monitoring
    // record.
    TMonitoramento R;
    TResultado L;
    const bool nova = idSolicitacao.isEmpty();
    QString ultimaResposta;
    try {
        // The CAR is tested for presence and quoted in one message, but it is not part of the body
        // sent; the farm is identified by its local integration id.
        if (car.isEmpty()) {
            R.status_servico = QStringLiteral("Monitoramento Propriedade Rural - CAR não Informado");
            throw EFalha(R.status_servico);
        }
        // Also leaves the login resource selected, so a failure before the next selection is
        // logged under that resource's id.
        const TAutenticacao A = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
        if (A.token.isEmpty()) {
            R.status_servico = A.smessage;
            // Copies the masked texts of the login, so the order's own log entry shows why it went
            // no further.
            L.jsonEnvio = A.jsonEnviado;
            L.jsonRetorno = A.jsonRetorno;
            throw EFalha(A.smessage);
        }
        if (nova) {
            // Both ids are checked before the resource is selected, so an order without a
            // registered farm or rancher stops here and no request is filed.
            const TPropriedade P = listarPropriedadeOffline(id_ordem_compra_gado, id_propriedade_rural);
            if (P.idPropriedade.isEmpty()) {
                R.status_servico = P.status;
                throw EFalha(P.status);
            }
            if (P.pecuarista.idPecuarista.isEmpty()) {
                R.status_servico = QStringLiteral("Vínculo não localizado para a propriedade CAR ") + car;
                throw EFalha(R.status_servico);
            }
            selecionarRecurso(QStringLiteral("solicitacao"));
            OrderedJson corpo = OrderedJson::object();
            corpo.set(QStringLiteral("pecuarista"), P.pecuarista.idPecuarista);
            corpo.set(QStringLiteral("propriedade"), P.idPropriedade);
            corpo.set(QStringLiteral("unidade_origem"), unidade_origem);
            corpo.set(QStringLiteral("prioridade"), prioridade);
            corpo.set(QStringLiteral("observacoes"), observacao);
            const QString envio = QString::fromUtf8(corpo.toJson());
            QString resposta;
            enviarRequisicao(FServicoHost, envio, resposta, tMetodo::POST, A.token);
            // Stored before the answer is parsed: if any check below raises, the catch block still
            // logs the real body and the raw answer.
            L.jsonEnvio = envio;
            L.jsonRetorno = resposta;
            ultimaResposta = resposta;
            const OrderedJson lido = leObjeto(resposta, QStringLiteral("solicitacao"));
            recusaErroDeTransporte(lido);
            if (lido[QStringLiteral("error")].toBool()) {
                R.smessage = lido[QStringLiteral("message")].toString();
                throw EFalha(R.smessage);
            }
            R.status_solicitacao = lido[QStringLiteral("status_solicitacao")].toString();
            // A missing or empty insert_id becomes "0", so an accepted filing has a non-empty id
            // and is logged under "idSolicitacao: 0" instead of under the order.
            R.idSolicitacao = lido.contains(QStringLiteral("insert_id"))
                                  ? lido[QStringLiteral("insert_id")].toString()
                                  : QStringLiteral("0");
            if (R.idSolicitacao.isEmpty()) R.idSolicitacao = QStringLiteral("0");
            R.data_solicitacao = dataDoServico(lido[QStringLiteral("data_solicitacao")].toString());
            R.data_conclusao = dataDoServico(lido[QStringLiteral("data_conclusao")].toString());
            R.status_servico = lido[QStringLiteral("status")].toString();
        } else {
            // A failed consultation still names its request.
            R.idSolicitacao = idSolicitacao;
            selecionarRecurso(QStringLiteral("solicitacao_consulta"));
            QString resposta;
            // The id is appended as a path segment: request 123 ends in "/123". The empty body is
            // ignored by GET.
            enviarRequisicao(FServicoHost + QLatin1Char('/') + idSolicitacao, {}, resposta, tMetodo::GET,
                             A.token);
            ultimaResposta = resposta;
            const OrderedJson E = primeiroDaLista(resposta, QStringLiteral("solicitacao_consulta"));
            R.status_servico = E[QStringLiteral("status")].toString();
            R.status_solicitacao = E[QStringLiteral("status_solicitacao")].toString();
            R.parecer = E[QStringLiteral("parecer")].toString();
            R.data_conclusao = dataDoServico(E[QStringLiteral("data_conclusao")].toString());
            R.idSolicitacao = idSolicitacao;

            // A consultation makes two calls under two resources, so the first gets an entry of
            // its own. It must be written before "monitoramento" is selected, which changes
            // FServicoIdRecurso. With both resources found, a successful consultation leaves three
            // rows: login, consultation and monitoring.
            TResultado consulta;
            consulta.jsonEnvio = QStringLiteral("idSolicitacao: ") + idSolicitacao;
            consulta.chave = consulta.jsonEnvio;
            consulta.jsonRetorno = resposta;
            consulta.mensagemRetorno = kSucesso;
            consulta.situacaoIntegracao = QStringLiteral("Executada");
            // An id of 0 means that no resource has been found yet, so there is nothing to file
            // the row under.
            if (FServicoIdRecurso != 0)
                gravarLog(consulta.chave, QStringLiteral("Ordem Compra Gado - ") + id_ordem_compra_gado,
                          consulta, FServicoIdRecurso);

            selecionarRecurso(QStringLiteral("monitoramento"));
            enviarRequisicao(FServicoHost + QLatin1Char('/') + idSolicitacao, {}, resposta, tMetodo::GET,
                             A.token);
            ultimaResposta = resposta;
            const OrderedJson lista = leLista(resposta, QStringLiteral("monitoramento"));
            // An empty list is treated as a failure. With request status "3" (missing data) and an
            // opinion given, that opinion becomes the error text, since it tells the user more
            // than "not found". The log texts are set here because the catch block does not set
            // them.
            if (lista.size() == 0) {
                R.status_monitoramento = QStringLiteral("0");
                L.jsonEnvio = QStringLiteral("idSolicitacao: ") + idSolicitacao;
                L.jsonRetorno = resposta;
                if (R.status_solicitacao == QLatin1String("3") && !R.parecer.isEmpty())
                    throw EFalha(R.parecer);
                throw EFalha(QStringLiteral("Monitoramento não localizado!"));
            }
            // Must precede the description, which is derived from the monitoring status in R. Of
            // several records, the first one is used.
            leMonitoramento(lista.first(), R);
            R.status_monitoramento_descricao = descricaoMonitoramento(R.status_monitoramento);
        }
        // A blank status counts as "0", so the description below becomes "Em Aberto" instead of an
        // empty text; the order of the two lines matters.
        if (R.status_solicitacao.isEmpty()) R.status_solicitacao = QStringLiteral("0");
        R.status_solicitacao_descricao = descricaoSolicitacao(R.status_solicitacao);
        // A filing keeps the body stored earlier. A consultation has no body, so the log shows the
        // request id in its place.
        L.jsonEnvio = nova ? L.jsonEnvio : QStringLiteral("idSolicitacao: ") + idSolicitacao;
        L.jsonRetorno = ultimaResposta;
        L.mensagemRetorno = kSucesso;
        L.situacaoIntegracao = QStringLiteral("Executada");
        if (exibirMensagem)
            erp::ui::dialogs().MessageDlg(kSucesso, erp::ui::MsgDlgType::Information,
                                          erp::ui::MsgDlgButtons::Ok);
    } catch (const std::exception& e) {
        // Every failure above ends here, and its text replaces any status_servico set before the
        // throw. A failed filing is reported with request status "3"; a consultation keeps the
        // status it had already read, because the request exists at the service whatever happened
        // to this query.
        const QString texto = textoDe(e);
        R.status_servico = texto;
        R.smessage = texto;
        R.status_monitoramento = QStringLiteral("0");
        if (nova) R.status_solicitacao = QStringLiteral("3");
        L.situacaoIntegracao = QStringLiteral("Falha");
        L.mensagemRetorno = texto;
        if (exibirMensagem)
            erp::ui::dialogs().MessageDlg(texto, erp::ui::MsgDlgType::Warning, erp::ui::MsgDlgButtons::Ok);
    }
    // A filing that failed before receiving an id is logged by order, as "OC 123"; otherwise the
    // request id is the key, including for a failed consultation.
    L.chave = !R.idSolicitacao.isEmpty() ? QStringLiteral("idSolicitacao: ") + R.idSolicitacao
                                         : QStringLiteral("OC ") + id_ordem_compra_gado;
    // Stands after the try, so an exception from this insert goes to the caller in place of R. The
    // row is filed under the resource found last; when the CAR is missing on a new client none has
    // been selected, the id is 0 and no row is written.
    if (FServicoIdRecurso != 0)
        gravarLog(L.chave, QStringLiteral("Ordem Compra Gado - ") + id_ordem_compra_gado, L,
                  FServicoIdRecurso);
    return R;
}
