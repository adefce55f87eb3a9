// The order detail's opening, state buttons, creation, save and exit.
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

#include "forms/EditorSupport.h"
#include "frame/U_Funcoes.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "platform/ui/controls/DbText.h"
#include "platform/ui/controls/FieldBinding.h"
#include "platform/ui/controls/FieldDataLink.h"
#include "purchase_orders/detail/OrdemCompraDetalheSql.h"
#include "purchase_orders/detail/items/PaginaNegociacao.h"
#include "purchase_orders/detail/monitoring/PaginaMonitoramento.h"
#include "purchase_orders/detail/payment/OrdemCompraPagamentoSql.h"
#include "purchase_orders/detail/payment/PaginaFormaPagamento.h"
#include "purchase_orders/detail/prices/PaginaPrecos.h"
#include "purchase_orders/detail/receivings/PaginaRecebimento.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "purchase_orders/seams/PaginasLotesAcerto.h"
#include "purchase_orders/seams/ServicosOrdemCompra.h"

using namespace erp::purchase_orders;
using erp::db::DataSetState;
using erp::forms::editando;
using erp::ui::connectHandler;
namespace sqld = erp::purchase_orders::sql::detalhe;

namespace {
// Names the order number both for reading it and for locating the row after the list is reloaded
// in FormClose, so both steps use the same field.
const QString kNumeroOrdem = QStringLiteral("Número Ordem Compra");

// A page of a tab control is shown or hidden as a tab; any other control as itself.
void mostra(QWidget* w, bool visivel) {
    // QTabWidget keeps its pages in an internal stacked widget, so a page's tab control is its
    // grandparent, not its parent.
    QWidget* pilha = w->parentWidget();
    if (auto* abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr) {
        const int i = abas->indexOf(w);
        // indexOf gives -1 for a widget that sits below a tab control without being one of its
        // pages; that one falls through to plain visibility. For a real page the tab itself has to
        // be hidden, since setVisible would leave its tab on the bar.
        if (i >= 0) {
            abas->setTabVisible(i, visivel);
            return;
        }
    }
    w->setVisible(visivel);
}

} // namespace

// Builds the form's parts in the order they depend on each other. The payment page must exist
// before a save, because aplicaFilhos reaches into its query without a null test. The handlers on
// the page controls wait for mostrando to be set and m_abrindo to be cleared, so nothing here
// reacts while the form is still being put together.
TF_OrdemCompraDetalhe::TF_OrdemCompraDetalhe(TF_OrdemCompra& lista, EstadoDetalheOrdemCompra& estado,
                                             QWidget* parent)
    : TCF_OrdemCompraDetalhe(&lista.DS_MainTable, parent), m_lista(lista), m_estado(estado) {
    // The state object lives outside the form and is handed in by Abre, so each new form points it
    // at its own controls.
    m_estado.DBEdit2 = DBEdit2;
    m_estado.DBEdit3 = DBEdit3;
    m_estado.DBEdt_Procedencia = DBEdt_Procedencia;
    m_estado.AdrockDBDateTimeEdit2 = AdrockDBDateTimeEdit2;
    m_pagamento = std::make_unique<PaginaFormaPagamento>(static_cast<DetalheOrdemCompra&>(*this));
    m_precos = std::make_unique<PaginaPrecos>(static_cast<DetalheOrdemCompra&>(*this));
    Q_Totais.DatabaseName = QStringLiteral("Data_Base");
    Q_Totais.SetSQL(erp::purchase_orders::sql::pagamento::Totais);
    // The order's payment forms, items and lots are written in the order's own transaction.
    OnCommit = [this](int tipo) {
        // Just type 0 writes the children; other values pass by and leave m_filhosAplicados unset,
        // which concluiFilhos and FormClose later read.
        if (tipo == 0) aplicaFilhos();
    };
    ligaCabecalho();
    ligaOrigem();
    ligaPrecos();
    ligaEscalaEModificacao();
    m_recebimento = std::make_unique<PaginaRecebimento>(static_cast<DetalheOrdemCompra&>(*this));
    // Made by a factory, and the pointer is tested wherever it is used below, so the form also
    // works without these pages.
    m_paginasLotes = erp::purchase_orders::criaPaginasLotesAcerto(*this);
    // Page changes while the form is shown; FormShow sets the pages itself.
    connectHandler(PageControl2, &QTabWidget::currentChanged, this, [this] {
        if (m_estado.mostrando && !m_abrindo) PageControl2Change();
    });
    connectHandler(pageControlItens, &QTabWidget::currentChanged, this, [this] {
        if (m_estado.mostrando && !m_abrindo) pageControlItensChange();
    });
    connectHandler(pgContratos, &QTabWidget::currentChanged, this, [this] {
        if (!m_estado.mostrando || m_abrindo) return;
        if (pgContratos->currentWidget() == TabSheet1)
            atualizaPrecosContratos();
        else if (pgContratos->currentWidget() == TabSheet4)
            if (auto* p = precoContratual()) p->mostraPaginaAcerto();
    });
    connectHandler(btnLiberarAcerto, &QPushButton::clicked, this, [this] {
        if (auto* p = precoContratual()) p->btnLiberarAcertoClick();
    });
    connectHandler(btnAcerto, &QPushButton::clicked, this, [this] {
        // The settlement reads the stored lots.
        if (m_paginasLotes) m_paginasLotes->gravaLotes();
        erp::purchase_orders::AbreAcerto(this, ordem());
    });
    Q_Item_Ordem_Compra_Gado.OnNewRecord = [this](erp::db::DataSet& d) {
        Q_Item_Ordem_Compra_GadoNewRecord(d);
    };
    connectHandler(SpeedButton6, &QToolButton::clicked, this, &TF_OrdemCompraDetalhe::SpeedButton6Click);
    connectHandler(SpeedButton11, &QToolButton::clicked, this, &TF_OrdemCompraDetalhe::SpeedButton11Click);
    connectHandler(Adiciona1, &QAction::triggered, this, &TF_OrdemCompraDetalhe::SpeedButton6Click);
    connectHandler(Modifica1, &QAction::triggered, this, &TF_OrdemCompraDetalhe::SpeedButton11Click);
    ligaEstados();
    m_monitoramento = std::make_unique<PaginaMonitoramento>(static_cast<DetalheOrdemCompra&>(*this));
}

