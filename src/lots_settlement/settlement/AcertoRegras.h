#pragma once
// The rules of a settlement's payment instalments as plain functions: the due date and the commitment a
// payment form gives, the value from the percentage, the commitment's checks and the net value the
// instalments may not exceed. The instalment editor applies the results.
#include <QDate>
#include <QString>
#include <optional>

namespace erp::lots_settlement {

// The payment form whose due date is typed by the user.
inline constexpr int kFormaPagamentoLivre = 99;

struct Vencimento {
    std::optional<QDate> data; // set by the form; empty leaves the typed date
    bool editavel = false;     // the due-date edit enabled
};
// Server date plus the form's days, locked; form 99 leaves the date to the user. `dias` empty when the
// form has no row.
Vencimento vencimento(int formaPagamento, std::optional<int> dias, const QDate& hoje);

// A transfer purchase takes the parameters' transfer commitment; otherwise more than 10 days (not empty)
// is a term payment, anything else cash.
enum class OrigemEmpenho { Transferencia, APrazo, AVista };
OrigemEmpenho origemEmpenho(bool compraTransferencia, std::optional<int> dias);

// The instalment's value from its percentage of the net value, rounded to cents with halves to even; a
// value already entered (not empty, not 0) stays.
std::optional<double> valorDaPorcentagem(std::optional<double> valorAtual, double porcentagem,
                                         double valorLiquido);

// A typed commitment: empty when accepted, else the warning that refuses it.
std::optional<QString> recusaEmpenho(bool existe, int ativo, int tipoEmpenhoFinanceiro);

// The settlement's instalments (the edited one counted with its new value) against its net value, at
// cents: empty when they fit, else the refusal.
std::optional<QString> recusaTotalParcelas(double somaParcelas, double valorLiquido);

namespace msg {
inline const QString EmpenhoDesativado = QStringLiteral("Empenho Desativado!!");
inline const QString EmpenhoNaoFinanceiro = QStringLiteral("Empenho não ativado para Financeiro!!");
// %1 the instalments' total, %2 the settlement's net value.
inline const QString ParcelasAcimaLiquido =
    QStringLiteral("Atenção! O total das parcelas (%1) ultrapassa o valor líquido do acerto (%2)!");
} // namespace msg

} // namespace erp::lots_settlement
