#pragma once
// The record editor of one cattle purchase order over the order list's MainTable. It composes the pages
// of its own subsystem (payment forms, monitoring, receivings in detail/<page>/, each seeing the detail
// through DetalheOrdemCompra) and the lots-and-settlement side's pages, made through
// seams/PaginasLotesAcerto.h.
#include <QPointer>

#include "purchase_orders/detail/C_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/DetalheOrdemCompra.h"
#include "purchase_orders/detail/OrdemCompraDetalheRegras.h"

struct ContextoItensOrdemCompra;
namespace erp::purchase_orders {
class PaginaPrecoContratual;
}
namespace erp::purchase_orders {
class PaginasLotesAcerto;
class PaginaFormaPagamento;
class PaginaMonitoramento;
class PaginaRecebimento;
class PaginaPrecos;
class PaginaNegociacao;
} // namespace erp::purchase_orders

class TF_OrdemCompra;
struct EstadoDetalheOrdemCompra;

class TF_OrdemCompraDetalhe : public TCF_OrdemCompraDetalhe,
                              private erp::purchase_orders::DetalheOrdemCompra {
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
    QString GuardaEntradaUF;
    QString GuardaSaidaUF;
    QString LogTorqa;
    double quantidade_inicial = 0;
    double v_aliquota_funrural = 0;

    // Handlers
    void B_NovoClick() override;
    void B_GravaClick() override;
    // Saves the order with its payment forms, items and lots in one transaction.
    void gravaTudo() override;
    void B_SairClick() override;
    void AtivaBotoes(erp::db::Query& MTable);
    void AtivaQuery();
    void PageControl2Change();
    void pageControlItensChange();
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
    void AtivaEntidade(double codigo_entidade) override;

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
    void AtualizaResponsavelAbate(const QString& tipo) override;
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
    // The locks of the header and negotiation data (U_OrdemCompraDetalheTravas.cpp).
    void liberaDadosNegociacao(bool libera);
    void HabilitaCabecalhoAprovacao(bool habilita);
    // The day's slaughter schedule and the modification of a closed or approved order
    // (U_OrdemCompraDetalheEscala.cpp).
    void SpeedButton39Click();
    // "Imprime Romaneio": the focused lot's romaneio (the lots side prints it).
    void SpeedButton3Click();
    void btnModificarClick();
    void ligaEscalaEModificacao();
    // ---- pages ----
    // "Forma de Pagamento": the order's payment forms (`Q_Forma_Pagamento`) and their instalments.
    erp::purchase_orders::PaginaFormaPagamento& pagamento() { return *m_pagamento; }
    // "Monitoramento": the socio-environmental monitoring requests of the order's properties.
    erp::purchase_orders::PaginaMonitoramento& monitoramento() { return *m_monitoramento; }
    // "Recebimento" and "Propriedade Recebimento": the receiving order linked and where the cattle come from.
    erp::purchase_orders::PaginaRecebimento& recebimento() { return *m_recebimento; }
    // Prices: the negotiated prices per species (`QNegociacaoEspecie`) and the discount tables.
    erp::purchase_orders::PaginaPrecos& precos() { return *m_precos; }
    // "Negociação": the negotiation terms of the order.
    erp::purchase_orders::PaginaNegociacao& negociacao() { return *m_negociacao; }
    // The order's totals from its items.
    erp::db::Query Q_Totais;

    // The advances, payee-account, receiving and ICMS-guide pages; none when their side is not plugged in.
    erp::purchase_orders::PaginasLotesAcerto* paginasLotesAcerto() const override {
        return m_paginasLotes.get();
    }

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
    // What the pages use of the detail.
    TCF_OrdemCompraDetalhe& tela() override { return *this; }
    TF_OrdemCompra& listaOrdens() override { return m_lista; }
    void reabre(erp::db::Query& q, const QString& parametro, const QVariant& valor) override;
    double ordem() const override;
    double empresa() const override;
    bool atualizandoSituacao() const override;
    void gravaEAltera() override;
    void editaLinha() override;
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
    void mostraPrecos();

    // State operations' own.
    void ligaEstados();
    // The state buttons' glyphs tell an action from its undo.
    void mostraGlifosEstado();
    void marcaAtualizando(bool atualizando);
    void recarregaLista(double numero);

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
    std::unique_ptr<erp::purchase_orders::PaginaFormaPagamento> m_pagamento;
    std::unique_ptr<erp::purchase_orders::PaginaMonitoramento> m_monitoramento;
    std::unique_ptr<erp::purchase_orders::PaginaRecebimento> m_recebimento;
    std::unique_ptr<erp::purchase_orders::PaginaPrecos> m_precos;
    std::unique_ptr<erp::purchase_orders::PaginaNegociacao> m_negociacao;
};

constinit inline QPointer<TF_OrdemCompraDetalhe> F_OrdemCompraDetalhe;
