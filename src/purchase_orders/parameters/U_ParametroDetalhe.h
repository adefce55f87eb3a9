#pragma once
// The record editor of the purchasing parameters of one company, over the list's MainTable: the header
// (company, species, freight notes, purchase unit, flags) and the tabs of default payment forms, price
// validation, monitoring, cattle receiving and futures deals. TCF_ParametroDetalhe builds the controls;
// TF_ParametroDetalhe holds the handlers.
#include <QPointer>

#include "forms/C_DetailGrid5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QFrame;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;

namespace erp::ui {
class DbCheckBox;
class DbComboBox;
class DbEdit;
class DbGrid;
class DbLookupCombo;
class DbMemo;
class DbRadioGroup;
} // namespace erp::ui

class TCF_ParametroDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // The controls bind to `source`, the list's data source.
    explicit TCF_ParametroDetalhe(erp::db::DataSource* source, QWidget* parent = nullptr);

    // Header
    QFrame* Panel_Cabecalho;
    erp::ui::DbLookupCombo* DBLookupComboBox_Empresa;
    erp::ui::DbLookupCombo* DBLookupComboBox_EspecieTitulo;
    QGroupBox* GroupBox_NotasFrete;
    erp::ui::DbEdit* DBEdit_NaturezaOperacao;
    QToolButton* SB_NaturezaOperacao;
    erp::ui::DbEdit* DBEdit_NomeNaturezaOperacao;
    erp::ui::DbLookupCombo* DBLookupComboBox_CategoriaEntrada;
    erp::ui::DbComboBox* DBComboBox_UnidadeCompra;
    erp::ui::DbCheckBox* DBCheckBox_VisualizaCompraTransferencia;
    erp::ui::DbCheckBox* DBCheckBox_UtilizaLiberacaoPreco;
    erp::ui::DbCheckBox* DBCheckBox_ProgramaBonus;
    erp::ui::DbCheckBox* DBCheckBox_ValidaCadastroAmbiental;
    erp::ui::DbCheckBox* DBCheckBox_InformarComprador;
    erp::ui::DbCheckBox* DBCheckBox_ControleDesconto;
    erp::ui::DbCheckBox* DBCheckBox_ContaBancariaFavorecido;
    erp::ui::DbCheckBox* DBCheckBox_UtilizaFechamentoPrevisao;
    erp::ui::DbCheckBox* DBCheckBox_VisualizaNegociacaoPesoVivo;
    erp::ui::DbCheckBox* DBCheckBox_SegmentarAcertoVivoDestino;
    erp::ui::DbCheckBox* DBCheckBox_NegociacaoPesoVivoLote;
    erp::ui::DbCheckBox* DBCheckBox_AcertoPorIdadeAnimal;
    erp::ui::DbCheckBox* DBCheckBox_WorkflowTabelaPreco;
    erp::ui::DbCheckBox* DBCheckBox_InformarGuiaRecolhimento;

    QTabWidget* PageControl1;

    // "Forma de Pagamento"
    QWidget* TabSheet_FormaPagamento;
    QToolButton* B_IncluiFormaPagamento;
    QToolButton* B_ExcluiFormaPagamento;
    erp::ui::DbGrid* DBGrid_Pagamento;

    // "Precificação do Gado"
    QWidget* TabSheet_Precificacao;
    QTabWidget* PageControl_Precificacao;
    QWidget* TabSheet_Geral;
    erp::ui::DbRadioGroup* DBRadioGroup_ValidacaoPreco;
    erp::ui::DbRadioGroup* DBRadioGroup_DataValidacao;
    erp::ui::DbRadioGroup* DBRadioGroup_Metodo;
    QLabel* Label_FechamentoOrdemCompra;
    erp::ui::DbCheckBox* DBCheckBox_AprovacaoAutomatica;
    erp::ui::DbCheckBox* DBCheckBox_PrecificacaoOrdemCompra;
    QWidget* TabSheet_Contrato;
    erp::ui::DbRadioGroup* DBRadioGroup_ContratoMP;

    // "Integração Nice Planet"
    QWidget* TabSheet_NicePlanet;
    erp::ui::DbCheckBox* DBCheckBox_UtilizaNicePlanet;
    erp::ui::DbEdit* DBEdit_Api;
    QToolButton* SB_Api;
    erp::ui::DbEdit* DBEdit_NomeApi;
    erp::ui::DbCheckBox* DBCheckBox_ObrigatNumeroMonitoramento;
    QGroupBox* GroupBox_PropriedadeBloqueada;
    erp::ui::DbCheckBox* DBCheckBox_NotificacaoPropriedade;
    erp::ui::DbEdit* DBEdit_AutoTextoPropriedade;
    QToolButton* SB_AutoTextoPropriedade;
    erp::ui::DbEdit* DBEdit_NomeAutoTextoPropriedade;
    erp::ui::DbMemo* DBMemo_Destinatarios;

    // "Recebimento Gado"
    QWidget* TabSheet_Recebimento;
    erp::ui::DbRadioGroup* DBRadioGroup_AssessorPecuario;

    // "Negociação Mercado Futuro"
    QWidget* TabSheet_MercadoFuturo;
    erp::ui::DbCheckBox* DBCheckBox_AceiteNegociacaoFutura;
    erp::ui::DbEdit* DBEdit_AutoTextoAceite;
    QToolButton* SB_AutoTextoAceite;
    erp::ui::DbEdit* DBEdit_NomeAutoTextoAceite;
    erp::ui::DbEdit* DBEdit_UrlCriptografia;
    erp::ui::DbEdit* DBEdit_UrlAplicacaoWeb;
    erp::ui::DbMemo* DBMemo_TermoAceite;

    // Datasets
    erp::db::Query Q_Pagamento;
    erp::db::DataSource DS_Pagamento;
    erp::db::UpdateSQL UPD_Pagamento;
    erp::db::Query Q_Porcentagem;
    erp::db::Query Q_Empresa;
    erp::db::DataSource DS_Empresa;
    erp::db::Query Q_EspecieTitulo;
    erp::db::DataSource DS_EspecieTitulo;
    erp::db::Query Q_Categoria_Entrada;
    erp::db::DataSource DS_Categoria_Entrada;

