#pragma once
// Rules of the order's payment forms as plain functions: the due date of a chosen payment form, the
// instalment value and cash status against the daily purchase allowance, the checks before a payment row
// is saved, and which commitment code sets its minimum days. The order detail only applies what these
// return.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "purchase_orders/list/OrdemCompraRegras.h"

namespace erp::purchase_orders::pagamento {

namespace msg {
inline const QString PercentualNecessario = QStringLiteral("Atenção, Percentual é um campo necessário");
inline const QString SomaPercentual = QStringLiteral("Soma do Percentual não deve ultrapassar 100%");
inline const QString PercentualAcimaDeCem = QStringLiteral("> 100");
inline const QString DataMenorQueAbate =
    QStringLiteral("A Data do Pagamento não pode ser menor do que a Data do Abate !");
inline const QString EspecieIncorreta = QStringLiteral("Informe a espécie corretamente !");
inline const QString EspecieNecessaria = QStringLiteral("Atenção, Espécie é um campo necessário");
inline const QString OrdemFaturada = QStringLiteral("Operação não Permitida!\r\nOrdem de Compra Faturada!");
// Typed values the row cannot store.
inline const QString PercentualInvalido =
    QStringLiteral("Percentual inválido! Informe um número maior que 0 e até 100, com até 4 casas decimais.");
inline const QString DataInvalida =
    QStringLiteral("Data do Pagamento inválida! Informe a data no formato dd/mm/aaaa.");
inline const QString CodigoInvalido =
    QStringLiteral("Código da forma de pagamento inválido! Informe um número inteiro positivo.");
// "A forma de pagamento nao será gravada!\rA data informada deverá ser maior que 10 dias! ..."
QString diasMinimosPadrao(int dias);
// The same for the commitment code `conta`.
QString diasMinimosConta(const QString& conta, int dias);
// "Atenção! Forma de Pagamento não permitida. Esta forma de pagamento possui 15 dias de prazo e o Prazo
// Mínimo negociado é de 30 dias"
QString prazoMinimoNegociado(int dias, int prazoNegociado);
} // namespace msg

// Stored precisions: PORCENTAGEM NUMBER(7,4), money NUMBER(15,2).
inline constexpr int kCasasPercentual = 4;
inline constexpr int kCasasValor = 2;
double arredondaPercentual(double percentual);
double arredondaValor(double valor);

// A typed or stored date: empty when there is none, an invalid QDate when the text is no date.
std::optional<QDate> data(const QVariant& v);

// ---- due date -------------------------------------------------------------------------------------------

struct EntradaVencimento {
    std::optional<QDate> dataAtual; // the row's due date before the choice
    std::optional<int> diasAnteriores;
    int dias = 0; // of the chosen form
    QDate dataAbate;
    bool alcadaAtiva = false; // ATIVA_ALCADA_COMPRA = 1: the due date is a working day
};
// The first working day on or after a date (torqa_fin.pkg_financeiro.dia_util for the company).
using DiaUtil = std::function<QDate(const QDate&)>;
// The due date after a payment form was chosen: a date the row has stays when the days did not change.
QDate dataVencimento(const EntradaVencimento& e, const DiaUtil& diaUtil);

// ---- instalment and cash ------------------------------------------------------------------------------

struct Parcela {
    double valor = 0;           // VALOR_PARCELA
    double caixaDisponivel = 0; // CAIXA_DISPONIVEL
    bool excedido = false;      // STATUS_CX "Excedido"; otherwise "OK"
};
// `percentual` of `valorTotal`, against the cash available on the due date; both compared in cents.
Parcela parcela(double percentual, double valorTotal, double caixaDisponivel);
QString statusCaixa(const Parcela& p);

// ---- save rules of a payment row ------------------------------------------------------------------------

struct EntradaGravacao {
    QVariant codigo;     // "Código"
    QVariant percentual; // "Percentual", as typed
    QVariant data;       // "Data"
    QVariant dias;       // "Dias"
    QDate dataAbate;     // the order's "Data Abate"
    QString especie;     // ESPECIE_TITULO
    // The stored percentages of the order's other rows (this row's stored value left out): the check
    // uses the value being saved, not one remembered when the grid's focus moved.
    double somaOutras = 0;
};
// The first refusal of the row's own values (codes, percentages, date, species), empty when they pass.
// The minimum-days checks need the database and follow apart (recusaDiasMinimos, recusaPrazoNegociado).
QString recusaGravacao(const EntradaGravacao& e);

// The commitment code of a payment row: the company's transfer code on a transfer purchase, otherwise the
// configuration's cash or term code by the row's kind. Empty when none is set.
QString codigoEmpenho(bool compraTransferencia, const QString& formaPagamento,
                      const QString& empenhoTransferencia, const QString& empenhoAVista,
                      const QString& empenhoAPrazo);

struct EntradaDiasMinimos {
    std::optional<int> diasPadrao; // torqa_fin.parametros of the company
    std::optional<int> diasConta;  // torqa_fin.parametros_empenho of the commitment code
    int dias = 0;                  // the payment form's days
    QString conta;                 // the commitment code
};
QString recusaDiasMinimos(const EntradaDiasMinimos& e);

// With prices per order (VALIDAR_COTA_OC = 2, informar_preco_tabela_oc = 1) a negotiated minimum term
// above 0 refuses forms of fewer days.
bool prazoNegociadoAtivo(int validarCotaOc, int informarPrecoTabelaOc, int diasPrazoNegociado);
QString recusaPrazoNegociado(int validarCotaOc, int informarPrecoTabelaOc, int diasPrazoNegociado, int dias);

// The kind code of the displayed kind: "A Vista" "VI", "A Prazo" "PR", anything else leaves `atual`.
QString formaPagamentoDaDescricao(const QString& descricao, const QString& atual);
// "A Vista" for "VI", "A Prazo" for "PR", empty for other kinds (the row keeps its text).
QString descricaoFormaPagamento(const QString& tipo);

// Whether the order's payment and item areas may be edited under the daily allowance control.
bool edicaoLiberadaPelaAlcada(bool alcadaAtiva, const QString& situacao);

} // namespace erp::purchase_orders::pagamento
