#pragma once
// The client through which the module sends JSON documents to the outside REST APIs configured in the
// integration tables. Each call is written to the call log through a connection of the client's own, so
// that the log stays when the caller's transaction on the shared connection is rolled back.
#include <QString>
#include <memory>

#include "platform/db/Database.h"
#include "platform/net/OrderedJson.h"

namespace erp::net {
class HttpClient;
}

class TConexao {
public:
    // Opens its own connection from the parameters of the shared database component; the database's
    // error when it cannot.
    TConexao();
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    // Sends `AJson` to the API's address + "/" + `AServico` and logs the call under `Aid_integracao`.
    // `AJsonRetorno` = "N" gives the answer's "status" (raising its "message" when that is not "OK");
    // anything else gives the whole answer. Raises on transport failures and answers out of pattern.
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                        const QString& Aid_integracao, const erp::net::OrderedJson& AJson, int& AStatusCode,
                        const QString& AMetodoLog, const QString& AJsonRetorno);

    bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso);
    QString RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso);
    static QString RetornaOperacao(const QString& AOperacao);
    static erp::net::OrderedJson RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                                                 const QString& Aid_integracao);

    // The connection of the client's own (log and resource state).
    erp::db::Database& Conexao() { return m_conexao; }

private:
    enum class TMetodo { Inclusao = 0, Alteracao = 1, Consulta = 2, Exclusao = 3, Patch = 4 };

    static erp::net::OrderedJson RetornaJsonErro(const QString& texto);
    static TMetodo RetornaMetodo(const QString& letra);
    QString RetornaNomeRecurso(const QString& ANomeApi, const QString& AServico);
    double RetornaSequencia(const QString& nome);
    void GravaLogIntegracao(const QString& AServico, TMetodo metodo, int AStatus, const QString& chave,
                            const QString& jsonEnvio, const QString& jsonRetorno, const QString& ANomeApi,
                            const QString& mensagem);

    erp::db::Database m_conexao;
    std::unique_ptr<erp::net::HttpClient> m_http;
};
