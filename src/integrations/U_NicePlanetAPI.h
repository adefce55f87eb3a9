#pragma once
// The client of the socio-environmental monitoring REST service. It shares only the integration tables
// with the webhook connection: the API row "SMGEO", one resource row per path, and the call log written
// through the log package on the shared connection. Every call authenticates again and sends the token in
// the "X-Token" header; the password and the token are masked wherever the client keeps what it sent or
// received.
#include <QDateTime>
#include <QString>
#include <memory>

namespace erp::db {
class Database;
class Query;
} // namespace erp::db

enum class tMetodo { POST = 0, GET = 1, PUT = 2 };

// One call-log entry.
struct TResultado {
    bool result = false;
    QString jsonEnvio;
    QString jsonRetorno;
    QString mensagemRetorno;
    QString situacaoIntegracao;
    QString chave;
    QString situacao;
};

struct TAutenticacao {
    QString status;
    QString smessage;
    QString token;
    QString jsonEnviado;
    QString jsonRetorno;
};

struct TPecuarista {
    QString idPecuarista;
    QString status;
};

struct TArquivo {
    QString idArquivo;
    QString url;
    QString status;
};

struct TPropriedade {
    QString idPropriedade;
    TPecuarista pecuarista;
    QString idVinculo;
    QString status;
    QString jsonEnvio;
    QString jsonRetorno;
};

struct TNFe {
    QString idNFe;
    QString status;
};

struct TGTA {
    QString idGTA;
    QString status;
};

struct TVinculo {
    QString idVinculo;
    QString status;
};

// What a monitoring request or consultation brought back; dates are invalid when not given.
struct TMonitoramento {
    QString idSolicitacao;
    QDateTime data_solicitacao;
    QString observacoes;
    QString parecer;
    QString status_solicitacao;
    QString status_solicitacao_descricao;
    QDateTime data_conclusao;
    QString status_compra;
    QString status_servico;
    QString status_monitoramento;
    QString status_monitoramento_descricao;
    QString smessage;
    QString monitoramento;
    QString bioma;
    QString latitude;
    QString longitude;
    QString coordenadas_alteradas;
    QString tipo_monitoramento;
    QDateTime data_monitoramento;
    QString analista;
    QString anotacoes;
    QString status;
    QString latitudeDecimal;
    QString longitudeDecimal;
    QString id_smba;
    QString nao_teve_comercializacao;
    QDateTime data_cadastro_partida;
    QString user_alteracao_partida;
    QString blockChainHash;
    QString analise_cartografica_complemento;
    QString analise_cartografica_parecer;
    QString pdf;
};

class tNicePlanetAPI {
public:
    // Reads the API row "SMGEO"; the database component is not owned. One client exists at a time.
    explicit tNicePlanetAPI(erp::db::Database& dataBase);
    ~tNicePlanetAPI();
    tNicePlanetAPI(const tNicePlanetAPI&) = delete;
    tNicePlanetAPI& operator=(const tNicePlanetAPI&) = delete;

    // Logs in; `chave` and `prefixo` only label the log entry.
    TAutenticacao autenticacao(const QString& chave, const QString& prefixo);

    // Files a new request (empty `idSolicitacao`) or consults one. Failures come back in the result (and in
    // a warning box when `exibirMensagem`); only a failed log row raises.
    TMonitoramento obterMonitoramento(const QString& car, const QString& unidade_origem,
                                      const QString& id_ordem_compra_gado, const QString& idSolicitacao,
                                      bool exibirMensagem, const QString& prioridade,
                                      const QString& observacao, const QString& id_propriedade_rural);
    TPropriedade listarPropriedadeOffline(const QString& id_ordem_compra_gado,
                                          const QString& id_propriedade_rural);
    TPecuarista listarPecuaristaOffline(const QString& id_ordem_compra_gado,
                                        const QString& id_propriedade_rural);

