/*
 * Sends JSON documents to configured webhook addresses and records each outcome in the integration
 * log. RequestJson reads the address and credentials, sends the request, brings the answer to a
 * common shape and calls GravaLogIntegracao, which settles older pending rows and writes the new
 * one. Name lookups and sequence numbers go through the shared database, while the address query
 * and the log writes use a private connection opened by the constructor. One HTTP client serves
 * successive requests, so its headers are reset for each.
 */
#include "integrations/Webhooks.API.Conn.h"

#include <QDateTime>
#include <QUrl>
#include <stdexcept>

#include "frame/U_DataModule_Library.h"
#include "platform/core/Format.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/net/HttpClient.h"

using erp::db::Binds;
using erp::db::Query;
using erp::db::ResultSet;
using erp::net::EHttpError;
using erp::net::HttpResponse;
using erp::net::OrderedJson;

namespace {

const QString kShared = QStringLiteral("Data_Base");
const QString kForaDoPadrao = QStringLiteral(
    "Atenção Json fora do padrão esperado pelo Valtorin ERP! Campos esperados: status e message, por favor "
    "verifique!");

// An answer without "status" or "message".
class EForaDoPadrao : public std::runtime_error {
public:
    EForaDoPadrao() : std::runtime_error(kForaDoPadrao.toStdString()) {}
};

// The query comes back unopened: callers bind the parameters first and then call Open.
std::unique_ptr<Query> consultaCompartilhada(const QString& sql) {
    auto q = std::make_unique<Query>();
    q->DatabaseName = kShared;
    q->SetSQL(sql);
    return q;
}

// The exceptions built here carry UTF-8 from toStdString, so decoding as UTF-8 keeps the accents
// of the Portuguese messages.
QString textOf(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// situacao goes into the log row and ultimaMensagem into the resource row; resolve is 1 while the
// row is pending and 0 once nothing is left to do.
struct Situacao {
    QString situacao;
    QString ultimaMensagem;
    int resolve;
};

// Maps an HTTP status, or the pseudo-status 10061, to the log's wording. For example 201 gives a
// concluded row with resolve 0, 404 a client pendency and 503 a server pendency, both with resolve
// 1. A code outside the ranges, such as 0 or 422, reaches the last return and also stays pending.
Situacao situacaoDoStatus(int status) {
    const QString pendencias = QStringLiteral("Integração com pendências");
    if (status >= 200 && status <= 299)
        return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0};
    if (status >= 300 && status <= 414)
        return {QStringLiteral("Integração Pendente (Cliente)"), pendencias, 1};
    if (status >= 500 && status <= 511)
        return {QStringLiteral("Integração Pendente (Servidor)"), pendencias, 1};
    if (status == 10061)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"),
                QStringLiteral("Não Houve Integração"), 1};
    return {QStringLiteral("ERRO DESCONHECIDO"), pendencias, 1};
}

// The index is the numeric value of a TMetodo, so the order of the texts must follow the enum. The
// text is stored as identificador and compared when pending rows are settled, so rewording one
// would stop older rows from matching.
QString textoDoMetodo(int metodo) {
    static const char* const textos[] = {"INCLUSÃO", "ALTERAÇÃO", "CONSULTA", "EXCLUSÃO", "PATCH"};
    return QString::fromUtf8(textos[metodo]);
}

// The part of the configured address that may travel: credentials go only in the Authorization header,
// never in the address (where transport error texts would repeat them).
QString semCredenciais(const QString& address) {
    QUrl url(address);
    // An address without credentials is returned as typed, without the rewriting that a trip
    // through QUrl could cause.
    if (url.userInfo().isEmpty()) return address;
    // This removes user name and password together. The Authorization header is filled from the
    // usuario and senha columns, not from what is dropped here.
    url.setUserInfo(QString());
    return url.toString();
}

constexpr qint64 kLimiteRespostaWebhook = 1024 * 1024;

} // namespace