TF_OrdemCompraDetalhe::~TF_OrdemCompraDetalhe() {
    // Cleared first, so the page handlers that test it do nothing during the teardown.
    m_estado.mostrando = false;
    // The controls outlive this part of the form by a little: a signal they send while the bases tear them
    // down (a grid's selection emptied) must not reach handlers of a form that is gone.
    for (QObject* filho : findChildren<QObject*>())
        QObject::disconnect(filho, nullptr, this, nullptr);
    // Released here in the destructor body, while the form's other members and its controls still
    // exist; left to member destruction, the moment would depend on declaration order.
    m_paginasLotes.reset();
}

// ---- opening from the list ------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::Abre(TF_OrdemCompra& lista, QObject* Sender) {
    // A configuration the opening decides on must be there before anything is shown or changed.
    const QVariant gera = LeConfiguracao(QStringLiteral("GERA_FATURAMENTO_ORDEM_COMPRA"));
    // Just the billing setting is filled in, because just the refusal is wanted at this point.
    // FormShow calls abertura again with the full input for the controls.
    EntradaAbertura previa;
    previa.geraFaturamento = gera;
    const QString recusa = abertura(previa).recusa;
    if (!recusa.isEmpty()) {
        erp::ui::dialogs().MessageDlg(recusa, erp::ui::MsgDlgType::Error, erp::ui::MsgDlgButtons::Ok);
        return;
    }
    // The form belongs to this scope and is destroyed when the function returns, so NovoRegistro
    // and AlteraRegistro have to see it through to its closing before they come back.
    const std::unique_ptr<TF_OrdemCompraDetalhe> detalhe(
        new TF_OrdemCompraDetalhe(lista, *lista.F_OrdemCompraDetalhe, &lista));
    F_OrdemCompraDetalhe = detalhe.get();
    detalhe->AfterConstruction();
    // Only the list's new button starts an insert; any other sender opens the current row for
    // change.
    if (Sender == lista.B_Novo)
        detalhe->NovoRegistro(lista.MainTable);
    else
        detalhe->AlteraRegistro(lista.MainTable);
}

// Gives 0 when there is no table, so callers can bind the result without a null test.
double TF_OrdemCompraDetalhe::ordem() const {
    return MainTable ? MainTable->FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat() : 0;
}

double TF_OrdemCompraDetalhe::empresa() const {
    return MainTable ? MainTable->FieldByName(QStringLiteral("Empresa"))->AsFloat() : 0;
}

// Two flags can announce a state change: the form's own and the one shared with the list, which
// FormShow raises while it reads a stale row again.
bool TF_OrdemCompraDetalhe::atualizandoSituacao() const {
    return v_atualizando_situacao || m_estado.v_atualizando_situacao;
}

// Lets the user go on working in the same order after a save. If the save throws, Altera is not
// reached.
void TF_OrdemCompraDetalhe::gravaEAltera() {
    gravaTudo();
    Altera();
}

// Closes first so that Open runs with the new value. It sets a single parameter; a query with two,
// such as Q_Tipo_Entidade, is opened step by step instead.
void TF_OrdemCompraDetalhe::reabre(erp::db::Query& q, const QString& parametro, const QVariant& valor) {
    q.Close();
    q.ParamByName(parametro).SetValue(valor);
    q.Open();
}

void TF_OrdemCompraDetalhe::propoeComprador() {
    // Goes from the connected user name to the employee code, and from the code to the name. A
    // user who is no employee leaves both fields null instead of looking up a name for a null
    // code.
    const QVariant codigo =
        BuscaValorCampo(QStringLiteral("TORQA_RH.FUNCIONARIO"), QStringLiteral("CODIGO_FUNCIONARIO"),
                        QStringLiteral("USERNAME"), {}, RetornaUsuarioBanco());
    MainTable->FieldByName(QStringLiteral("Código Funcionário"))->SetValue(codigo);
    MainTable->FieldByName(QStringLiteral("Comprador Ordem Compra"))
        ->SetValue(codigo.isNull()
                       ? QVariant()
                       : BuscaValorCampo(QStringLiteral("TORQA_RH.FUNCIONARIO"), QStringLiteral("NOME"),
                                         QStringLiteral("CODIGO_FUNCIONARIO"), {}, codigo));
}

