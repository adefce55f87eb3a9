#pragma once
// The controls of the order detail. The header binds to the order list's data source, so the detail edits
// the list's current row; the tabs of slaughter lots, settlement, advances, payee accounts and the ICMS
// guide are laid out here and filled by their own subsystem. TCF_OrdemCompraDetalhe holds no behaviour.
#include "forms/C_DetailGrid5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QFrame;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;
class QPushButton;

namespace erp::ui {
class DbCheckBox;
class DbDateEdit;
class DbEdit;
class DbGrid;
class DbMemo;
class DbRadioGroup;
class DbText;
} // namespace erp::ui

class TCF_OrdemCompraDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // The header binds to `source`, the list's data source.
    explicit TCF_OrdemCompraDetalhe(erp::db::DataSource* source, QWidget* parent = nullptr);

    QToolButton* bVisualizarCartaoAssinatura;
    // "Visualizar Tudo": in no visible menu, reached by its shortcut only.
    QAction* Visualizar1;

    // Header: parties and property
    QFrame* Panel25;
    erp::ui::DbEdit* DBEdit1;
    QToolButton* SpeedButton12;
    erp::ui::DbEdit* DBEditAssessor;
    erp::ui::DbEdit* DBEdit2;
    QToolButton* SpeedButton9;
    erp::ui::DbEdit* DBEditPecuarista;
    erp::ui::DbEdit* DBEdit3;
    QToolButton* SpeedButton10;
    erp::ui::DbEdit* DBEditPropriedade;
    erp::ui::DbEdit* DBEditCidade;
    erp::ui::DbEdit* DBEditUF;
    erp::ui::DbEdit* DBEditDistanciaAsfalto;
    erp::ui::DbEdit* DBEditDistanciaTerra;
    erp::ui::DbEdit* DBEditDistanciaTotal;
    QLabel* LbCar;
    erp::ui::DbEdit* DBCar;
    erp::ui::DbEdit* DBEditLatitude;
    erp::ui::DbEdit* DBEditLongitude;
    QFrame* PNL_ResponsavelAbate;
    erp::ui::DbEdit* DBEDT_ResponsavelAbate;
    QToolButton* BTN_ResponsavelAbate;
    erp::ui::DbEdit* DBEditResponsavelAbate;
    // Order number, buyer, dates and state
    QFrame* Panel4;
    erp::ui::DbText* DBText5;
    QFrame* Panel5;
    erp::ui::DbEdit* DBEdit7;
    QToolButton* SpeedButton14;
    erp::ui::DbText* DBText26;
    QFrame* Panel64;
    erp::ui::DbText* DBTextAbertura;
    erp::ui::DbText* DBTextFechamento;
    erp::ui::DbText* DBTextSituacao;
    erp::ui::DbText* DBTextAprovacao;
    erp::ui::DbText* DBTextUsuarioFechamento;
    erp::ui::DbText* DBTextUsuarioAprovacao;
    QLabel* lblValidadeOc;
    erp::ui::DbText* DBTextValidade;

    // State tool bar
    QWidget* ToolBar2;
    QToolButton* SpeedButton25;
    QToolButton* SpeedButton28;
    QToolButton* SpeedButton38;
    QToolButton* btnModificar;
    QToolButton* btnCalcularAcerto_OLD;

    QTabWidget* PageControl2;
    // "Negociação"
    QWidget* TabSheet2;
    QTabWidget* PageControl1;
    QWidget* TabGeral;
    erp::ui::DbDateEdit* AdrockDBDateTimeEdit1;
    erp::ui::DbDateEdit* AdrockDBDateTimeEdit2;
    erp::ui::DbEdit* DBEdit4;
    QToolButton* b_moeda;
    erp::ui::DbEdit* DBEditMoeda;
    QFrame* pnlTipoAbate;
    erp::ui::DbRadioGroup* cxDBRadioGroup1;
    erp::ui::DbRadioGroup* cxDBRadioGroupNegociacao;
    erp::ui::DbEdit* DBEdt_Procedencia;
    QToolButton* b_destino_abate;
    erp::ui::DbEdit* DBEditDestino;
    QFrame* pnlNumeroMonitoramentoTac;
    erp::ui::DbEdit* DBEdtNumeroTAC;
    QPushButton* btnIntegracaoNicePlanet;
    QFrame* pnlCartaoAssinatura;
    QLabel* lblCartaoAssinatura;
    QGroupBox* gbNegociacaoMercadoFuturo;
    erp::ui::DbCheckBox* ckbNegociacaoMercadoFuturo;
    erp::ui::DbCheckBox* DBCheckBox2;
    erp::ui::DbCheckBox* DBCheckBox4;
    erp::ui::DbCheckBox* DBCheckRastreado;
    erp::ui::DbCheckBox* DBCheckDesconsideraDespesaAcessoria;
    erp::ui::DbCheckBox* DBCheckBox1;
    erp::ui::DbCheckBox* DBCheckBox5;
    erp::ui::DbCheckBox* DBCheckBoxEtiquetaCouro;
    QLabel* lblFunrural;
    QLabel* Label27;
    QWidget* TabPesoVivo;
    erp::ui::DbEdit* edtPesoOrigem;
    erp::ui::DbEdit* edtPesoLiquidoBalancao;
    erp::ui::DbEdit* edtRendimentoNegociado;
    erp::ui::DbEdit* edtRendimentoReal;
    erp::ui::DbEdit* edtQuebraPesoViagem;
    erp::ui::DbEdit* edtQuebraSobra;
    erp::ui::DbEdit* edtLucroLote;
    erp::ui::DbEdit* edtReducaoCusto;
    QWidget* tbPropriedadeRecebimento;
    QWidget* TabPesoVivoLote;
    QPushButton* bNegociacaoPesoVivoLote;
    QTabWidget* pageControlItens;
    QWidget* TabSheetPrecosNegociados;
    QToolButton* cxButtonAlteraPrecoNegociado;
    QWidget* tabItens;
    erp::ui::DbGrid* DBGrid13;
    QToolButton* SpeedButton6;
    QToolButton* SpeedButton11;
    QToolButton* SpeedButton13;
    QLabel* Label75;
    QLabel* LabelCabecas;
    QLabel* LabelTotalCompra;
    QWidget* tabFormaPagamento;
    erp::ui::DbGrid* grd_FormaPagamento;
    QToolButton* SpeedButton15;
    QToolButton* SpeedButton16;
    QPushButton* btnDisponibilidadeCaixa;
    QWidget* tabTransporte;
    erp::ui::DbEdit* DBEdit6;
    QToolButton* b_transportadora;
    erp::ui::DbEdit* DBEditTransportadora;
    erp::ui::DbRadioGroup* AdrockDBRadioGroup1;
    QWidget* tabTabelaDesconto;
    erp::ui::DbGrid* tbvTabelaDesconto;
    QToolButton* btnIncluirTabelaDesconto;
    QToolButton* btnAlterarTabelaDesconto;
    // The other pages
    QWidget* TabSheet5;
    QToolButton* SpeedButton18;
    QToolButton* SpeedButton19;
    QToolButton* SpeedButton20;
    QToolButton* SpeedButton8;
    QToolButton* SpeedButton7; // "Gera Título"
    erp::ui::DbGrid* DBGridAdiantamento;
    QWidget* TabSheet9;
    erp::ui::DbGrid* DBGrid16;
    erp::ui::DbGrid* DBGrid17;
    QFrame* pnlOrdemRecebimento;
    QWidget* TabSheet12;
    QTabWidget* pgContratos;
    QWidget* TabSheet1;
    QWidget* TabSheet4;
    erp::ui::DbGrid* cxGrid2;
    QTabWidget* PageControlPrecosLote;
    QWidget* TabSheetPesoMorto;
    QWidget* TabSheetPesoVivo;
    erp::ui::DbGrid* cxGrid1;
    QPushButton* btnAcerto;
    QPushButton* b_LiberaFaturamento;
    QPushButton* btnLiberarAcerto;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4; // "Alterar Classificação"
    QToolButton* SpeedButton39;
    erp::ui::DbEdit* DBE_Comissao;
    QWidget* tabContaBancaria;
    erp::ui::DbGrid* DBGridContaBancaria;
    QToolButton* btn_NovoContaBancaria;
    QToolButton* btn_ExcluiContaBancaria;
    QWidget* tabApiIntegracao;
    erp::ui::DbEdit* edtIdOrdemCompraIntegracao;
    QWidget* TabSheet3;
    erp::ui::DbMemo* DBMemoObservacaoRecebimento;
    erp::ui::DbMemo* DBMemoObservacao;
    erp::ui::DbMemo* DBMemoObservacaoTransporte;
    QWidget* tabMonitoramento;
    erp::ui::DbGrid* DBGridMonitoramento;
    QWidget* TbS_GuiaRecolhimentoICMS;
    erp::ui::DbGrid* DBGridGuia;

    // Datasets of the order's negotiation
    erp::db::Query Q_Item_Ordem_Compra_Gado;
    erp::db::DataSource DS_Item_Ordem_Compra_Gado;
    erp::db::UpdateSQL Upd_Item_Ordem_Compra;
    erp::db::Query Q_Parametros;
    erp::db::Query Q_Funcionario;
    erp::db::Query Q_Tipo_Entidade;
    erp::db::Query Q_LoteAbate;
    erp::db::Query Q_Entidade;
    erp::db::Query Q_PecuaristaCartaoAssinatura;
    erp::db::DataSource DS_LoteAbate;
    // The sales contracts the order's cattle are bought for.
    erp::db::Query Q_ContratoVenda;

    // Negotiated prices, discount tables and the negotiation's own controls.
    QLabel* lblTabelaPreco;
    QLabel* lblVigencia;
    QFrame* pnlPrecoNegociadoDiasPrazo;
    erp::ui::DbEdit* DBEdit5;
    erp::ui::DbGrid* cxGridNegociacao;
    erp::ui::DbEdit* txtDescricaoSituacaoMercadoFuturo;
    erp::ui::DbMemo* edtJustificativaMercadoFuturo;
    // The receiving order linked to this order (page "Recebimento").
    erp::ui::DbEdit* DBEditOrdemRecebimento;
    QToolButton* bPesquisaOrdemRecebimento;
    QPushButton* b_vincularOrdemRecebimento;
    // The producer and property the cattle are received from (page "Propriedade Recebimento").
    erp::ui::DbEdit* edtPecuaristaReceb;
    QToolButton* btnPecuaristaReceb;
    erp::ui::DbEdit* edtPropriedadeReceb;
    QToolButton* btnPropriedadeReceb;

private:
    void montaCabecalho(erp::db::DataSource* source);
    void montaNegociacao(erp::db::DataSource* source);
    void montaItens(erp::db::DataSource* source);
    // The pages of lots, settlement, advances, receivings, payee accounts and the ICMS guide.
    void montaPaginasLotes(erp::db::DataSource* source);
    // The negotiated prices page, the discount tables' grid and the futures deal's status.
    void montaPrecos(erp::db::DataSource* source);
};
