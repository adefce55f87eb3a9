#pragma once
// The record editor of one cattle purchase order over the order list's MainTable. This subsystem's members
// (opening, state buttons, header lookups, creation, save and exit) live in src/purchase_orders; the lots,
// settlement and advance members are declared here and defined by that code.
#include <QPointer>

#include "purchase_orders/detail/C_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/OrdemCompraDetalheRegras.h"

struct ContextoItensOrdemCompra;
namespace erp::purchase_orders {
class PaginaPrecoContratual;
}
class tNicePlanetAPI;
namespace erp::purchase_orders {
class PaginasLotesAcerto;
}

class TF_OrdemCompra;
struct EstadoDetalheOrdemCompra;

class TF_OrdemCompraDetalhe : public TCF_OrdemCompraDetalhe {
    Q_OBJECT
public:
    // Binds to `lista`'s row; `estado` is the list's view of this operation (the list owns it).
    TF_OrdemCompraDetalhe(TF_OrdemCompra& lista, EstadoDetalheOrdemCompra& estado, QWidget* parent = nullptr);
    ~TF_OrdemCompraDetalhe() override;

    // Opens the detail for the list's New (B_Novo) or Alter (B_Altera). A configuration the opening needs
    // and does not find is reported before anything is shown.
    static void Abre(TF_OrdemCompra& lista, QObject* Sender);

    // Form state
    bool vLiberandoFaturamento = false;
    // The account proved by "Visualizar Tudo" while the simulated-weighings button shows; empty otherwise.
    QString contaVisualizarTudo;
    int vAssessorAnterior = 0;
    int gera_faturamento_ordem_compra = 0;
    bool digita_comissao = false;
    bool forma_pagamento = false;
    QString GuardaEntradaUF;
    QString GuardaSaidaUF;
    QString LogTorqa;
    double quantidade_inicial = 0;
    double v_aliquota_funrural = 0;

    // Handlers
    void B_NovoClick() override;
    void B_GravaClick() override;
    // Saves the order with its payment forms, items and lots in one transaction.
    void gravaTudo();
    void B_SairClick() override;
    void AtivaBotoes(erp::db::Query& MTable);
    void AtivaQuery();
    void PageControl2Change();
    void pageControlItensChange();
    void Q_Forma_PagamentoNewRecord(erp::db::DataSet& DataSet);
    // The cash still available on the seven working days from the selected payment form's date.
    void btnDisponibilidadeCaixaClick();
    // Include and alter of an item through the item dialog.
    void SpeedButton6Click();
    void SpeedButton11Click();
    void Q_Item_Ordem_Compra_GadoNewRecord(erp::db::DataSet& DataSet);

    // Header lookups: search buttons (F3 in their edits) and the exit rules of the edits.
    void SpeedButton12Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton14Click();
    void DBEdit1Enter();
    void DBEdit1Exit();
    void DBEdit2Exit();
    void DBEdit3Enter();
    void DBEdit3Exit();
    void DBEdit7Exit();
    void AtivaEntidade(double codigo_entidade);

    // Origin, slaughter responsible and the producer's signature card.
    void b_destino_abateClick();
    void DBEdt_ProcedenciaExit();
    void BTN_ResponsavelAbateClick();
    void DBEDT_ResponsavelAbateExit();
    void AtualizaCartaoAssinatura();
    void VisualizaCartaoAssinatura();
    void atualizaAliquotaFunrural();
    // Live-weight figures of the order; the exits of its typed figures run it.
    void CalculaNegociacaoPesoVivo();

    // Services of the lots, settlement and advances code that this subsystem calls.
    QString situacao_ordem_compra(double id_ordem_compra);
    void Ativa_Adiantamento();
    void atualizaPrecosContratos();
    void AtualizaResponsavelAbate(const QString& tipo);
    // The display text of Q_ContratoVenda's VALOR: the value with its own row's currency mask.
    void ContratoVendaValorGetText(erp::db::Field& Sender, QString& Text, bool DisplayText);