private:
    void montaCabecalho(erp::db::DataSource* source);
    void montaFormaPagamento();
    void montaPrecificacao(erp::db::DataSource* source);
    void montaNicePlanet(erp::db::DataSource* source);
    void montaRecebimento(erp::db::DataSource* source);
    void montaMercadoFuturo(erp::db::DataSource* source);
};

class TF_ParametroDetalhe : public TCF_ParametroDetalhe {
    Q_OBJECT
public:
    // Binds to the list F_Parametro.
    explicit TF_ParametroDetalhe(QWidget* parent = nullptr);
    ~TF_ParametroDetalhe() override;

    // Dependent controls
    void HabilitaNicePlanet();
    void AtualizaValidacaoPreco();
    void HabilitaNotificacaoPropriedadeBloqueada();
    void HabilitaAceiteFornecedor();
    void DBCheckBox_VisualizaNegociacaoPesoVivoClick();

    // Searches (button or F3) and exit rules of the edits
    void SB_NaturezaOperacaoClick();
    void DBEdit_NaturezaOperacaoExit();
    void SB_ApiClick();
    void DBEdit_ApiExit();
    void SB_AutoTextoPropriedadeClick();
    void DBEdit_AutoTextoPropriedadeExit();
    void SB_AutoTextoAceiteClick();
    void DBEdit_AutoTextoAceiteExit();

    // Default payment forms
    void B_IncluiFormaPagamentoClick();
    void B_ExcluiFormaPagamentoClick();
    void DBGrid_PagamentoEnter();
    void DBGrid_PagamentoColEnter();
    void DBGrid_PagamentoColExit(const QString& FieldName);
    // F3 in the grid: the search of the current column.
    void DBGrid_PagamentoPesquisa();
    void Q_PagamentoNewRecord(erp::db::DataSet& DataSet);
    void Q_PagamentoBeforePost(erp::db::DataSet& DataSet);
    void Q_PagamentoAfterPost(erp::db::DataSet& DataSet);

protected:
    void FormShow() override;
    void FormClose(erp::ui::TCloseAction& Action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    bool editandoRegistro() const;
    // Saves a new parameter row and puts it back into edit, as its payment forms need.
    void gravaCabecalho();
    static bool formaPagamentoExiste(const QVariant& forma);
    void mostraEmpresa(const QVariant& codigo);
    void escolhe(erp::db::Query& lista, const QString& chave, const QVariant& valor);
    // An auto-text edit's exit rule for a notification process.
    void saidaAutoTexto(erp::ui::DbEdit* edit, const QString& campoNome, int processo);
    void pesquisaAutoTexto(erp::ui::DbEdit* edit, int processo);

    double m_porcentagemLembrada = 0;
    int m_colunaAtual = -1;
    // The grid outlives this class's datasets (the widget base deletes it): its handlers end here.
    QMetaObject::Connection m_colunaDoGrid;
    QObject* m_entradaNoGrid = nullptr;
};

constinit inline QPointer<TF_ParametroDetalhe> F_ParametroDetalhe;
