#pragma once
// The bank slip's code on the modality editor's bank tabs as plain rules: which tab's block a paying bank
// uses, which payment codes get their code checked on exit, the checks themselves, the Enter key, the
// typeable line turned into its bar code and the bar-code type look-ups. No widgets; the form applies the
// results.
#include <QString>
#include <optional>

#include "platform/db/Connection.h"

namespace erp::db {
class Session;
}

namespace erp::payment_modalities {

// A handler's refusal: the box, its text, where the focus goes (a control's name); the handler then ends.
struct RecusaCodigo {
    enum class Caixa { Erro, Advertencia };
    Caixa caixa = Caixa::Erro;
    QString titulo; // empty: the box's own caption
    QString mensagem;
    QString foco;
};

// Layout choice of a slip block: its item index is the field map's TIPO.
enum class LeiauteCodigo { CodigoBarra = 0, LinhaDigitavel = 1 };

// The slip block of one bank tab (control names as the form has them).
struct BlocoBoleto {
    int banco = 0;
    QString tab, campo, leiaute, rotulo, limpa, tipo, pesquisaTipo, rotuloTipo, bancoFornecedor, grade;
    QString codigosVerificados; // payment codes whose code is checked on exit
    bool contido = false;       // membership: the code occurs inside codigosVerificados (else equality)
    bool exigeBancoFornecedor = false; // the bank warning runs on exit for every payment code
    bool leiauteAntigo = false;        // type label look-up failures ignored
};

// The block of the paying bank, 237 by its remittance layout ("CNAB 240" or the PAGFOR one); none for a
// bank without slips.
std::optional<BlocoBoleto> BlocoBoletoDoBanco(int banco, const QString& leiautePagfor);
// The layout choice the grid follows: 237 always by its PAGFOR choice.
QString LeiauteDaGrade(int banco);

bool VerificaCodigoPagamento(const BlocoBoleto& bloco, const QString& codigoPagamento);

// Leaving the bar-code field. `codigoBarraBoleto` is what Santander stores in CODIGO_BARRA_BOLETO;
// `mapeia` says the Enter step runs (layout "Linha Digitável").
struct SaidaCodigo {
    std::optional<RecusaCodigo> recusa;
    std::optional<QString> codigoBarraBoleto;
    bool mapeia = false;
};
SaidaCodigo SaidaCodigoBarras(const BlocoBoleto& bloco, const QString& codigoPagamento, LeiauteCodigo leiaute,
                              const QString& texto, const QString& bancoFornecedor);

// The check alone, for any layout: a refusal or none. Any character but a digit is a wrong code.
std::optional<RecusaCodigo> VerificaCodigo(LeiauteCodigo leiaute, const QString& texto);

// Enter in the bar-code field maps the code unless it is empty or "!" (Citibank trims first).
bool EnterMapeia(int banco, const QString& texto);

// The 44-digit bar code of a 47-digit typeable line; a shorter line yields the characters it has.
QString ConverteLinhaDigitavelCodBarra(const QString& linha);

// The search of a bar-code type of the slip's issuing bank, its value bound. None when the row has no
// supplier bank: the look-up then focuses the bank field and stops quietly on every tab.
struct PesquisaSql {
    QString sql;
    db::Binds binds;
};
std::optional<PesquisaSql> PesquisaTipoCodBar(const QVariant& bancoFornecedor);

// The type's description for the label, empty when the bank has no such type.
QString DescricaoTipoCodBar(db::Session& session, const QVariant& idTipoCodBar, const QVariant& banco);
// The bank's default bar-code type, 0 when it has none.
double TipoCodBarPadraoBanco(db::Session& session, double banco);

} // namespace erp::payment_modalities