// Gathers settings, order fields and parameters into one plain value for abertura. Q_Parametros,
// Q_Parametro_Compra and Q_Funcionario must already be open for this company and user; FormShow
// reopens the three before it calls this.
EntradaAbertura TF_OrdemCompraDetalhe::entradaAbertura() {
    EntradaAbertura e;
    e.geraFaturamento = LeConfiguracao(QStringLiteral("GERA_FATURAMENTO_ORDEM_COMPRA"));
    e.utilizaOrdemRecebimento = LeConfiguracao(QStringLiteral("UTILIZA_ORDEM_RECEBIMENTO"));
    // The names hold accented letters, as in "Situação", so they must be decoded as UTF-8 to match
    // the field.
    auto campo = [this](const char* nome) { return MainTable->FieldByName(QString::fromUtf8(nome)); };
    e.utilizaValidadeOc = int(campo("utiliza_validade_oc")->AsInteger());
    e.pesoMorto = campo("Peso Morto")->AsFloat();
    e.situacao = campo("Situação")->AsString();
    const erp::db::Query& pc = m_lista.Q_Parametro_Compra;
    e.visualizaNegociacaoPesoVivo = inteiroDe(pc, "VISUALIZA_NEGOCIACAO_PESO_VIVO");
    e.negociacaoPesoVivoLote = inteiroDe(pc, "NEGOCIACAO_PESO_VIVO_LOTE");
    e.visualizaCompraTransferencia = inteiroDe(pc, "VISUALIZA_COMPRA_TRANSFERENCIA");
    e.programaBonus = inteiroDe(pc, "PROGRAMA_BONUS");
    e.informarCompradorOc = inteiroDe(pc, "INFORMAR_COMPRADOR_OC");
    e.controleDesconto = inteiroDe(pc, "CONTROLE_DESCONTO");
    e.contaBancariaFavorecido = inteiroDe(pc, "CONTA_BANCARIA_FAVORECIDO");
    e.aceiteNegociacaoFutura = inteiroDe(pc, "ACEITE_NEGOCIACAO_FUTURA");
    e.informarGuiaRecolhimento = inteiroDe(pc, "INFORMAR_GUIA_RECOLHIMENTO");
    e.informarPrecoTabelaOc = inteiroDe(pc, "INFORMAR_PRECO_TABELA_OC");
    e.utilizaContratoMp = inteiroDe(pc, "UTILIZA_CONTRATO_MP");
    e.utilizaAliquotaDesconto = inteiroDe(Q_Parametros, "UTILIZA_ALIQUOTA_DESCONTO");
    e.imprimeDespesasAcessorias = inteiroDe(Q_Parametros, "IMPRIME_DESPESAS_ACESSORIAS_OC");
    // For a user without an employee row permissaoLotes keeps the default of EntradaAbertura.
    if (Q_Funcionario.Active() && !Q_Funcionario.IsEmpty())
        e.permissaoLotes =
            int(Q_Funcionario.FieldByName(QStringLiteral("PERMISSAO_ORDEM_COMPRA_GADO"))->AsInteger());
    return e;
}

void TF_OrdemCompraDetalhe::FormShow() {
    // The form is showing from here on, for the list's save checks too, even when a step below fails.
    m_estado.mostrando = true;
    // While this is set, the page-change handlers stay quiet although the code below switches
    // pages.
    m_abrindo = true;
    // Clears the flag even when a step throws; otherwise page changes would be ignored for as long
    // as the form lives.
    struct FimAbertura {
        bool& f;
        ~FimAbertura() { f = false; }
    } fimAbertura{m_abrindo};
    m_estado.v_modifica = false;
    // An order another user changed shows its state as the database has it: the row is read again rather
    // than written over a stale copy.
    if (MainTable->State() == DataSetState::Edit) {
        // Taken before Cancel and Refresh, because the row has to be found again by number
        // afterwards.
        const double numero = ordem();
        if (situacao_ordem_compra(numero) != MainTable->FieldByName(QStringLiteral("Situação"))->AsString()) {
            // Tells code that asks atualizandoSituacao that the row changes because it is being
            // read again; the guard lowers it on leaving the block, also after an exception.
            m_estado.v_atualizando_situacao = true;
            struct Fim {
                bool& f;
                ~Fim() { f = false; }
            } fim{m_estado.v_atualizando_situacao};
            MainTable->Cancel();
            MainTable->Refresh();
            MainTable->Locate(QStringLiteral("Número Ordem Compra"), numero);
            Altera();
        }
    }
    // A new order proposes the connected user as its buyer.
    if (MainTable->State() == DataSetState::Insert &&
        MainTable->FieldByName(QStringLiteral("Código Funcionário"))->IsNull())
        propoeComprador();
    quantidade_inicial = 0;
    v_aliquota_funrural = 0;
    vLiberandoFaturamento = false;
    // The starting point for FormClose. If the order opens with 3 here and closes with 4, an
    // approval of the modification is generated; if it is still 3, none is.
    m_estado.v_id_modifica_oc = MainTable->FieldByName(QStringLiteral("id_modifica_oc"))->AsFloat();
    // FormClose compares this with the current order, so that values of a different row are not
    // taken for changes to this one.
    m_ordemMostrada = ordem();

    // The company parameters come before the decisions below, since entradaAbertura, entradaBotoes
    // and the shortcut all read them.
    reabre(Q_Parametros, QStringLiteral("CODIGO_EMPRESA"), empresa());
    vAssessorAnterior = int(MainTable->FieldByName(QStringLiteral("Código Assessor"))->AsInteger());
    // This query belongs to the list; opening the detail repositions it on the order's company.
    reabre(m_lista.Q_Parametro_Compra, QStringLiteral("CODIGO_EMPRESA"), empresa());
    habilitaBotaoInclui();
    reabre(Q_Funcionario, QStringLiteral("USERNAME"), RetornaUsuarioBanco());
    Q_Tipo_Entidade.Close();
    Q_Tipo_Entidade.ParamByName(QStringLiteral("CODIGO_TIPO_ASSESSOR")).SetAsInteger(6);
    Q_Tipo_Entidade.ParamByName(QStringLiteral("CODIGO_TIPO_POPRIETARIO")).SetAsInteger(5);
    Q_Tipo_Entidade.Open();
    m_pagamento->abre();
    AtivaQuery();
    // The company names the key of "Visualizar Tudo"; an empty or unknown name leaves it without one.
    {
        const QKeySequence tecla = QKeySequence::fromString(
            Q_Parametros.IsEmpty()
                ? QString()
                : Q_Parametros.FieldByName(QStringLiteral("FUNCAO"))->AsString().trimmed());
        // isEmpty is tested first because tecla[0] needs at least one key. Text that Qt cannot
        // read as a key comes back as Key_unknown and is dropped too.
        Visualizar1->setShortcut(tecla.isEmpty() || tecla[0].key() == Qt::Key_unknown ? QKeySequence()
                                                                                      : tecla);
    }
    // The contract side formats the sales contracts' values as they open.
    precoContratual();
    reabre(Q_ContratoVenda, QStringLiteral("id_ordem_compra_gado"), ordem());

    DBCheckBox4->setVisible(false);
    const DecisaoAbertura decisao = abertura(entradaAbertura());
    // Must be set before AtivaBotoes, because entradaBotoes copies it into its input.
    gera_faturamento_ordem_compra = decisao.geraFaturamento;
    // Applied before the state buttons, so where both decisions name the same control the state of
    // the order wins.
    aplica(decisao.controles);

    AtivaBotoes(*MainTable);
    reabre(Q_LoteAbate, QStringLiteral("ID_ORDEM_COMPRA"), ordem());
    if (m_paginasLotes) m_paginasLotes->abreLotes();
    DBTextSituacao->setText(decisao.descricaoSituacao.isEmpty()
                                ? MainTable->FieldByName(QStringLiteral("Descrição Situação"))->AsString()
                                : decisao.descricaoSituacao);
    // The lot-price package generates its rows while the detail is open.
    geraRegistrosLotePreco(true);
    // With billing on, the buttons are worked out a second time. With it off, an order being
    // changed goes through the schedule and settlement locks instead, and a newly inserted one
    // through neither.
    if (gera_faturamento_ordem_compra != 0)
        AtivaBotoes(*MainTable);
    else if (MainTable->State() == DataSetState::Edit)
        bloqueiaPorEscalaEAcerto();

    // The approval lock of the opening.
    {
        // Calling this also reopens the lots, so the settlement test below looks at the first lot
        // of the order. The lock is applied after the ordinary buttons and therefore has the last
        // word over them.
        EntradaBotoes e = entradaBotoes(*MainTable);
        e.situacao = m_lista.MainTable.FieldByName(QStringLiteral("Situação"))->AsString();
        const bool loteComAcerto = !Q_LoteAbate.IsEmpty() &&
                                   Q_LoteAbate.FieldByName(QStringLiteral("EXISTE_ACERTO"))->AsInteger() >= 1;
        aplica(bloqueioAoMostrar(e, loteComAcerto));
    }
    DBCheckRastreado->SetReadOnly(true);
    // The slaughter type can be changed just as long as no slaughter exists.
    pnlTipoAbate->setEnabled(!m_lista.VerificaExisteAbate());
    m_recebimento->AtualizaVinculoRecebimento(false);
    PageControl2->setCurrentWidget(TabSheet2);
    PageControl1->setCurrentWidget(TabGeral);
    // Page 0 may have been hidden by the decisions above, so the loop then picks the first tab
    // still visible: with 0 and 1 hidden, it stops at 2.
    pageControlItens->setCurrentIndex(0);
    for (int i = 0; i < pageControlItens->count(); ++i)
        if (pageControlItens->isTabVisible(i)) {
            pageControlItens->setCurrentIndex(i);
            break;
        }
    mostraFunrural();
    confereProdutorAoMostrar();
    AtualizaCartaoAssinatura();
    atualizaPrecosContratos();
    if (auto* p = precoContratual()) p->mostraLiberacao();
    // Called by hand, because the handler that would do it on a page change is silent while
    // m_abrindo is set.
    pageControlItensChange();
    mostraPrecos();
    if (m_paginasLotes) m_paginasLotes->abre();
    // Lowered before the inherited FormShow, so page changes made there are handled normally.
    m_abrindo = false;
    TF_DetailGrid5::FormShow();
}