    // State operations: each toggles between the action and its undo by the order's state; true when a
    // procedure ran, false when the user said no; a refusal shows its message and raises the silent abort.
    bool Fechar(erp::db::Query& MTable);
    bool Cancelar(erp::db::Query& MTable);
    bool Calcular(erp::db::Query& MTable);
    bool Aprovar(erp::db::Query& MTable);
    // Re-reads the stored state into the list row, applies it and leaves the list on the order, in edit.
    void atualizarSituacao();
    bool v_atualizando_situacao = false;
    // True when negotiated values may change; a refusal raises the silent abort.
    bool AutorizaAlteracaoNegociacao();

    // The detail's state buttons (close, cancel, approve), the monitoring-number rules and the hidden
    // "Visualizar Tudo", which switches the simulated-weighings button of the lots page after a login.
    void SpeedButton25Click();
    void SpeedButton28Click();
    void SpeedButton38Click();
    void Visualizar1Click();
    bool ValidaNumeroMonitoramento();
    void ConfiguraMonitoramento();
    // True when the list company's settlement groups the animals by age.
    bool AgruparPorIdade();

    // Writes the item totals into the order row and refreshes the instalments.
    void CalculaTotais();

    // ---- items, discount tables, negotiated prices, quotas and commission ----
    // The commission setup of an assessor.
    struct TComissaoEspecie {
        int utiliza = 0;
        int permite_alterar_aliquota = 0;
        int idEspecieComissao = 0;
    };
    void Q_Item_Ordem_Compra_GadoBeforePost(erp::db::DataSet& DataSet);
    void Q_Item_Ordem_Compra_GadoBeforeDelete(erp::db::DataSet& DataSet);
    void SpeedButton13Click();
    // Items may still be included in an approved or received order.
    bool habilitaBotaoInclui();
    // False, after a warning, when the company validates negotiated species and a lot is closed.
    bool validarLoteEncerradoComNegociacaoOC();
    void IncluiTabelaDescontoEspecie(double ordem, double especie, double empresa);
    void ExcluiTabelaDescontoEspecie(double item, double ordem, double especie, double empresa);
    // The discount tables' forms ("Incluir", "Alterar" and the grid's double click), then the rows again.
    void btnIncluirTabelaDescontoClick();
    void btnAlterarTabelaDescontoClick();
    // The lot prices of the current lot against the daily quota and the releases; marks every item.
    void ValidaValorCota();
    void AtualizaSituacaoItens(const QString& situacao);
    // The items' reference prices of the order's state, after the property changed.
    void AtualizaPautaItens();
    TComissaoEspecie ComissaoEspecie(const QString& codigoAssessor);
    double aliquotaComissaoEspecie(int idTipoComissao, int idEspecieGado);
    void AtualizaAliquotaComissaoItens();
    void DigitaValorComissao();
    void HabilitaValorComissao(bool habilita);
    // The assessor's typed-commission flag (after the assessor edit).
    void atualizaDigitaComissao(double idEntidade);
    // Negotiation terms
    void b_moedaClick();
    void DBEdit4Exit();
    void b_transportadoraClick();
    void DBEdit6Exit();
    void AdrockDBRadioGroup1Click();
    void cxDBRadioGroup1Click();
    void cxDBRadioGroupNegociacaoClick();
    void DBEdit5Enter();
    void DBEdit5Exit();
    void cxButtonAlteraPrecoNegociadoClick();
    void HabilitaNegociacaoMercadoFuturo(bool AHabilitar);
    void HabilitaDespesaAcessoria(double ordem);
    void liberaDadosNegociacao(bool libera);
    void HabilitaCabecalhoAprovacao(bool habilita);
    // The day's slaughter schedule, the receiving link and the modification of a closed or approved order
    // (U_OrdemCompraDetalheRecebimento.cpp).
    void SpeedButton39Click();
    // "Imprime Romaneio": the focused lot's romaneio (the lots side prints it).
    void SpeedButton3Click();
    // False when the lots are released for invoicing (the link is locked).
    bool AtualizaVinculoRecebimento(bool warn);
    void b_vincularOrdemRecebimentoClick();
    void VinculaOrdemRecebimento(double ordem_compra, const QVariant& ordem_recebimento);
    void bPesquisaOrdemRecebimentoClick();
    void DBEditOrdemRecebimentoExit();
    void btnModificarClick();
    void btnPecuaristaRecebClick();
    void edtPecuaristaRecebExit();
    void btnPropriedadeRecebClick();
    void edtPropriedadeRecebExit();
    void ligaRecebimento();
    // ---- payment forms of the order ----
    erp::db::Query Q_Porcentagem;
    erp::db::Query Q_Totais;
    erp::db::Query Q_DiaUtil;
    erp::db::Query Q_CaixaDisponivel;
    erp::db::Query Q_Consulta_Acerto;
    void Q_Forma_PagamentoBeforeOpen(erp::db::DataSet& DataSet);
    void Q_Forma_PagamentoAfterOpen(erp::db::DataSet& DataSet);
    void Q_Forma_PagamentoBeforeInsert(erp::db::DataSet& DataSet);
    void Q_Forma_PagamentoAfterInsert(erp::db::DataSet& DataSet);
    void Q_Forma_PagamentoBeforePost(erp::db::DataSet& DataSet);
    void Q_Forma_PagamentoAfterPost(erp::db::DataSet& DataSet);
    // The grid's searches (F3 in the "Código" and "Espécie" columns) and typed values.
    void view_FormaPagamentoCodigoPropertiesButtonClick();
    void view_FormaPagamentoCodigoPropertiesEditValueChanged();
    void view_FormaPagamentoEspeciePropertiesButtonClick();
    void view_FormaPagamentoEspeciePropertiesEditValueChanged();
    // The grid's focused column moved from `anterior` to `nova` (field names).
    void view_FormaPagamentoFocusedItemChanged(const QString& anterior, const QString& nova);
    // Instalment value, cash and status of the current row while it is edited.
    void AtualizaParcelaFormaPagamento();
    // Writes value and cash of every row of the order, all or none.
    void GravaParcelasFormaPagamento();
    // Locks or frees the order's items and payment forms by the daily purchase allowance control.
    void HabilitaEdicaoAlcadaCompra();
    void SpeedButton15Click();
    void SpeedButton16Click();
    // "Percentual" of the current row when the grid's focused column last changed.
    double PercentualAnteriorFormaPagamento = 0.0;
    // Socio-environmental monitoring requests of the order's property and of its receiving property.
    QPushButton* btnSolicitacaoReceb = nullptr;
    QToolButton* bNovaSolicitacao = nullptr;
    QToolButton* btnAtualizaSolicitacao = nullptr;
    erp::ui::DbGrid* grdMonitoramento = nullptr;
    erp::db::Query Q_OrdemCompraMonitoramento;
    erp::db::DataSource DS_OrdemCompraMonitoramento;
    erp::db::UpdateSQL Upd_OrdemCompraMonitoramento;
    erp::db::Query Q_Monitoramento;
    erp::db::DataSource DS_Monitoramento;
    // The three request buttons; `Sender` tells which.
    void btnIntegracaoNicePlanetClick(QObject* Sender);
    void btnAtualizaSolicitacaoClick();
    void AtualizaBotoesMonitoramento();
    // Key 25 := the order's properties; reopens the requests.
    void AbreSolicitacoesMonitoramento();
    void Q_OrdemCompraMonitoramentoAfterInsert(erp::db::DataSet& DataSet);
    void Q_OrdemCompraMonitoramentoAfterPost(erp::db::DataSet& DataSet);
    void Q_OrdemCompraMonitoramentoAfterScroll(erp::db::DataSet& DataSet);

