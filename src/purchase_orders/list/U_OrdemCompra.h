#pragma once
// The order list: the orders of one production line in a day planner of base date ± 14 days, with no grid.
// MainTable is the one dataset through which every order is inserted, changed, re-read and deleted; its
// insert defaults and save checks live here (U_OrdemCompraGravacao.cpp), since the order detail binds to
// this list's data source. Every handler works on its own list: with two lists open, neither reaches the
// other's rows through the global instance.
#include <QIcon>
#include <QPointer>
#include <functional>

#include "forms/C_EntryGrid5.h"
#include "platform/ui/controls/DayPlanner.h"
#include "platform/ui/controls/PlannerItemSource.h"
#include "purchase_orders/detail/OrdemCompraDetalheRegras.h"

class QDateEdit;
class QLabel;
class TF_OrdemCompraPesquisa;

namespace erp::ui {
class DbLookupCombo;
}
namespace erp::purchase_orders {
class RelatorioOrdemCompra;
}

// What the list reads of the order detail instance that runs an operation on its row, and the controls a
// refused save moves the focus to (when the detail shows them).
struct EstadoDetalheOrdemCompra {
    bool v_atualizando_situacao = false;
    bool v_modifica = false;
    double v_id_modifica_oc = 0;
    bool habilitaBotaoInclui = false;
    bool mostrando = false; // the detail form is showing
    QPointer<QWidget> DBEdit2;
    QPointer<QWidget> DBEdit3;
    QPointer<QWidget> DBEdt_Procedencia;
    QPointer<QWidget> AdrockDBDateTimeEdit2;
};