void TF_OrdemCompraDetalhe::AtivaQuery() {
    reabre(Q_Item_Ordem_Compra_Gado, QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem());
    double cabecas = 0, total = 0;
    for (Q_Item_Ordem_Compra_Gado.First(); !Q_Item_Ordem_Compra_Gado.Eof(); Q_Item_Ordem_Compra_Gado.Next()) {
        const double q = Q_Item_Ordem_Compra_Gado.FieldByName(QStringLiteral("Quantidade"))->AsFloat();
        cabecas += q;
        // An item's value is heads times average weight times price per arroba: 10 heads at 18 and
        // a price of 300 add 54000. The labels are recalculated here on each call, so an item
        // changed without calling this leaves them as they were.
        total += q * Q_Item_Ordem_Compra_Gado.FieldByName(QStringLiteral("Média de Peso"))->AsFloat() *
                 Q_Item_Ordem_Compra_Gado.FieldByName(QStringLiteral("Valor Arroba"))->AsFloat();
    }
    // The loop leaves the cursor behind the last item; the grid should start on the first.
    Q_Item_Ordem_Compra_Gado.First();
    LabelCabecas->setText(QStringLiteral("Cabeças: %1").arg(cabecas));
    LabelTotalCompra->setText(erp::core::FormatFloat(QStringLiteral("##,###,##0.00"), total));
}

void TF_OrdemCompraDetalhe::PageControl2Change() {
    QWidget* pagina = PageControl2->currentWidget();
    if (pagina == TabSheet2) {
        AtivaQuery();
    } else if (pagina == TabSheet5) {
        Ativa_Adiantamento();
    } else if (pagina == TabSheet12) {
        // The lots work on the saved order: an order without a settlement is saved before they open. A user
        // who may not alter the order has nothing to save and would only be refused.
        auto acerto = consulta(sqld::AcertoAtivo);
        acerto->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(ordem());
        acerto->Open();
        // Three things must hold: no uncancelled settlement, a row in edit, and the right to
        // alter. A newly inserted order is not saved by this step.
        if (acerto->IsEmpty() && MainTable->State() == DataSetState::Edit && !NO_Update) {
            gravaTudo();
            Altera();
        }
        // Read after the possible save, so the lots reflect what is stored.
        reabre(Q_LoteAbate, QStringLiteral("ID_ORDEM_COMPRA"), ordem());
    }
    pnlTipoAbate->setEnabled(!m_lista.VerificaExisteAbate());
}