    // The advances, payee-account, receiving and ICMS-guide pages; none when their side is not plugged in.
    erp::purchase_orders::PaginasLotesAcerto* paginasLotesAcerto() const { return m_paginasLotes.get(); }

    // The decisions last applied (for the pictures the list's images give the state buttons).
    const erp::purchase_orders::DecisaoControles& ultimaDecisao() const { return m_decisao; }

protected:
    void FormShow() override;
    void FormClose(erp::ui::TCloseAction& Action) override;

private:
    // Reads the parameters, configuration and rights the opening decides on.
    erp::purchase_orders::EntradaAbertura entradaAbertura();
    erp::purchase_orders::EntradaBotoes entradaBotoes(erp::db::Query& MTable);
    void aplica(const erp::purchase_orders::DecisaoControles& d);
    void reabre(erp::db::Query& q, const QString& parametro, const QVariant& valor);
    double ordem() const;
    double empresa() const;
    void propoeComprador();
    // Offers to correct the lot prices whose net weight differs from their weighing.
    void corrigePesosDivergentes();
    void ligaCabecalho();
    void ligaOrigem();
    // The producer entity's Funrural row, none without one.
    std::optional<erp::purchase_orders::FunruralPecuarista> leFunrural(double idEntidade);
    // Funrural labels and the producer's check as the form is shown.
    void mostraFunrural();
    void confereProdutorAoMostrar();
    double tipoEntidade(const char* coluna) const;
    // Puts the row into edit unless it is being edited.
    void editaLinha();
    // Switches the lot-price package's row generation on the database session.
    void geraRegistrosLotePreco(bool gera);
    // The opening's locks of an order whose slaughter schedule or settlement is closed.
    void bloqueiaPorEscalaEAcerto();
    void aplicaFilhos();
    void concluiFilhos(bool gravou);
    ContextoItensOrdemCompra contextoItens();
    void gravaAntesDosItens();
    void abreItens(bool novo);
    // Prices: the handlers' wiring, and what the showing opens and decides.
    void ligaPrecos();
    void ligaNegociacao();
    void mostraPrecos();
    // The order's price table and its validity, as the order now names it.
    void mostraTabelaPreco();
    std::optional<double> valorNegociadoEspecie(double especie);