class TF_OrdemCompra : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompra(QWidget* parent = nullptr);
    ~TF_OrdemCompra() override;

    QToolButton* b_enviar;
    QToolButton* btnReprogramar;
    QToolButton* btnFecharPrevisao;
    QFrame* Panel1;
    erp::ui::DbLookupCombo* DBLookupComboBox1;
    QDateEdit* cxDatePeriodo;
    erp::ui::DayPlanner* DBPlanner2;
    erp::ui::PlannerItemSource* DBPeriodSource1;
    QFrame* Panel2;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;

    erp::db::Query Q_Empresa;
    erp::db::DataSource DS_Linha;
    erp::db::Query Q_Parametro_Compra;
    erp::db::Query Q_Parametros;
    erp::db::Query Q_Permissao;
    erp::db::Query Q_TotalOrdemCompra;
    erp::db::DataSource DSTotalOrdemCompra;
    erp::db::Query Q_ContratoMP;
    erp::db::Query Q_VerificaSituacao;
    erp::db::Query QPrecoOriginacao;

    QString form;
    bool reposicionar_calendario = false;
    // The detail instance of the operation under way; none outside New, Alter, Delete and the state actions.
    EstadoDetalheOrdemCompra* F_OrdemCompraDetalhe = nullptr;
    TF_OrdemCompraPesquisa* F_OrdemCompraPesquisa() const;

    // Opens the order detail for New (B_Novo) or Alter (B_Altera); by default the order detail itself. Tests
    // replace it.
    using AberturaDetalhe = std::function<void(TF_OrdemCompra& lista, QObject* Sender)>;
    static void setAberturaDetalhe(AberturaDetalhe abertura);

    // Handlers
    void B_NovoClick(QObject* Sender);
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void B_Pesquisa_PrincipalClick();
    void DBLookupComboBox1CloseUp();
    void ReposicionarCalendario();
    void DBPlanner2ItemDblClick();
    void DBPeriodSource1FieldsToItem(erp::ui::PlannerItem& Item, const erp::ui::PlannerItemSource::Row& Row);
    void MainTableAfterOpen(erp::db::DataSet& DataSet);
    void MainTableAfterScroll(erp::db::DataSet& DataSet);
    void Q_Parametro_CompraAfterOpen(erp::db::DataSet& DataSet);
    void MainTableBeforeDelete(erp::db::DataSet& DataSet);
    void MainTableAfterInsert(erp::db::DataSet& DataSet);
    void MainTableBeforePost(erp::db::DataSet& DataSet);
    void AtivaBotoes();

    // Checks the order detail calls on the list.
    bool VerificaSituacao(bool validar_recebimento);
    bool ValidaPropriedade(double id_proprietario, double id_propriedade);
    // The refusal of a property blocked for purchases and not released; empty when it may be bought from.
    QString bloqueioPropriedade(const QVariant& id_propriedade);
    bool validarOCTerceiro();
    bool VerificaExisteEscalaAbate();
    bool VerificaExisteAbate();
    // Refuses an origin that needs a signature check the order's receipts have not passed.
    bool ValidaProcedenciaAssinatura(erp::db::DataSet& Ordem);

    // The order report of the current order: preview and e-mail (U_OrdemCompraImpressao.cpp,
    // U_OrdemCompraEmail.cpp); the report and its queries are made on first use.
    void B_PrintClick() override;
    void b_enviarClick();
    erp::purchase_orders::RelatorioOrdemCompra& Relatorios();
    // State actions of the bottom bar (close, cancel, calculate, approve and their undo), each run on a
    // hidden order detail, with the list's own steps before and after.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void validaFormaPagamento(double id_ordem_compra);
    bool ValidaPlanejamentos();
    bool validarParametrizacaoAprovacaoPrecoAcimaTabela();
    void fecharOrdemCompraGado();
    void gerarAnexoParaAprovacao();
    void gravaPDFOrdemCompra(double AIdOrdemCompraGado);
    void InsereLog(double ordem_compra, const QString& tipo);
    // The producer's futures acceptance back to pending, in the row being edited.
    void reiniciaAceiteFuturo();
    // Re-authentication, then the approval right of the proved account for the order's own company.
    bool aprovacaoAutorizada();
    // After a committed approval or undo: the row's state, and for an undo its closing date and user.
    void concluiAprovacao();
    // The glyph of a state button: ImageFechar, ImageCancelar, ImageCalcular, ImageAprovar, ImageRetorna.
    static QIcon iconeEstado(const QString& imagem);
    // The decisions AtivaBotoes last applied to the state buttons.
    const erp::purchase_orders::DecisaoControles& decisaoEstados() const { return m_decisaoEstados; }

    // The company and line of the current line row (0 without one).
    double empresaAtual() const;
    double linhaAtual() const;
    QDate dataBase() const;
    void setDataBase(const QDate& data);

    // Slaughter-forecast closing and reprogramming of the current order (U_OrdemCompraReprogramacao.cpp).
    void btnFecharPrevisaoClick();
    void btnReprogramarClick();
    // The forecast button's caption and hint by the current order's forecast state.
    void AtualizaBotaoPrevisao();
    void ligaReprogramacao();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    // The order save's checks, in the order MainTableBeforePost runs them: each refuses the save with its
    // message and writes nothing (the planner's position apart); the writes wait until all have passed.
    struct Gravacao;
    void verificaEscalaSituacaoEProdutor(const Gravacao& g);
    void verificaRecebimentoDoPecuarista(const Gravacao& g);
    void verificaCadastroDoPecuarista(const Gravacao& g);
    bool confirmaAtualizarRecebimentos(const Gravacao& g);
    void verificaPropriedadeELotes(const Gravacao& g);
    void verificaJanelaDeAbate(const Gravacao& g);
    void posicionaNoPlanejador(const Gravacao& g);
    void verificaParametrosDaEmpresa(const Gravacao& g);
    void verificaOrigemEEntidades(const Gravacao& g);
    QVariant tabelaDePrecoEmVigor(const Gravacao& g);
    void verificaPropriedadeDeRecebimento(const Gravacao& g);
    bool buscaContratoMP(const Gravacao& g);

    void abrePorEmpresa(erp::db::Query& q);
    bool ValidaSeExistenciaAcerto();
    bool ValidaNecessidadeAtualizaRecebimento();
    bool ValidaNecessidadeAtualizaNotaFiscal();

    QPointer<TF_OrdemCompraPesquisa> m_pesquisa;
    erp::purchase_orders::RelatorioOrdemCompra* m_relatorios = nullptr; // a child of the list
    // State actions' own.
    void ligaEstados();
    erp::purchase_orders::DecisaoControles m_decisaoEstados;
};

// The list the host opened last.
constinit inline QPointer<TF_OrdemCompra> F_OrdemCompra;