void TF_OrdemCompraDetalhe::pageControlItensChange() {
    m_pagamento->mostraAlcada();
}

// ---- state buttons --------------------------------------------------------------------------------------

EntradaBotoes TF_OrdemCompraDetalhe::entradaBotoes(erp::db::Query& MTable) {
    // Collects what ativaBotoes needs, so that the decision itself works on plain values. It is
    // not free of side effects: it reopens Q_LoteAbate, which puts the cursor back on the first
    // lot and loses the position of a caller walking through the lots.
    EntradaBotoes e;
    e.situacao = MTable.FieldByName(QStringLiteral("Situação"))->AsString();
    erp::db::Field* modifica = MTable.FieldByName(QStringLiteral("id_modifica_oc"));
    // A null modification id is left at the structure's default rather than read as a number.
    if (!modifica->IsNull()) e.idModificaOc = modifica->AsFloat();
    e.aprovacaoOrdemCompra = inteiroDe(Q_Parametros, "APROVACAO_ORDEM_COMPRA") == 1;
    // The right to approve is the mere presence of a row in the list's permission query; no column
    // is examined.
    e.permissaoAprovacao = m_lista.Q_Permissao.Active() && !m_lista.Q_Permissao.IsEmpty();
    e.direitoCancelar = inteiroDe(Q_Funcionario, "CANCELAR_ORDEM_COMPRA_GADO") == 1;
    e.direitoDesconto = inteiroDe(Q_Funcionario, "ALTERA_TAB_DESCONTO_GADO") == 1;
    e.bloqNegociacaoAprovada = inteiroDe(Q_Parametros, "BLOQ_NEGOCIACAO_OC_APROVADA") == 1;
    e.habilitaBotaoInclui = habilitaBotaoInclui();
    reabre(Q_LoteAbate, QStringLiteral("ID_ORDEM_COMPRA"), ordem());
    // Just the first lot is looked at; release dates on later lots do not count here.
    e.primeiroLoteLiberado =
        !Q_LoteAbate.IsEmpty() && !Q_LoteAbate.FieldByName(QStringLiteral("DATA_LIBERACAO_FAT"))->IsNull();
    e.geraFaturamento = gera_faturamento_ordem_compra == 1;
    return e;
}

void TF_OrdemCompraDetalhe::AtivaBotoes(erp::db::Query& MTable) {
    // Gathers, decides, then applies. Call it again after a change of state, since the controls do
    // not follow the field by themselves.
    m_decisao = ativaBotoes(entradaBotoes(MTable));
    aplica(m_decisao);
    // The state shown follows every state operation, not only the opening.
    const QString descricao = descricaoSituacao(MTable.FieldByName(QStringLiteral("Situação"))->AsString());
    DBTextSituacao->setText(descricao.isEmpty()
                                ? MTable.FieldByName(QStringLiteral("Descrição Situação"))->AsString()
                                : descricao);
    ConfiguraMonitoramento();
    mostraGlifosEstado();
}

void TF_OrdemCompraDetalhe::aplica(const DecisaoControles& d) {
    // Decisions name controls by their object name. A name without a matching widget is skipped
    // silently, so renaming a control also means changing the key in the decision.
    auto controle = [this](const QString& nome) { return findChild<QWidget*>(nome); };
    for (auto it = d.habilitado.cbegin(); it != d.habilitado.cend(); ++it)
        if (QWidget* w = controle(it.key())) w->setEnabled(it.value());
    // Goes through mostra because some of the names are tab pages, which have to be hidden as
    // tabs.
    for (auto it = d.visivel.cbegin(); it != d.visivel.cend(); ++it)
        if (QWidget* w = controle(it.key())) mostra(w, it.value());
    for (auto it = d.dica.cbegin(); it != d.dica.cend(); ++it)
        if (QWidget* w = controle(it.key())) w->setToolTip(it.value());
    // Texts reach buttons and labels; a widget of another kind is left as it is.
    for (auto it = d.texto.cbegin(); it != d.texto.cend(); ++it) {
        if (auto* b = qobject_cast<QAbstractButton*>(controle(it.key())))
            b->setText(it.value());
        else if (auto* l = qobject_cast<QLabel*>(controle(it.key())))
            l->setText(it.value());
    }
    // The decision says editable and the controls take read-only, hence the negation. Just grids
    // and edits are handled.
    for (auto it = d.editavel.cbegin(); it != d.editavel.cend(); ++it) {
        if (auto* g = qobject_cast<erp::ui::DbGrid*>(controle(it.key())))
            g->setReadOnly(!it.value());
        else if (auto* e = qobject_cast<erp::ui::DbEdit*>(controle(it.key())))
            e->SetReadOnly(!it.value());
    }
}

// ---- creation, save and exit ----------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::aplicaFilhos() {
    // Runs inside the order's transaction through OnCommit. Post comes first so that the row being
    // typed joins the cached changes, then ApplyUpdates writes them. The cache is not settled
    // here, because the transaction can still fail; concluiFilhos does that once the outcome is
    // known.
    for (erp::db::Query* q : {&m_pagamento->Q_Forma_Pagamento, &Q_Item_Ordem_Compra_Gado, &Q_LoteAbate}) {
        if (!q->Active()) continue;
        if (editando(*q)) q->Post();
        if (q->CachedUpdates) q->ApplyUpdates();
    }
    // Also set when no child query was open: it records that the save got this far, not that
    // something was written.
    m_filhosAplicados = true;
}