TConexao::TConexao() : m_http(std::make_unique<erp::net::HttpClient>()) {
    // The receiver answers a short status document; anything past the limit is no answer of it.
    m_http->setResponseLimit(
        erp::net::HttpClient::limitSetting("TORQA_WEBHOOK_MAX_RESPONSE_BYTES", kLimiteRespostaWebhook),
        QStringLiteral("WebHooks"));
    // The shared database must already be registered under its alias, since the private connection
    // borrows its server and login.
    erp::db::Database* shared = erp::db::Database::FindByAlias(kShared);
    if (!shared) throw erp::db::EDatabaseError(QStringLiteral("Unknown database: %1").arg(kShared));
    for (const char* name : {"SERVER NAME", "USER NAME", "PASSWORD"})
        m_conexao.Params() << QString::fromLatin1(name) + QLatin1Char('=') +
                                  shared->Param(QString::fromLatin1(name));
    // Must be assigned before Open, or the first session would start without the role. A role set
    // this way lasts only for its session, so it belongs in the connect hook. The password is
    // concatenated because SET ROLE accepts no bind variables.
    m_conexao.AfterConnect = [](erp::db::Database& db) {
        db.Execute(QStringLiteral("SET ROLE TORQA_USER IDENTIFIED BY ") + erp::frame::rolePassword());
    };
    m_conexao.Open();
}

// Defined here because deleting the HTTP client through its unique_ptr needs the complete type.
TConexao::~TConexao() = default;

// Builds an error with the same status and message fields that receivers must send, so callers can
// read both alike. errorCode is the text "404" whatever the real status was, so the HTTP code has
// to be taken from AStatusCode.
OrderedJson TConexao::RetornaJsonErro(const QString& texto) {
    OrderedJson erro = OrderedJson::object();
    erro.set(QStringLiteral("errorCode"), QStringLiteral("404"));
    erro.set(QStringLiteral("status"), QStringLiteral("Erro"));
    erro.set(QStringLiteral("message"), texto);
    return erro;
}

// Only the first letter counts, and it must be upper case. An empty text is read as character 0
// and, like any unknown letter, gives Patch. The words from RetornaOperacao are therefore no valid
// input: "insert" would give Patch.
TConexao::TMetodo TConexao::RetornaMetodo(const QString& letra) {
    switch (letra.isEmpty() ? char16_t(0) : letra.at(0).unicode()) {
    case u'I':
        return TMetodo::Inclusao;
    case u'U':
        return TMetodo::Alteracao;
    case u'G':
        return TMetodo::Consulta;
    case u'D':
        return TMetodo::Exclusao;
    default:
        return TMetodo::Patch;
    }
}

// Upper-case first letters decide here too; everything other than D and I, an empty text included,
// becomes "update".
QString TConexao::RetornaOperacao(const QString& AOperacao) {
    if (AOperacao.startsWith(QLatin1Char('D'))) return QStringLiteral("delete");
    if (AOperacao.startsWith(QLatin1Char('I'))) return QStringLiteral("insert");
    return QStringLiteral("update");
}

OrderedJson TConexao::RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                                      const QString& Aid_integracao) {
    OrderedJson head = OrderedJson::object();
    head.set(QStringLiteral("documento"), ADocumento);
    head.set(QStringLiteral("operacao"), AOperacao);
    // The id arrives as text but is written as a JSON number, so it must be numeric.
    head.set(QStringLiteral("id_integracao"), OrderedJson::number(Aid_integracao));
    return head;
}

namespace {
// Shared tail of two lookups, which must both bind NomeRecurso and nomeApi. The API name matches
// by containment, so "shop" also finds "WEBSHOP", whereas RequestJson asks for the whole name.
// APIs without an address are left out.
const QString kRecursoDaApi =
    QStringLiteral("  FROM torqa_mat.integracao_recurso ir, torqa_mat.integracao_api ia\n"
                   " WHERE upper(ir.nome_recurso) = upper(:NomeRecurso)\n"
                   "   AND ir.id_integracao_api = ia.id_integracao_api\n"
                   "   AND upper(ia.nome) like ('%' || upper(:nomeApi) || '%')\n"
                   "   AND ia.url is not null");
}

bool TConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso) {
    auto q = consultaCompartilhada(QStringLiteral("SELECT 1\n") + kRecursoDaApi);
    q->ParamByName(QStringLiteral("NomeRecurso")).SetAsString(ANomeRecurso);
    q->ParamByName(QStringLiteral("nomeApi")).SetAsString(ANomeApi);
    q->Open();
    return !q->IsEmpty();
}

QString TConexao::RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso) {
    auto q = consultaCompartilhada(QStringLiteral("SELECT ir.stored_procedure\n") + kRecursoDaApi);
    q->ParamByName(QStringLiteral("NomeRecurso")).SetAsString(ANomeRecurso);
    q->ParamByName(QStringLiteral("nomeApi")).SetAsString(ANomeApi);
    q->Open();
    // The resource name itself serves as the service name when no row is found. With several
    // matches the first one fetched wins, as the query sets no order.
    return q->IsEmpty() ? ANomeRecurso : q->Fields(0)->AsString();
}

