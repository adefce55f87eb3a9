#pragma once
// The payment receipts' rules as plain functions: the layout a setting chooses, the date the statements
// take, the wording of a payment and the texts of the amounts.
#include <QDate>
#include <QString>
#include <QVariant>

namespace erp::payables {

enum class Leiaute { A, B, C, D, E, F };

// "LAYOUT_B" .. "LAYOUT_F" choose their layout; any other value or none is layout A.
Leiaute leiauteDe(const QVariant& configuracao);
// Layouts C and D ask for the payment date and list the payments of that day.
bool pedeData(Leiaute l);
// Copies on the page: two ("1ª Via", "2ª Via"), one for layouts A and D.
int viasDe(Leiaute l);
// Layouts B to F make one receipt per payee, layout A one per title.
bool porFavorecido(Leiaute l);

// The statements' date: the prompt's date when it lies in [01/01/1970, hoje + 3650], else none.
QVariant parametroData(const QDate& prompt, const QDate& hoje);
// "18 de dezembro de 2026".
QString dataPorExtenso(const QDate& data);

// "referente ao pagamento total|parcial|final do(s):" from the title's payments: how many settle payments
// it has on any date and whether it was settled on the payment date; empty without payments.
QString referentePagamento(int qtdBaixas, const QDate& dataBaixa, const QDate& dataPagamento);

// One payment line of layouts C and D.
struct PagamentoDoDia {
    int tipoBaixa = 0;
    QString descricaoTipo;
    QString documento;
    QString banco;     // code
    QString nomeBanco; // name
    QString cifra;     // currency symbol
    double valor = 0;
    bool variosNoDia = false; // the title has more than one payment that day
};
QString descricaoPagamento(const PagamentoDoDia& p);

// The closing text of layout F: the full quittance only when the title is settled.
QString fechamentoLayoutF(bool liquidada);
// The closing text of the other layouts.
QString fechamentoRecibo();

// Amounts as the receipts print them ("#,0.00;-#,0.00" and "FM99G999G990D00": 1.234,56).
QString valorRecibo(double valor);
// "(" + the amount in Portuguese words + ")".
QString valorPorExtenso(double valor);

// Text padded with spaces to `largura` characters (longer text kept whole).
QString completa(const QString& texto, int largura);

} // namespace erp::payables