// Ends what aplicaFilhos began. After a good save the cached changes are marked as done; after a
// failed one they stay pending, so the next save can send them again. The flag is cleared in both
// cases, so that it speaks for one save at a time.
void TF_OrdemCompraDetalhe::concluiFilhos(bool gravou) {
    if (gravou && m_filhosAplicados)
        for (erp::db::Query* q : {&m_pagamento->Q_Forma_Pagamento, &Q_Item_Ordem_Compra_Gado, &Q_LoteAbate})
            if (q->Active() && q->CachedUpdates) q->CommitUpdates();
    m_filhosAplicados = false;
}

void TF_OrdemCompraDetalhe::gravaTudo() {
    try {
        Grava();
    } catch (...) {
        // The failure is passed on after the flag is reset, so callers stop: B_GravaClick does not
        // close and B_NovoClick does not start a new order.
        concluiFilhos(false);
        throw;
    }
    concluiFilhos(true);
}

void TF_OrdemCompraDetalhe::B_NovoClick() {
    ExecutaOnExit();
    // The current order is stored before the new one begins; if that throws, the user stays on the
    // current order.
    gravaTudo();
    Novo();
    // The form stays open, so everything tied to the order is prepared again by a direct call.
    FormShow();
    if (Q_Funcionario.Active() && !Q_Funcionario.IsEmpty())
        mostra(TabSheet12,
               Q_Funcionario.FieldByName(QStringLiteral("PERMISSAO_ORDEM_COMPRA_GADO"))->AsInteger() == 1);
    liberaDadosNegociacao(true);
    PageControl2->setCurrentWidget(TabSheet2);
    AtivaBotoes(*MainTable);
    // The previous order's locks may have disabled some of these: bloqueiaPorEscalaEAcerto turns
    // off DBEdit2, DBEdit3 and the slaughter responsible. A new order needs them back.
    for (QWidget* w :
         {static_cast<QWidget*>(DBEdit7), static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit2),
          static_cast<QWidget*>(DBEDT_ResponsavelAbate), static_cast<QWidget*>(DBEdit3)})
        w->setEnabled(true);
    if (DBEdit1->isVisible()) DBEdit1->setFocus();
    if (AdrockDBRadioGroup1->isEnabled()) m_negociacao->AdrockDBRadioGroup1Click();
    // Undoes the read-only state a closed settlement of the previous order gives the payment grid.
    grd_FormaPagamento->setReadOnly(false);
}

void TF_OrdemCompraDetalhe::B_GravaClick() {
    ExecutaOnExit();
    // Close is reached just when the save did not throw, so a refused save leaves the form and its
    // data in place.
    gravaTudo();
    Close();
}

void TF_OrdemCompraDetalhe::B_SairClick() {
    if (PageControl2->currentWidget() == TabSheet12 && cxGrid2->isVisible() && cxGrid2->isEnabled())
        cxGrid2->setFocus();
    TF_DetailGrid5::B_SairClick();
}

void TF_OrdemCompraDetalhe::FormClose(erp::ui::TCloseAction& Action) {
    // Moving the focus makes the control being typed in lose it, so its focus-out handling runs
    // before the table is examined. The tests avoid focusing a control that cannot take it.
    if (DBEdit1->isEnabled() && editando(*MainTable) && DBEdit1->isVisible()) DBEdit1->setFocus();
    // Showing the order works its contract prices out again: that alone is nothing the user changed, and
    // on a locked order nothing could be saved anyway.
    if (!NO_Update && editando(*MainTable)) {
        // What is being typed counts: the focused control's text goes into its field first.
        if (auto* campo = dynamic_cast<erp::ui::FieldBinding*>(focusWidget()))
            campo->dataLink().updateRecord();
        // Dropping the recalculated prices leaves no edit behind when the inherited close looks at
        // the table.
        if (soPrecosContratoAlterados()) MainTable->Cancel();
    }
    try {
        // The inherited close may save, which runs aplicaFilhos; if it throws, the children's flag
        // is reset before the error goes on.
        TCF_OrdemCompraDetalhe::FormClose(Action);
    } catch (...) {
        concluiFilhos(false);
        throw;
    }
    // The form stays open, so nothing below may happen yet: it still counts as showing and the
    // lot-price package must go on generating.
    if (Action == erp::ui::TCloseAction::caNone) return;
    // The flag tells a close that saved from one that left without saving.
    if (m_filhosAplicados) {
        concluiFilhos(true);
    } else {
        // Left without saving: what was typed in the children goes too.
        for (erp::db::Query* q : {&m_pagamento->Q_Forma_Pagamento, &Q_Item_Ordem_Compra_Gado})
            if (q->Active()) {
                if (editando(*q)) q->Cancel();
                q->CancelUpdates();
            }
    }
    m_estado.mostrando = false;
    // The counterpart of the call in FormShow; without it the package would keep generating for
    // the rest of the session.
    geraRegistrosLotePreco(false);
    corrigePesosDivergentes();
    // An approved order that was modified while open: its approval of the modification is generated, and
    // the purchase allowance reckoned again.
    const double modifica =
        ordem() == m_ordemMostrada ? MainTable->FieldByName(QStringLiteral("id_modifica_oc"))->AsFloat() : 0;
    // Needs a modification id that is set and differs from the one noted at opening. The 0 used
    // for a different order fails this test and the one below.
    if (modifica > 0 && modifica != m_estado.v_id_modifica_oc) {
        auto q = consulta(sqld::GeraAprovacaoModificacao);
        q->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(ordem());
        q->ExecSQL();
        // Moves the starting point forward, so the same modification is not generated a second
        // time.
        m_estado.v_id_modifica_oc = modifica;
    }
    // Separate from the approval above: an unchanged modification id still leads here if
    // v_modifica was set while the form was open and the company uses the allowance.
    if (inteiroDe(Q_Parametros, "ATIVA_ALCADA_COMPRA") == 1 && m_estado.v_modifica && modifica > 0) {
        auto q = consulta(sqld::ReprocessaAlcada);
        q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa());
        q->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(ordem());
        q->ExecSQL();
    }
    // The list shows the order as saved, on the same order when it still exists.
    // A row's place changes when the list is read again (a new order takes its place by date): it is found
    // by its number. The planner goes back to the base date's weeks.
    erp::db::Query& lista = m_lista.MainTable;
    // A list in edit or insert is left alone, since closing it would throw away the row being
    // typed.
    if (!editando(lista) && lista.Active()) {
        // Read before Close, when the row is still there. An empty list gives an invalid value,
        // and Locate is then skipped.
        const QVariant numero = lista.IsEmpty() ? QVariant() : lista.FieldByName(kNumeroOrdem)->Value();
        lista.Close();
        lista.Open();
        if (!lista.IsEmpty() && numero.isValid()) lista.Locate(kNumeroOrdem, numero);
        m_lista.ReposicionarCalendario();
    }
}

