#pragma once
// The checks of a payment-modality row before it is posted, as plain functions over the row's values:
// each refusal with its exact message, kind and the control to focus; the changes a check makes to the
// row (account type "1" as "01", the account digits of bank 237, a cleared bar code...) in the row itself.
#include <QString>
#include <optional>

namespace erp::payables {

struct LinhaModalidade {
    QString bancoModalidade; // the paying bank, CODIGO_BANCO_MODALIDADE
    QString modalidade;      // MODALIDADE_PAGAMENTO, "01", "45"...
    QString tipoChave, chavePix, pixQrcode, tipoConta, finalidadeDoc;
    QString razaoSocialFavorecido, tipoPessoaFavorecido, cnpjCpfFavorecido;
    QString bancoFornecedor, agenciaFornecedor, digitoAgenciaFornecedor, contaFornecedor,
        digitoContaFornecedor;
    QString codigoBanco;
    QString codigoBarraBoleto;
    bool dataVencimentoBoleto = false; // set and not 0
    bool dataPagamentoBoleto = false;
    double valorDocumento = 0;
    bool limpaTributo = false; // bank 756 clears the tribute's reference and INSS parameter
};

enum class FocoRecusa { Nenhum, Valor, Modalidade };
struct RecusaModalidade {
    QString mensagem;
    bool erro = false; // an error box; otherwise a warning
    FocoRecusa foco = FocoRecusa::Nenhum;
};

// Steps before the bank-slip fields are copied in: PIX checks and the favoured party's document.
std::optional<RecusaModalidade> verificaPixEDocumento(LinhaModalidade& l, bool validarCnpjCpf);

struct ValoresTituloModalidade {
    double totalModalidades = 0; // the others' launched value less rejected and paid ones, plus this row's
    double valorLiquido = 0, valor = 0, valorAberto = 0, valorAtualizado = 0;
    bool validarCnpjCpf = false; // the configuration's VALIDAR_CNPJ_CPF is 1
};
// The steps after: the value against the title, the slip's value, the banks' own rules.
std::optional<RecusaModalidade> verificaValoresEBancos(LinhaModalidade& l, const ValoresTituloModalidade& t,
                                                       const QString& leiautePagfor);

} // namespace erp::payables