// The reverse of RetornaNomeServico: from stored procedure to resource name, with the given
// service as fallback.
QString TConexao::RetornaNomeRecurso(const QString& ANomeApi, const QString& AServico) {
    auto q = consultaCompartilhada(
        QStringLiteral("SELECT ir.nome_recurso\n"
                       "  FROM torqa_mat.integracao_recurso ir, torqa_mat.integracao_api ia\n"
                       " WHERE upper(ir.stored_procedure) = upper(:NomeServico)\n"
                       "   AND ir.id_integracao_api = ia.id_integracao_api\n"
                       "   AND upper(ia.nome) like ('%' || upper(:nomeApi) || '%')\n"
                       "   AND ia.url is not null"));
    q->ParamByName(QStringLiteral("NomeServico")).SetAsString(AServico);
    q->ParamByName(QStringLiteral("nomeApi")).SetAsString(ANomeApi);
    q->Open();
    return q->IsEmpty() ? AServico : q->Fields(0)->AsString();
}

// The name is placed in the SQL as it stands, because an identifier cannot be a bind variable.
// Whatever fails, a lost connection included, reaches the caller as the same message about the
// sequence. A double holds whole numbers exactly up to 2^53.
double TConexao::RetornaSequencia(const QString& nome) {
    try {
        auto q = consultaCompartilhada(QStringLiteral("SELECT ") + nome.trimmed() +
                                       QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q->Open();
        return q->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    } catch (const std::exception&) {
        throw std::runtime_error(
            (QStringLiteral("Sequence ") + nome.trimmed() + QStringLiteral(" não existe!")).toStdString());
    }
}

// Records one call in a fixed order: find the resource, draw the new id, settle older pending
// rows, insert the new row, then perhaps update the resource. AServico must lead to a registered
// resource for anything to be written.
void TConexao::GravaLogIntegracao(const QString& AServico, TMetodo metodo, int AStatus, const QString& chave,
                                  const QString& jsonEnvio, const QString& jsonRetorno,
                                  const QString& ANomeApi, const QString& mensagem) {
    const QString identificador = textoDoMetodo(int(metodo));
    const Situacao s = situacaoDoStatus(AStatus);
    // Without a separate message, the returned JSON fills both columns.
    const QString mensagemRetorno = mensagem.isEmpty() ? jsonRetorno : mensagem;

    const QString nomeRecurso = RetornaNomeRecurso(ANomeApi, AServico);
    Binds recursoBinds;
    recursoBinds.set(QStringLiteral("nome_recurso"), nomeRecurso);
    recursoBinds.set(QStringLiteral("stored_procedure"), AServico.toUpper());
    ResultSet recurso;
    m_conexao.Execute(
        QStringLiteral("SELECT r.id_integracao_recurso, r.id_integracao_api, r.nome_recurso,"
                       " r.stored_procedure, r.frequencia, r.id_job, r.ponteiro_integracao,"
                       " r.ultima_mensagem, r.resolve_automatico"
                       "  FROM torqa_mat.integracao_recurso r"
                       " WHERE upper(r.nome_recurso) = upper(:nome_recurso)"
                       "   AND upper(r.stored_procedure) like ('%' || upper(:stored_procedure) || '%')"
                       "   AND rownum <= 1"),
        recursoBinds, &recurso);
    // An unregistered resource ends the logging silently; the result of the request itself is
    // unaffected.
    if (recurso.rows.empty()) return;
    const QVariant idRecurso = recurso.rows.front().front();

    // Drawn before the update, which stores this id in the settled rows and uses it as their upper
    // bound.
    const double novo = RetornaSequencia(QStringLiteral("torqa_mat.sq_integracao_log"));
    const double agora = erp::core::DateTimeToDays(QDateTime::currentDateTime());

    // The earlier pending rows of the same document and operation are settled by this one, whatever its
    // outcome: a failed call leaves itself as the one pending row.
    Binds pendentes;
    pendentes.set(QStringLiteral("novo"), novo);
    pendentes.set(QStringLiteral("id_integracao_recurso"), idRecurso);
    pendentes.set(QStringLiteral("identificador"), identificador);
    pendentes.set(QStringLiteral("chave"), chave);
    // Say row 120 is a pending INCLUSÃO for key 77 and the new id is 150: row 120 gets
    // id_resolve_integracao 150 and resolve_integracao 0. A pending ALTERAÇÃO for the same key
    // stays, since identificador differs. The count returned decides below whether the resource
    // row is touched.
    const int resolvidas =
        m_conexao.Execute(QStringLiteral("UPDATE torqa_mat.integracao_log"
                                         "   SET id_resolve_integracao = :novo,"
                                         "       resolve_integracao = 0"
                                         " WHERE id_integracao_recurso = :id_integracao_recurso"
                                         "   AND id_integracao_log < :novo"
                                         "   AND identificador = :identificador"
                                         "   AND resolve_integracao = 1"
                                         "   AND chave = :chave"),
                          pendentes);

    Binds linha;
    linha.set(QStringLiteral("id"), novo);
    linha.set(QStringLiteral("recurso"), idRecurso);
    linha.set(QStringLiteral("momento"), agora);
    linha.set(QStringLiteral("identificador"), identificador);
    linha.set(QStringLiteral("chave"), chave);
    linha.set(QStringLiteral("situacao"), s.situacao);
    linha.set(QStringLiteral("envio"), jsonEnvio);
    linha.set(QStringLiteral("retorno"), jsonRetorno);
    linha.set(QStringLiteral("mensagem"), mensagemRetorno);
    linha.set(QStringLiteral("resolve"), s.resolve);
    m_conexao.Execute(QStringLiteral("INSERT INTO torqa_mat.integracao_log (id_integracao_log,"
                                     " id_integracao_recurso, timestamp_log, identificador, chave, situacao,"
                                     " json_envio, json_retorno, mensagem_retorno, resolve_integracao)"
                                     " VALUES (:id, :recurso, :momento, :identificador, :chave, :situacao,"
                                     " :envio, :retorno, :mensagem, :resolve)"),
                      linha);

    // The resource's pointer and last message move only when no earlier row was settled; a repeat
    // that clears a pendency leaves them as they were.
    if (resolvidas == 0) {
        Binds estado;
        estado.set(QStringLiteral("momento"), agora);
        estado.set(QStringLiteral("mensagem"), s.ultimaMensagem);
        estado.set(QStringLiteral("id"), idRecurso);
        m_conexao.Execute(QStringLiteral("UPDATE torqa_mat.integracao_recurso"
                                         "   SET ponteiro_integracao = :momento, ultima_mensagem = :mensagem"
                                         " WHERE id_integracao_recurso = :id"),
                          estado);
    }
}

// AOperacao chooses the HTTP verb, while AMetodoLog chooses the label in the log, so the two may
// differ. The result is the answer's text, an error document, or just "OK" when AJsonRetorno is
// "N". Refusals with an HTTP status are returned, whereas transport failures and answers of the
// wrong shape are logged and thrown.
QString TConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                              const QString& Aid_integracao, const OrderedJson& AJson, int& AStatusCode,
                              const QString& AMetodoLog, const QString& AJsonRetorno) {
    const QByteArray corpo = AJson.toJson();
    const QString envio = QString::fromUtf8(corpo);
    const TMetodo metodo = RetornaMetodo(AOperacao);
    const TMetodo metodoLog = RetornaMetodo(AMetodoLog);

    Binds apiBinds;
    apiBinds.set(QStringLiteral("nome_api"), ANomeApi.toUpper());
    ResultSet api;
    m_conexao.Execute(QStringLiteral("SELECT id_integracao_api, nome, url, trim(usuario) usuario,"
                                     " trim(senha) senha"
                                     "  FROM torqa_mat.integracao_api"
                                     " WHERE UPPER(nome) = :nome_api"),
                      apiBinds, &api);
    // Without an address nothing is sent or logged, and AStatusCode keeps the caller's value.
    if (api.rows.empty() || isNull(api.rows.front()[2]))
        return QString::fromUtf8(RetornaJsonErro(QStringLiteral("URL API não informado.")).toJson());
    QString url = api.rows.front()[2].toString();
    // One trailing slash is dropped because the service name is joined with its own below.
    if (url.endsWith(QLatin1Char('/'))) url.chop(1);
    const QString usuario = api.rows.front()[3].toString();
    const QString senha = api.rows.front()[4].toString();

    erp::net::HttpClient& http = *m_http;
    // The client outlives the call, so headers of the previous request must go before the new ones
    // and the credentials are set.
    http.clearHeaders();
    http.setHeader("Content-Encoding", "UTF-8");
    http.setHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    http.setHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    http.setBasicAuth(usuario, senha);
    const QString endereco = semCredenciais(url + QLatin1Char('/') + AServico);
    const QByteArray tipo = "application/json";

    QString resposta;
    bool foraDoPadrao = false;
    try {
        HttpResponse answer;
        try {
            switch (metodo) {
            case TMetodo::Inclusao:
                answer = http.post(endereco, envio, tipo);
                break;
            case TMetodo::Alteracao:
                answer = http.put(endereco, envio, tipo);
                break;
            case TMetodo::Exclusao:
                answer = http.sendDelete(endereco, envio, tipo);
                break;
            case TMetodo::Consulta:
            case TMetodo::Patch:
                // No request is defined for these kinds: the empty answer fails the pattern test.
                answer.status = AStatusCode;
                break;
            }
        } catch (const EHttpError& e) {
            // Status 0 means that no HTTP answer came; rethrowing hands the case to the outer
            // handler, which logs it and throws.
            if (e.status() == 0) throw;
            // The server refused the request: its answer is handed back, not raised.
            AStatusCode = e.status();
            const QString texto = QString::fromUtf8(e.body());
            QString resultado;
            // A 403 with a blank body has nothing to show the user, so a text is supplied.
            if (e.status() == 403 && texto.trimmed().isEmpty()) {
                resultado =
                    QString::fromUtf8(RetornaJsonErro(QStringLiteral("403 : Permissão negada")).toJson());
            } else {
                // An error document as the server wrote it stands; any other text is wrapped in one.
                bool documento = false;
                // A parse failure is expected here, for instance with an HTML error page, and
                // simply leaves documento false so that the text gets wrapped.
                try {
                    const OrderedJson lido = OrderedJson::parse(e.body());
                    documento = lido.isObject() && lido.contains(QStringLiteral("message"));
                } catch (const erp::net::EJsonError&) {
                }
                resultado =
                    documento
                        ? texto
                        : QString::fromUtf8(
                              RetornaJsonErro(texto.trimmed().isEmpty() ? e.Message() : texto).toJson());
            }
            // Still inside the outer try: an exception from the logging itself would be caught by
            // the handler at the end.
            GravaLogIntegracao(AServico, metodoLog, AStatusCode, Aid_integracao, envio, resultado, ANomeApi,
                               resultado);
            return resultado;
        }
        AStatusCode = answer.status;
        resposta = answer.text();
        // Only the first "mensagem" is renamed; 10 is its length with both quotes. It must happen
        // before the test below, which looks for "message", and the log receives the renamed text.
        const int mensagem = resposta.indexOf(QStringLiteral("\"mensagem\""));
        if (mensagem >= 0) resposta.replace(mensagem, 10, QStringLiteral("\"message\""));
        // A plain, case-sensitive search for the two words anywhere in the text, not a check of
        // the JSON structure.
        if (!resposta.contains(QStringLiteral("status")) || !resposta.contains(QStringLiteral("message"))) {
            foraDoPadrao = true;
            throw EForaDoPadrao();
        }
        // This row is classed by HTTP status alone, before the document's own status is read. With
        // "N", a 200 whose status is not "OK" therefore leaves two rows: this concluded one and a
        // pending one from the handler below.
        GravaLogIntegracao(AServico, metodoLog, AStatusCode, Aid_integracao, envio, resposta, ANomeApi, {});
        if (AJsonRetorno != QLatin1String("N")) return resposta;
        const OrderedJson documento = OrderedJson::parse(resposta);
        // The earlier test may have met the word only inside a value or a nested object; then the
        // text is returned whole.
        if (!documento.contains(QStringLiteral("status"))) return resposta;
        const QString status = documento[QStringLiteral("status")].toString();
        // The comparison is exact, so "ok" also raises the receiver's message as an error.
        if (status != QLatin1String("OK"))
            throw std::runtime_error(documento[QStringLiteral("message")].toString().toStdString());
        return status;
    } catch (const std::exception& e) {
        const QString erro = textOf(e);
        // For an answer of the wrong shape the log keeps what the receiver sent, with the
        // complaint as its message; any other failure is stored as an error document in both
        // columns.
        const QString registrada =
            foraDoPadrao ? resposta : QString::fromUtf8(RetornaJsonErro(erro).toJson());
        // Position 15, counted from zero, is where the number starts in "Socket Error # 10061",
        // the code for a refused connection. Every other failure is logged as 404. AStatusCode is
        // not changed here.
        const int status = erro.trimmed().mid(15, 5) == QLatin1String("10061") ? 10061 : 404;
        GravaLogIntegracao(AServico, metodoLog, status, Aid_integracao, envio, registrada, ANomeApi,
                           foraDoPadrao ? erro : registrada);
        // Callers get a runtime_error with the original text, whatever type was caught.
        throw std::runtime_error(erro.toStdString());
    }
}
