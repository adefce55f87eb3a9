#pragma once
// What the payment-code choice, the bank exits and the PIX items read of the database, behind one small
// interface so the rules run on a table of answers in tests and on the ERP tables in the editor.
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace erp::db {
class Database;
}

namespace erp::payment_modalities {

// One box the handler shows, in order.
struct Mensagem {
    enum class Tipo { Aviso, Informacao, Erro };
    Tipo tipo = Tipo::Aviso;
    QString legenda; // empty: the application's title
    QString texto;
};

// What a handler leaves for the form: boxes to show, and whether the action ends in a silent abort with
// the focus on `foco`.
struct Resposta {
    std::vector<Mensagem> mensagens;
    bool recusada = false;
    QString foco;

    void mostra(Mensagem::Tipo tipo, const QString& texto, const QString& legenda = {}) {
        mensagens.push_back({tipo, legenda, texto});
    }
};

class ConsultasFavorecido {
public:
    virtual ~ConsultasFavorecido() = default;
    // The favoured-bank default statement for the title and modality row; nullopt when it gives no row.
    virtual std::optional<QVariant> bancoFavorecidoPadrao(const QVariant& titulo,
                                                          const QVariant& modalidade) = 0;
    // NOME of a registered bank; empty when there is none.
    virtual QString nomeBanco(const QVariant& banco) = 0;
    // NOME and LEIAUTE_PAGFOR of a bank enabled for electronic remittance; Null / empty otherwise.
    virtual QVariant nomeBancoPagador(const QVariant& banco) = 0;
    virtual QString leiautePagador(const QVariant& banco) = 0;
    // The supplier's registered PIX key and key type.
    virtual QString chavePixFornecedor(const QVariant& fornecedor) = 0;
    virtual QString tipoChaveFornecedor(const QVariant& fornecedor) = 0;
    // The "Filial" of a Citibank branch code in the branch list; nullopt when it is not listed.
    virtual std::optional<QString> filialCitibank(const QString& sqlLista, const QString& codigo) = 0;
};

// The lookups on the ERP tables, on the database the editor runs on ("Data_Base").
class ConsultasBanco : public ConsultasFavorecido {
public:
    explicit ConsultasBanco(db::Database& db) : m_db(db) {}
    std::optional<QVariant> bancoFavorecidoPadrao(const QVariant& titulo,
                                                  const QVariant& modalidade) override;
    QString nomeBanco(const QVariant& banco) override;
    QVariant nomeBancoPagador(const QVariant& banco) override;
    QString leiautePagador(const QVariant& banco) override;
    QString chavePixFornecedor(const QVariant& fornecedor) override;
    QString tipoChaveFornecedor(const QVariant& fornecedor) override;
    std::optional<QString> filialCitibank(const QString& sqlLista, const QString& codigo) override;

private:
    QVariant valor(const QString& sql, const QVariant& chave);
    db::Database& m_db;
};

// The statements, in the server's dialect.
// The favoured bank: the row's stored bank, else the supplier's, else that of the entity's first active
// account (lowest id).
extern const char* const kSqlBancoFavorecidoPadrao;
// The search lists (F3 / lookup buttons): name first, code second, filtered by the typed word.
extern const char* const kSqlPesquisaBancoFavorecido;
extern const char* const kSqlPesquisaBancoEmissor;
extern const char* const kSqlPesquisaBancoPagador;

} // namespace erp::payment_modalities