void TF_OrdemCompraDetalhe::corrigePesosDivergentes() {
    // Correcting the weights changes the order's lots: not offered to a user who may only view it.
    if (NO_Update) return;
    // Reads the stored weights, lets pesosDivergentes pick the rows that do not match, asks once
    // for the whole order and then writes them. A "no" leaves every row as it was.
    auto q = consulta(sqld::PesosLotes);
    q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(ordem());
    q->Open();
    std::vector<PesoLote> linhas;
    // Keeps a null apart from 0, so the comparison can tell a missing discount or weight from one
    // entered as zero.
    auto valor = [&q](const char* n) -> std::optional<double> {
        erp::db::Field* f = q->FieldByName(QString::fromLatin1(n));
        return f->IsNull() ? std::nullopt : std::optional<double>(f->AsFloat());
    };
    for (q->First(); !q->Eof(); q->Next()) {
        PesoLote p;
        p.idLoteAbatePreco = q->FieldByName(QStringLiteral("ID_LOTE_ABATE_PRECO"))->AsFloat();
        p.idLoteAbate = q->FieldByName(QStringLiteral("ID_LOTE_ABATE"))->AsFloat();
        p.peso = valor("PESO");
        p.descontoPeso = valor("DESCONTO_PESO");
        p.desconto = valor("DESCONTO");
        p.pesoLiquido = valor("PESO_LIQUIDO");
        p.aproveitamento = valor("PERCENTUAL_APROVEITAMENTO");
        // Just the code 'M' marks a carcass weight; null and other codes give false.
        p.carcaca = q->FieldByName(QStringLiteral("TIPO_PESO"))->AsString() == QLatin1String("M");
        linhas.push_back(p);
    }
    const std::vector<PesoLote> divergentes = pesosDivergentes(linhas);
    if (divergentes.empty()) return;
    if (erp::ui::dialogs().MessageDlg(msg::PesosDivergentes, erp::ui::MsgDlgType::Confirmation,
                                      erp::ui::MsgDlgButtons::YesNo) != erp::ui::DialogResult::Yes)
        return;
    // Every diverging row of every lot, with the same reckoning as the comparison, or none.
    auto atualiza = consulta(sqld::AtualizaPeso);
    // The commit comes after the loop. If one update throws, it is not reached and the guard ends
    // without it, which is what keeps the correction whole.
    erp::db::TransactionGuard transacao(*atualiza->database(), erp::db::TransactionMode::Join);
    for (const PesoLote& p : divergentes) {
        // The optional is dereferenced without a test, so pesosDivergentes must return just rows
        // for which pesoLiquidoCorreto yields a value. Keep that in mind when changing either one.
        atualiza->ParamByName(QStringLiteral("PESO_LIQUIDO")).SetAsFloat(*pesoLiquidoCorreto(p));
        atualiza->ParamByName(QStringLiteral("ID_LOTE_ABATE_PRECO")).SetAsFloat(p.idLoteAbatePreco);
        atualiza->ExecSQL();
    }
    transacao.commit();
}

void TF_OrdemCompraDetalhe::bloqueiaPorEscalaEAcerto() {
    // A closed slaughter schedule keeps the producer, property and slaughter responsible.
    if (m_lista.VerificaExisteEscalaAbate())
        for (QWidget* w :
             {static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit3),
              static_cast<QWidget*>(SpeedButton9), static_cast<QWidget*>(SpeedButton10),
              static_cast<QWidget*>(DBEDT_ResponsavelAbate), static_cast<QWidget*>(BTN_ResponsavelAbate)})
            w->setEnabled(false);
    // Without a lot there can be no settlement to look for. Otherwise the lot at the cursor is the
    // one checked.
    if (Q_LoteAbate.IsEmpty()) return;
    auto acerto = consulta(sqld::ConsultaAcerto);
    acerto->ParamByName(QStringLiteral("id_lote_abate"))
        .SetAsFloat(Q_LoteAbate.FieldByName(QStringLiteral("ID_LOTE_ABATE"))->AsFloat());
    acerto->Open();
    if (acerto->IsEmpty()) return;
    // A closed settlement holds the lot: the order can only be looked at.
    HabilitaControles(this, false);
    // The call above disabled the whole form, the exit button included; without this line the user
    // could not leave by it.
    B_Sair->setEnabled(true);
    // Actions are not widgets, so they are switched off one by one; left enabled, they could still
    // be triggered from the menu.
    for (QAction* a : {Adiciona1, Modifica1, Exclui1})
        a->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(DBCheckBox2), static_cast<QWidget*>(cxDBRadioGroupNegociacao),
                       static_cast<QWidget*>(DBCheckBox4), static_cast<QWidget*>(SpeedButton3)})
        w->setEnabled(false);
    grd_FormaPagamento->setReadOnly(true);
}

void TF_OrdemCompraDetalhe::geraRegistrosLotePreco(bool gera) {
    // The flag goes into the text as 1 or 0, since it is part of the PL/SQL and not a bind.
    consulta(sqld::GerarRegistros.arg(gera ? 1 : 0))->ExecSQL();
}