    // Registration: the bodies are the caller's, sent unchanged; `jsonRetorno` receives the answer or the
    // error object. Only a failed log row raises.
    TPecuarista inserirPecuarista(const QString& idPecuarista, const QString& jsonEnvio,
                                  QString& jsonRetorno);
    TPropriedade inserirPropriedade(const QString& idPropriedade, const QString& jsonEnvio,
                                    QString& jsonRetorno);
    TVinculo inserirVinculo(const QString& idVinculo, const QString& jsonEnvio, QString& jsonRetorno);
    TNFe inserirNFe(const QString& idNFe, const QString& jsonEnvio, QString& jsonRetorno);
    TGTA inserirGTA(const QString& idGTA, const QString& jsonEnvio, QString& jsonRetorno);
    TArquivo inserirArquivoPecuarista(const QString& idArquivo, const QString& jsonEnvio,
                                      QString& jsonRetorno);
    TArquivo inserirArquivoPropriedade(const QString& idArquivo, const QString& jsonEnvio,
                                       QString& jsonRetorno);
    TPecuarista alterarPecuarista(const QString& idPecuarista, const QString& jsonEnvio,
                                  QString& jsonRetorno);
    TPropriedade alterarPropriedade(const QString& idPropriedade, const QString& jsonEnvio,
                                    QString& jsonRetorno);
    TVinculo alterarVinculo(const QString& idVinculo, const QString& jsonEnvio, QString& jsonRetorno);
    TNFe alterarNFe(const QString& idNFE, const QString& jsonEnvio, QString& jsonRetorno);
    TArquivo alterarArquivoPecuarista(const QString& idArquivo, const QString& jsonEnvio,
                                      QString& jsonRetorno);
    TArquivo alterarArquivoPropriedade(const QString& idArquivo, const QString& jsonEnvio,
                                       QString& jsonRetorno);
    TPecuarista listarPecuarista(const QString& cpf, const QString& id_ordem_compra_gado);
    TPropriedade listarPropriedade(const QString& car, const QString& id_ordem_compra_gado,
                                   const QString& tokenMonitoramento);

    // The text up to and including its last "}"; empty without one.
    static QString textoAteUltimaChave(const QString& texto);
    // 1-based position of the last `caractere`, 0 when absent.
    static int ultimaPosicao(const QString& texto, QChar caractere);
    // "yyyy-mm-dd hh:nn:ss" to "dd/mm/yyyy hh:nn:ss" by position; blank gives empty.
    static QString converterDataISO(const QString& texto);
    // {"Erro": message}, the message inserted as it stands.
    static QString jsonErro(const QString& mensagem);

    // The URL of the next call and the resource selected last (0 until one is found).
    QString servicoHost() const { return FServicoHost; }
    int servicoIdRecurso() const { return FServicoIdRecurso; }

private:
    // One row of the family of write operations, and what it gave.
    struct Escrita;
    struct Escrito {
        QString id;
        QString status;
        QString url;
    };
    Escrito escreve(const Escrita& op, const QString& id, const QString& jsonEnvio, QString& jsonRetorno);

    void carregarApi(int idApi);
    bool selecionarRecurso(const QString& nomeRecurso);
    void enviarRequisicao(const QString& url, const QString& json, QString& retorno, tMetodo metodo,
                          const QString& token);
    void enviarRequisicaoMultipart(const QString& url, const QString& json, QString& retorno, tMetodo metodo,
                                   const QString& token);
    void gravarLog(const QString& chave, const QString& identificador, const TResultado& resultado,
                   double idRecurso);

    erp::db::Database* FDataBase;
    QString FHost;
    QString FPorta;
    QString FUsuario;
    QString FSenha;
    QString FDominio;
    QString FToken;
    QString FServico;
    QString FServicoHost;
    int FServicoIdRecurso = 0;
    QString SQLBuscaRecurso;
    bool FResolve = false;
    std::unique_ptr<erp::db::Query> QBuscaRecurso;
};
