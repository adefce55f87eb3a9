#pragma once
// Bills and taxes paid with a collection bar code: the code split into its four typeable blocks with their
// check digits, its value and due date; a typed block checked; which of the two forms is being keyed.
#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

#include "payment_modalities/barcode/CodigoBarras.h"

namespace erp::payment_modalities {

struct CodBarFEBRABAN {
    QString codigoBarra;
    QString linhaDigitavel; // the four blocks of 11 digits and their check digit each, 48 characters
    QDate dataVencimento;   // invalid: the code carries no usable due date
    double valor = 0;
    QString bloco(int i) const { return linhaDigitavel.mid(i * 12, 12); }
};

// 10 when the value identifier (position 3) is "6" or "7", otherwise 11.
int ModuloArrecadacao(const QString& codigo);

// Checks and splits a collection bar code. The due date counts when it is a real date not before the
// title's emission date (any real date when the title has none). Any character but a digit is a wrong
// check digit.
struct DecomposicaoArrecadacao {
    std::optional<RecusaCodigo> recusa;
    CodBarFEBRABAN registro;
};
DecomposicaoArrecadacao DecompoeCodBarFEBRABAN(const QString& codigo, const QDate& dataEmissao);
bool CodBarPossuiVencimento(const QString& codigo, const QDate& dataEmissao);

// Leaving one of the four block fields (indice 0..3) while "Linha Digitável" is chosen. `codigoBarra` is
// the 44-digit code the four blocks make once all of them are keyed.
struct SaidaBloco {
    std::optional<RecusaCodigo> recusa;
    std::optional<QString> codigoBarra;
};
SaidaBloco SaidaBlocoLinhaDigitavel(int banco, const std::array<QString, 4>& blocos, int indice,
                                    LeiauteCodigo leiaute);

// The collection-code tab of a paying bank (033, 041, 237, 637, 756), its control names.
struct TabArrecadacao {
    QString leiaute, codigo, vencimento, valor, limpaCodigo, limpaBlocos;
    std::array<QString, 4> blocos;
};
std::optional<TabArrecadacao> TabArrecadacaoDoBanco(int banco);

// AjustaCamposCodBarraTributo: "B" keys the bar code, anything else the blocks; the due date is locked when
// the code carries one; the value is always locked.
struct CamposArrecadacao {
    bool codigoEditavel = true;
    bool blocosEditaveis = false;
    bool vencimentoEditavel = true;
};
CamposArrecadacao AjustaCamposCodBarraTributo(const QString& tipo, const QString& codigoBarraBoleto,
                                              const QDate& dataEmissao);

} // namespace erp::payment_modalities

namespace erp::db {
class Session;
}

namespace erp::payment_modalities {

// Leaving a social-security payment-code field. An empty or 0 code clears the chosen parameter; a code
// found sets its key and description; a code not found (or not a number) clears both, with the message on
// every tab but HSBC's. The key never outlives the code it was read for.
struct SaidaInss {
    std::optional<RecusaCodigo> mensagem; // shown; the exit goes on
    std::vector<std::pair<QString, QVariant>> escritas;
};
SaidaInss SaidaCodigoPagamentoInss(db::Session& session, int banco, const QVariant& codigo);
// The search of the parameter table by its description.
QString PesquisaCodigoPagamentoInss();

// A "Pagamento de FGTS" box changed: on a row being inserted with FGTS ticked the contributor becomes 2.
bool FgtsDefineContribuinte(bool inserindo, const QVariant& pagamentoFgts);

} // namespace erp::payment_modalities