// ---- services of the lots, settlement and advances code -------------------------------------------------

QString TF_OrdemCompraDetalhe::situacao_ordem_compra(double id_ordem_compra) {
    // Asks the database through a fresh query instead of the form's own row, which is what lets
    // FormShow notice a change made elsewhere.
    auto q = consulta(sqld::Situacao);
    q->ParamByName(QStringLiteral("ID")).SetAsFloat(id_ordem_compra);
    q->Open();
    const QString s =
        q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("SITUACAO"))->AsString().trimmed();
    // An unknown order and one without a state both answer PE, so callers cannot tell the two
    // apart.
    return s.isEmpty() ? QStringLiteral("PE") : s;
}

void TF_OrdemCompraDetalhe::Ativa_Adiantamento() {
    if (m_paginasLotes) m_paginasLotes->Ativa_Adiantamento();
}

// The contract prices are filled in by the lots and settlement code.
void TF_OrdemCompraDetalhe::atualizaPrecosContratos() {
    if (auto* p = precoContratual()) p->atualizaPrecosContratos();
}

bool TF_OrdemCompraDetalhe::soPrecosContratoAlterados() {
    // Answers true when something changed and each changed field is a contract price. The member
    // is read directly instead of through precoContratual(), so asking does not create the page.
    if (!MainTable || MainTable->State() != DataSetState::Edit || !m_precoContratual) return false;
    // A pending or half-typed payment form, item or lot is a change by the user, so the order must
    // not be cancelled.
    for (erp::db::Query* q : {&m_pagamento->Q_Forma_Pagamento, &Q_Item_Ordem_Compra_Gado, &Q_LoteAbate})
        if (q->Active() && (editando(*q) || q->UpdatesPending())) return false;
    const QStringList contrato = m_precoContratual->camposPrecoContrato();
    bool alterado = false;
    for (int i = 0; i < MainTable->FieldCount(); ++i) {
        const erp::db::Field* f = MainTable->Fields(i);
        // Values are compared as text, and fields that are not stored data, such as calculated
        // ones, are passed over because nothing of them would be saved.
        if (f->Kind() != erp::db::FieldKind::Data || VarToStr(f->NewValue()) == VarToStr(f->OldValue()))
            continue;
        if (!contrato.contains(f->FieldName(), Qt::CaseInsensitive)) return false;
        alterado = true;
    }
    // With no field changed this is false, so FormClose cancels nothing. With just a contract
    // price changed it is true; add a changed buyer and the loop has already returned false.
    return alterado;
}

void TF_OrdemCompraDetalhe::ContratoVendaValorGetText(erp::db::Field& Sender, QString& Text, bool) {
    // A missing value shows as blank, not as 0,00.
    if (Sender.IsNull()) {
        Text.clear();
        return;
    }
    // FindField allows for the column being absent; a missing or empty mask then falls back to the
    // same two-decimal mask the SQL uses by default.
    const erp::db::Field* mascara = Q_ContratoVenda.FindField(QStringLiteral("MASCARA_MOEDA"));
    const QString m = mascara ? mascara->AsString() : QString();
    Text = erp::core::FormatFloat(m.isEmpty() ? QStringLiteral(",0.00") : m, Sender.AsFloat());
}

erp::purchase_orders::PaginaPrecoContratual* TF_OrdemCompraDetalhe::precoContratual() {
    // Created on first use and kept. FormShow calls this before it opens the sales contracts, so
    // the page is there when their values are formatted. Callers test the result for null.
    if (!m_precoContratual)
        m_precoContratual = erp::purchase_orders::CriaPaginaPrecoContratual(*this, m_lista, TabSheet1);
    return m_precoContratual.get();
}

// Type T shows the panel and proposes the producer; any other type hides it and empties the three
// fields.
void TF_OrdemCompraDetalhe::AtualizaResponsavelAbate(const QString& tipo) {
    auto campo = [this](const char* nome) { return MainTable->FieldByName(QString::fromUtf8(nome)); };
    if (tipo == QLatin1String("T")) {
        PNL_ResponsavelAbate->setVisible(true);
        // A third party slaughters: the producer is proposed while the responsible may still be chosen.
        if (!DBEDT_ResponsavelAbate->isEnabled()) return;
        if (!editando(*MainTable)) MainTable->Edit();
        // A responsible already chosen is kept, and without a producer there is nothing to
        // propose.
        if (campo("CODIGO_RESPONSAVEL_ABATE")->IsNull() && !campo("Código Pecuarista")->IsNull()) {
            // Id, code and name describe one entity and are filled together; setting just one
            // would leave the order pointing at two.
            campo("ID_ENTIDADE_RESPONSAVEL_ABATE")->SetValue(campo("ID_PECUARISTA")->Value());
            campo("CODIGO_RESPONSAVEL_ABATE")->SetValue(campo("Código Pecuarista")->Value());
            campo("RESPONSAVEL_ABATE")
                ->SetAsString(BuscaValorCampo(QStringLiteral("TORQA_VEN.ENTIDADE"), QStringLiteral("NOME"),
                                              QStringLiteral("CODIGO_ENTIDADE"), QString(),
                                              campo("Código Pecuarista")->Value())
                                  .toString());
        }
        return;
    }
    PNL_ResponsavelAbate->setVisible(false);
    // Checked before Edit, so an order that has no responsible is not put into edit for nothing.
    if (campo("ID_ENTIDADE_RESPONSAVEL_ABATE")->IsNull() && campo("CODIGO_RESPONSAVEL_ABATE")->IsNull())
        return;
    if (!editando(*MainTable)) MainTable->Edit();
    for (const char* c : {"ID_ENTIDADE_RESPONSAVEL_ABATE", "CODIGO_RESPONSAVEL_ABATE", "RESPONSAVEL_ABATE"})
        campo(c)->Clear();
}
