#pragma once
// "Gera Título" of an advance: the advance becomes a payable title. The payables screens sit above this
// subsystem, so the advance calls them through this interface, which the module wires at load.
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

namespace erp::lots_settlement {

// What an advance's title is made from: the order's and the advance's values as stored.
struct AdiantamentoParaTitulo {
    double idAdiantamento = 0;
    double empresa = 0;            // the order's company
    QString numeroOrdem;           // the order's number, the title's number
    QVariant codigoFornecedor;     // the supplier of the order's owner; Null without one
    QVariant aprovacaoOrdemCompra; // APROVACAO_ORDEM_COMPRA of the company
    QVariant especie;              // sequencial_especie_titulo
    QVariant empresaLocal;
    QVariant dataPagamento;
    QVariant valor;
    QVariant empenho;
};

class GeradorTituloAdiantamento {
public:
    virtual ~GeradorTituloAdiantamento() = default;
    // Inserts the title, shows it for completion and saving; `vincula` runs inside the save's transaction
    // with the new key, so title and links land together. The key of the saved title, or none.
    virtual std::optional<double> GeraTitulo(const AdiantamentoParaTitulo& adiantamento, QWidget* dono,
                                             const std::function<void(double chave)>& vincula) = 0;
    // Opens a title for alteration (or consultation, as its approval and the company allow).
    virtual void AlteraTitulo(double chave, QWidget* dono) = 0;
};

void setGeradorTituloAdiantamento(GeradorTituloAdiantamento* gerador);
GeradorTituloAdiantamento* geradorTituloAdiantamento();

// The button's road after the order's own guard: reads the advance as stored, refuses what cannot become a
// title before anything is created, links the advance inside the title's save, or reopens its title.
// Returns the new title's key when one was saved.
std::optional<double> GeraTituloAdiantamento(double idAdiantamento, QWidget* dono);

inline const QString kEspecieNaoPermitida =
    QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!");
inline const QString kAdiantamentoIncompleto =
    QStringLiteral("Informe a data de pagamento e o valor do adiantamento antes de gerar o título!");
inline const QString kAdiantamentoJaVinculado = QStringLiteral(
    "Este adiantamento já possui título gerado! Feche a tela e consulte o título do adiantamento.");

} // namespace erp::lots_settlement
