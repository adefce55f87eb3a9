#pragma once
// "Modalidade de Pagamento": the modal editor of one payment-modality row of a payable title. It keeps no
// row of its own: its controls are bound to the title detail's modality rows, which it edits in place
// through the record-editor protocol. Which bank tab, sub-tab and field shows comes from the page rules
// (PaginasModalidade.h); the form only applies them.
#include <QDate>
#include <QString>
#include <functional>
#include <map>

#include "forms/C_DetailGrid2.h"
#include "payables/detail/TituloDetalheGanchos.h"
#include "payment_modalities/PaginasModalidade.h"
#include "payment_modalities/favoured_account/ConsultasFavorecido.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"

class QTabWidget;
class QToolButton;
class TF_Titulo_Pagar_Detalhe;
namespace erp::serial {
class ComPort;
}
namespace erp::ui {
class DbComboBox;
class DbEdit;
class DbLookupCombo;
class DbRadioGroup;
class DbText;
} // namespace erp::ui

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2, public erp::payables::EditorModalidade {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(TF_Titulo_Pagar_Detalhe* detalhe);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    // The record-editor protocol the title detail drives.
    void NovoRegistro(erp::db::Query& linhas) override;
    void AlteraRegistro(erp::db::Query& linhas) override;
    void ExcluiRegistro(erp::db::Query& linhas) override;
    void SetaValorCampoBoleto(bool todosCampos) override;
    QString leiaute_pagfor() const override { return v_leiaute_pagfor; }
    QWidget* campoValor() override;
    QWidget* campoModalidade() override;

    void Grava() override;
    void MostraTabBanco();
    void AjustaTelaModalidade();
    void SetaModalidadeBB();
    void AbreConsultasBanco();
    void DBEdit2Exit();
    void PageControl1Change();

    // The payment-code choice, the favoured account's exits, "&Atualizar Fornecedor" and the PIX key
    // fields (favoured_account/EditorContaFavorecido.cpp).
    void escolhaModalidade(int item, const QString& textoCombo);
    void B_AtualizaCadFornClick();
    void saiBancoFavorecidoEdit(const QString& edit);
    void ligaContaFavorecidoPix();
    // The bank and branch searches ("..." or F3 in the field): the chosen key goes into the row, then
    // the field's exit runs as if it had been typed.
    void pesquisaBancoFavorecido(const QString& edit);
    void SpeedButton6Click();
    void psqFilialCitiBankClick();
    // Shows the handler's boxes; a refusal moves the focus and ends the action (silent abort).
    void mostraResposta(const erp::payment_modalities::Resposta& r);

    // The serial bar-code reader (U_Titulo_Pagar_Detalhe_ModalidadeLeitor.cpp): the workstation's settings
    // applied and the port opened at every show, a packet written into the bank's bar-code field, "&Leitor".
    void ConfiguraLeitorCodBar();
    void ComDataPacketLeitorPacket(const QString& pacote);
    void B_LeitorClick();
    // Frames its packets itself (start and stop strings): the form's packet component too.
    erp::serial::ComPort* ComPortLeitor = nullptr;
    // Bills and taxes (U_Titulo_Pagar_Detalhe_ModalidadeTributos.cpp): the bar-code tab of a paying bank
    // (033, 041, 237 CNAB 240, 637, 756) built on its page, and the handlers of those tabs, of the INSS
    // payment-code fields, Unibanco's GPS picks, the FGTS boxes and the collection pages' "Cadastrar Bancos".
    void constroiContasTributos(QWidget* pagina, int banco);
    void AjustaCamposCodBarraTributo(const QString& tipo);
    void saiCodigoBarraTributo(int banco, const QString& texto);
    void saiBlocoLinhaDigitavel(int banco, int indice);
    void limpaCodigoBarraTributo(int banco);
    void limpaBlocosTributo(int banco);
    void saiCodigoPagamentoInss(const QString& edit);
    void pesquisaCodigoPagamentoInss(const QString& edit);
    void pesquisaGpsUnibanco(bool tipoDocumento);
    void pagamentoFgtsMudou();

    // The control named `nome` (object name as declared).
    QWidget* controle(const QString& nome) const;
    const erp::payment_modalities::Tela& tela() const { return m_tela; }

    QString v_leiaute_pagfor;
    double NovoCodBanco = 0;

    QTabWidget* PageControl1 = nullptr;
    erp::ui::DbEdit* DBEdit2 = nullptr;
    erp::ui::DbText* DBText2 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* B_AtualizaCadForn = nullptr;
    QToolButton* B_Leitor = nullptr;

    erp::db::Query Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto;
    erp::db::DataSource DS_ModalidadePagFor, DS_FinalidadeDocPagto, DS_CompTipoServicoPagto,
        DS_FinalidadeTedPagto;
    erp::db::Query Q_EmpresaLocal;

    // Routines of other concerns the pages call ("MontaGridCodBarra", an exit handler...); empty until
    // their work is built. A silent abort from one ends the routine that called it.
    std::map<QString, std::function<void()>> rotinas;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void constroi();
    // Runs the page rules on the current row and applies what they decide.
    void aplicaRegras(const std::function<void(erp::payment_modalities::Pagina&)>& regra);
    void aplica();
    erp::payment_modalities::Contexto contexto() const;
    erp::payment_modalities::Linha linhaAtual() const;
    void modalidadeEscolhida(int banco, int item);
    void modalidadeDoBanco();
    void criaLeitor();
    // The reader's lights and labels beside the bar-code fields that exist.
    void colocaLuzesLeitor();
    QWidget* campoLeitor(const QString& nome) const;
    void ligaTributos();
    QDate dataEmissaoTitulo() const;

    TF_Titulo_Pagar_Detalhe* m_detalhe;
    erp::payment_modalities::Tela m_tela;
    erp::payment_modalities::Origem m_origem = erp::payment_modalities::Origem::Alteracao;
    QString SQL_TipoDocUnb, SQL_FilialCitiBank, SQL_Boleto;
    std::map<QString, QWidget*> m_controles;
};

namespace erp::payment_modalities {
// Registers the editor as the title detail's modality-row editor (the module's load).
void registraEditorModalidade();
} // namespace erp::payment_modalities