    // State operations' own.
    void ligaEstados();
    // The state buttons' glyphs tell an action from its undo.
    void mostraGlifosEstado();
    void marcaAtualizando(bool atualizando);
    void recarregaLista(double numero);

    // Payment forms: wiring, and the chosen payment form's columns and due date.
    void ligaPagamento();
    void aplicaFormaPagamento(erp::db::Query& forma);
    void aplicaEspecie(const QString& codigo);
    bool alcadaAtiva();
    bool m_preenchendoPagamento = false;
    // The monitoring controls and datasets, built with the form.
    void montaMonitoramento();
    void consultaMonitoramento(double propriedade, tNicePlanetAPI& api);
    void novaSolicitacaoMonitoramento(tNicePlanetAPI& api);
    QString carDaPropriedade(double propriedade);

    TF_OrdemCompra& m_lista;
    EstadoDetalheOrdemCompra& m_estado;
    // The page "Preço Contratual", built on first use.
    std::unique_ptr<erp::purchase_orders::PaginaPrecoContratual> m_precoContratual;
    erp::purchase_orders::PaginaPrecoContratual* precoContratual();
    // The record differs from the stored one only by the contract prices the showing worked out, and no
    // payment form, item or lot waits to be saved.
    bool soPrecosContratoAlterados();
    erp::purchase_orders::DecisaoControles m_decisao;
    bool m_filhosAplicados = false;
    // FormShow sets the pages itself; their change handlers wait until it is over.
    bool m_abrindo = false;
    // The order the form was shown for; a given-up new one leaves the list on another.
    double m_ordemMostrada = 0;
    // The lot price whose releases the quota rules read last; none before the first check.
    QVariant m_idLoteAbatePrecoCota;
    std::unique_ptr<erp::purchase_orders::PaginasLotesAcerto> m_paginasLotes;
};

constinit inline QPointer<TF_OrdemCompraDetalhe> F_OrdemCompraDetalhe;
