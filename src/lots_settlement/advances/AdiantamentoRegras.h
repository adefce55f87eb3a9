#pragma once
// The rules of an order's advances as plain functions: which payee controls the payment parameter, account
// type and PIX key type enable, what changing them clears, PIX keys as typed and as left, the checks before
// an advance is stored (in their order, with their messages), the supplier-record copy's checks, the
// advance buttons by the order's state, and whether a picked account lacks bank data.
#include <QString>
#include <QVariant>
#include <optional>

namespace erp::lots_settlement {

// Account types (TIPO_CONTA) and PIX key types (TIPO_CHAVE).
enum TipoConta { ContaCorrente = 1, ContaPoupanca = 2, Pix = 3, Boleto = 4 };
inline const QString kChaveTelefone = QStringLiteral("01");
inline const QString kChaveEmail = QStringLiteral("02");
inline const QString kChaveCpfCnpj = QStringLiteral("03");
inline const QString kChaveAleatoria = QStringLiteral("04");
inline const QString kChaveDadosBancarios = QStringLiteral("05");

// ---- payee controls -------------------------------------------------------------------------------------
struct CamposFavorecido {
    bool dadosBancarios = false;   // bank with its search, branch and digit, account and digit
    bool tipoChave = false;        // the key-type group
    bool limpaTipoChave = false;   // its selection is cleared
    bool chavePix = false;         // the key memo
    bool pessoaEContaTipo = false; // person type, CNPJ/CPF, account type, "Atualizar Conta no Cadastro..."
};
CamposFavorecido habilitaCamposFavorecido(int ativaValidacaoPagamento, int tipoConta,
                                          const QString& tipoChave);

// What changing the account or key type clears of the row (only while the row is edited and the payee is
// typed by hand).
struct LimpezaFavorecido {
    bool chavePix = false;
    bool dadosBancarios = false; // bank and its name, branch and digit, account and digit
};
LimpezaFavorecido limpaCamposFavorecido(int ativaValidacaoPagamento, bool editando, int tipoConta,
                                        const QString& tipoChave);

// ---- PIX keys -------------------------------------------------------------------------------------------
// Whether a typed character is kept in the key memo: phone and CPF/CNPJ keys take digits only.
bool aceitaTeclaChavePix(const QString& tipoChave, QChar tecla);
// The memo's text after typing: a phone key whose text is one digit gets the country prefix "+55".
QString prefixaChaveTelefone(const QString& tipoChave, const QString& texto);
// Empty when the key may be left as it is; otherwise the message of the refusal.
QString recusaChavePix(const QString& tipoChave, const QString& chave);

inline const QString kChaveEmailIncorreta =
    QStringLiteral("Padrão tipo chave E-mail está incorreto! Por favor, verifique!");
inline const QString kChaveCpfCnpjIncorreta =
    QStringLiteral("Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!");
inline const QString kChaveTelefoneIncorreta =
    QStringLiteral("Padrão tipo chave Telefone está incorreto! Por favor, verifique!");
inline const QString kChaveAleatoriaIncorreta =
    QStringLiteral("Padrão tipo chave Chave Aleatória está incorreto! Por favor, verifique!");

// ---- bank data as typed ---------------------------------------------------------------------------------
// A branch or account number: digits only (a hyphen inside an account is the bank's own), within `maximo`.
bool numeroBancarioValido(const QString& texto, int maximo);
// A check digit: one or two digits or the letter X.
bool digitoValido(const QString& texto);

// ---- checks before an advance is stored -----------------------------------------------------------------
struct AdiantamentoParaGravar {
    bool acertoComAdiantamento = false; // a settlement of the order, not cancelled, that carries advances
    QString tipo;                       // "COMPRA", "ICMS COMPRA", ...
    int tipoConta = 0;
    QString tipoChave;
    QString chavePix;
    QString favorecido;
    QVariant banco;
    bool bancoExiste = false;
    QString agencia;
    QString conta;
    QString digitoConta;
    bool planoContasUnificado = false;
    bool temEmpenho = false;
    bool empenhoValido = false; // an active financial leaf account of the company or its branch
};
struct Recusa {
    QString mensagem;
    bool erro = false; // error icon, else warning
};
std::optional<Recusa> recusaAdiantamento(const AdiantamentoParaGravar& a);

inline const QString kDesfazerAcertos = QStringLiteral(
    "ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra para incluir ou "
    "modificar Adiantamento(s)! ");
inline const QString kIcmsCompraFavorecido = QStringLiteral(
    "Para ICMS de COMPRA, é necessário que os dados do Favorecido estejam preenchidos corretamente! ");
inline const QString kContaContabilInvalida = QStringLiteral(
    "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
    "necessário configurá-la no cadastro de Plano de Contas! ");
inline const QString kBancoInexistente = QStringLiteral("ATENÇÃO: Banco Inexistente ou não informado! ");
inline const QString kNomeFavorecido = QStringLiteral("ATENÇÃO: Nome do Favorecido não informado! ");
inline const QString kAgenciaFavorecido = QStringLiteral("ATENÇÃO: Agência do Favorecido não informada! ");
inline const QString kContaFavorecido =
    QStringLiteral("ATENÇÃO: Conta Corrente do Favorecido não informada! ");
inline const QString kDigitoContaFavorecido =
    QStringLiteral("ATENÇÃO: Dígito da Conta Corrente do Favorecido não informada! ");
inline const QString kTipoChaveFavorecido =
    QStringLiteral("ATENÇÃO: Tipo Chave Pix do Favorecido não informada ");
inline const QString kChaveFavorecido = QStringLiteral("ATENÇÃO: Chave Pix do Favorecido não informada! ");

// ---- the supplier-record copy ("Atualizar Conta no Cadastro do Fornecedor") -----------------------------
enum class ControleFavorecido { Nome, TipoChave, ChavePix, Banco, Agencia, Conta, DigitoConta };
struct RecusaFornecedor {
    QString mensagem;
    ControleFavorecido foco;
};
std::optional<RecusaFornecedor> recusaAtualizaFornecedor(const AdiantamentoParaGravar& a);

// ---- buttons of the advances tab ------------------------------------------------------------------------
struct BotoesAdiantamento {
    bool incluiAlteraExclui = false;
    bool recibo = false; // and "Gerar Título"
};
BotoesAdiantamento botoesAdiantamento(int aprovacaoOrdemCompra, const QString& situacao,
                                      bool temAdiantamentos);

// ---- a picked account of the owner ----------------------------------------------------------------------
struct ContaEscolhida {
    QString forma; // "D", "P" or "B"
    int tipoConta = 0;
    QString tipoChave;
    QString chavePix;
    QString banco;
    QString agencia;
    QString conta;
    QString digitoConta;
};
bool dadosBancariosIncompletos(const ContaEscolhida& c);

inline const QString kContaInativa = QStringLiteral(
    "Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! Não pode ser "
    "utilizada, por favor verifique.");

} // namespace erp::lots_settlement
