// The order detail's payment forms: the grid's lookups and due dates, the instalments against the daily
// purchase allowance, the include and delete buttons and the rules and the write of each saved row.
#include "purchase_orders/detail/payment/PaginaFormaPagamento.h"

#include <QDateEdit>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QToolButton>
#include <memory>

#include "forms/EditorSupport.h"
#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal5.h"
#include "frame/U_Funcoes.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/detail/C_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/DetalheOrdemCompra.h"
#include "purchase_orders/detail/OrdemCompraDetalheSql.h"
#include "purchase_orders/detail/payment/OrdemCompraPagamentoRegras.h"
#include "purchase_orders/detail/payment/OrdemCompraPagamentoSql.h"
#include "purchase_orders/dialogs/U_DisponibilidadeCaixaDetalhe.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/list/U_OrdemCompra.h"

using erp::forms::recusa;

using namespace erp::purchase_orders;
using erp::db::DataSetState;
using erp::forms::editando;
using erp::ui::connectHandler;
namespace pg = erp::purchase_orders::pagamento;
namespace sqlp = erp::purchase_orders::sql::pagamento;

namespace {

// An invalid QDate stands for "no date" here: a field value that pg::data cannot read, or reads as
// an impossible date, gives QDate(), so callers test isValid() and need no separate null check.
QDate dataDoCampo(const erp::db::Field* f) {
    const auto d = pg::data(f->Value());
    return d && d->isValid() ? *d : QDate();
}

} // namespace

// Wires datasets, events and controls; no query is opened here. The payment forms are read later,
// by abre or by the include button.
PaginaFormaPagamento::PaginaFormaPagamento(DetalheOrdemCompra& detalhe) : m_d(detalhe), t(detalhe.tela()) {
    erp::forms::setUpQuery(Q_Forma_Pagamento, "Q_Forma_Pagamento", sqlp::FormaPagamento, &DS_Forma_Pagamento);
    // With cached updates a posted or deleted row stays in memory until ApplyUpdates sends it
    // through the insert, modify or delete statement given here. Q_Forma_PagamentoAfterPost and
    // SpeedButton16Click make that call themselves.
    erp::forms::setUpCachedUpdates(Q_Forma_Pagamento, UpdForma_Pagamento, sqlp::FormaPagamentoInsere,
                                   sqlp::FormaPagamentoModifica, sqlp::FormaPagamentoExclui);
    t.grd_FormaPagamento->setDataSource(&DS_Forma_Pagamento);
    Q_Forma_Pagamento.OnNewRecord = [this](erp::db::DataSet& d) { Q_Forma_PagamentoNewRecord(d); };
    connectHandler(t.btnDisponibilidadeCaixa, &QPushButton::clicked, this,
                   &PaginaFormaPagamento::btnDisponibilidadeCaixaClick);
    // The helper queries differ only in their SQL, so they are set up in one loop. Each is closed,
    // given its parameters and opened again where it is used.
    for (auto [q, sql] :
         {std::pair{&Q_Porcentagem, &sqlp::Porcentagem}, std::pair{&Q_DiaUtil, &sqlp::DiaUtil},
          std::pair{&Q_CaixaDisponivel, &sqlp::CaixaDisponivel},
          std::pair{&Q_Consulta_Acerto, &sql::detalhe::ConsultaAcerto}}) {
        q->DatabaseName = QStringLiteral("Data_Base");
        q->SetSQL(*sql);
    }
    // Computed columns carry no declared type: a new order has no row to tell a number by, and an
    // instalment written as text would reach the table as text.
    for (const char* numero : {"VALOR_PARCELA", "CAIXA_DISPONIVEL", "Percentual"})
        Q_Forma_Pagamento.DeclareFieldType(QString::fromUtf8(numero), erp::db::FieldType::Float);
    // "Código" carries an accent, so the names are converted with fromUtf8 to match the column
    // name.
    for (const char* inteiro : {"Código", "DIAS", "SEQUENCIAL_ESPECIE_TITULO"})
        Q_Forma_Pagamento.DeclareFieldType(QString::fromUtf8(inteiro), erp::db::FieldType::Integer);
    // The events have to be in place before the first opening: BeforeOpen supplies the company
    // parameter and AfterOpen attaches the OnChange handlers that react to typed values.
    Q_Forma_Pagamento.BeforeOpen = [this](erp::db::DataSet& d) { Q_Forma_PagamentoBeforeOpen(d); };
    Q_Forma_Pagamento.AfterOpen = [this](erp::db::DataSet& d) { Q_Forma_PagamentoAfterOpen(d); };
    Q_Forma_Pagamento.BeforeInsert = [this](erp::db::DataSet& d) { Q_Forma_PagamentoBeforeInsert(d); };
    Q_Forma_Pagamento.AfterInsert = [this](erp::db::DataSet& d) { Q_Forma_PagamentoAfterInsert(d); };
    Q_Forma_Pagamento.BeforePost = [this](erp::db::DataSet& d) { Q_Forma_PagamentoBeforePost(d); };
    Q_Forma_Pagamento.AfterPost = [this](erp::db::DataSet& d) { Q_Forma_PagamentoAfterPost(d); };

    connectHandler(t.SpeedButton15, &QToolButton::clicked, this, &PaginaFormaPagamento::SpeedButton15Click);
    connectHandler(t.SpeedButton16, &QToolButton::clicked, this, &PaginaFormaPagamento::SpeedButton16Click);
    // The signal comes when the current column changes, not when the user moves up or down within
    // one column. Values left pending by such a row change are still recalculated, because
    // Q_Forma_PagamentoBeforePost ends with the same calculation.
    connectHandler(
        t.grd_FormaPagamento->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
        [this](const QModelIndex& atual, const QModelIndex& anterior) {
            // An invalid index becomes an empty field name, which matches none of the columns the
            // handler tests for.
            view_FormaPagamentoFocusedItemChanged(
                anterior.isValid() ? t.grd_FormaPagamento->columnFieldName(anterior.column()) : QString(),
                atual.isValid() ? t.grd_FormaPagamento->columnFieldName(atual.column()) : QString());
        });
    // F3 searches in the columns that have a search.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), t.grd_FormaPagamento);
    // The shortcut also works while a child of the grid, such as an open cell editor, has the
    // focus.
    f3->setContext(Qt::WidgetWithChildrenShortcut);
    connectHandler(f3, &QShortcut::activated, this, [this] {
        const QString campo =
            t.grd_FormaPagamento->columnFieldName(t.grd_FormaPagamento->currentIndex().column());
        // The accented name needs QStringLiteral: QLatin1String would read the two UTF-8 bytes of
        // "ó" as two characters and the comparison would fail. Plain ASCII names can use
        // QLatin1String.
        if (campo == QStringLiteral("Código"))
            view_FormaPagamentoCodigoPropertiesButtonClick();
        else if (campo == QLatin1String("ESPECIE_TITULO"))
            view_FormaPagamentoEspeciePropertiesButtonClick();
    });
    // With the allowance control on, rows whose instalment exceeds the day's cash are painted red.
    t.grd_FormaPagamento->setCellColorHook([this](int row, erp::db::Field*, erp::ui::CellColors& cores) {
        // Painting only reads the parameters if they are already open; unlike alcadaAtiva it does
        // not open them, so no query runs from inside a paint.
        if (!t.Q_Parametros.Active() || inteiroDe(t.Q_Parametros, "ATIVA_ALCADA_COMPRA") != 1) return;
        const erp::db::Field* status = Q_Forma_Pagamento.FindField(QStringLiteral("STATUS_CX"));
        // Selected cells keep the grid's own selection colours.
        if (!status || cores.selected) return;
        // The status is read by row number with valueAt, not from the current record, because the
        // grid paints every visible row while the dataset stays on one.
        cores.foreground =
            Q_Forma_Pagamento.valueAt(row, status->Index()).toString() == QLatin1String("Excedido")
                ? QColor(Qt::red)
                : QColor(Qt::black);
    });
}

// Opens the company's parameters on first need and then answers from the open dataset, so it can
// be called from any step without an earlier opening.
bool PaginaFormaPagamento::alcadaAtiva() {
    if (!t.Q_Parametros.Active()) m_d.reabre(t.Q_Parametros, QStringLiteral("CODIGO_EMPRESA"), m_d.empresa());
    return inteiroDe(t.Q_Parametros, "ATIVA_ALCADA_COMPRA") == 1;
}

void PaginaFormaPagamento::abre() {
    // Only the order is passed here; the query's other parameter, the company, is filled in by
    // Q_Forma_PagamentoBeforeOpen.
    m_d.reabre(Q_Forma_Pagamento, QStringLiteral("ID_ORDEM_COMPRA_GADO"), m_d.ordem());
}

void PaginaFormaPagamento::mostraAlcada() {
    const bool alcada = inteiroDe(t.Q_Parametros, "ATIVA_ALCADA_COMPRA") == 1;
    // Hiding the columns does not stop their calculation: AtualizaParcelaFormaPagamento fills the
    // three fields whether the control is on or off.
    for (const char* c : {"VALOR_PARCELA", "CAIXA_DISPONIVEL", "STATUS_CX"})
        t.grd_FormaPagamento->setColumnVisible(t.grd_FormaPagamento->columnIndex(QString::fromLatin1(c)),
                                               alcada);
    t.btnDisponibilidadeCaixa->setVisible(alcada);
    // With the control off this call returns at once and leaves the read-only and enabled states
    // as they were.
    HabilitaEdicaoAlcadaCompra();
}

void PaginaFormaPagamento::btnDisponibilidadeCaixaClick() {
    // The dialog has the detail screen as parent but is owned by this pointer, so it is destroyed
    // when the click ends. Deleting a child first is fine in Qt: it removes itself from its
    // parent.
    const std::unique_ptr<TF_DisponibilidadeCaixaDetalhe> dialogo(new TF_DisponibilidadeCaixaDetalhe(&t));
    dialogo->AfterConstruction();
    // The company and the start date have to be set before B_LocalizaClick, which runs the search,
    // so the dialog opens already filled.
    dialogo->vCodigoEmpresa = m_d.empresa();
    // A payment form dated before today is warned about and replaced by today before the dialog shows.
    if (Q_Forma_Pagamento.Active() && !Q_Forma_Pagamento.IsEmpty()) {
        const erp::db::Field* data = Q_Forma_Pagamento.FieldByName(QStringLiteral("Data"));
        if (!data->IsNull()) dialogo->cxDatalInicioVigencia->setDate(data->AsDateTime().date());
    }
    dialogo->B_LocalizaClick();
    dialogo->ShowModal();
}

// ---- dataset events -------------------------------------------------------------------------------------

void PaginaFormaPagamento::Q_Forma_PagamentoNewRecord(erp::db::DataSet& DataSet) {
    // The key is drawn from the database sequence as soon as the row is created, so the row can be
    // identified before it is written. A row that is cancelled leaves a gap in the numbering.
    DataSet.FieldByName(QStringLiteral("ID_FORMA_PAGAMEN_ORDEM_COMPRA"))
        ->SetAsFloat(ProximoValorSequencia(sqlp::SequenciaFormaPagamento));
    DataSet.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->SetAsFloat(m_d.ordem());
}

void PaginaFormaPagamento::Q_Forma_PagamentoBeforeOpen(erp::db::DataSet&) {
    // Set in the event and not in abre, so that the plain Close and Open pairs elsewhere in this
    // class also read with the current company.
    Q_Forma_Pagamento.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(m_d.empresa());
}

void PaginaFormaPagamento::Q_Forma_PagamentoAfterOpen(erp::db::DataSet& DataSet) {
    // Formats and handlers belong to the dataset's fields and are assigned again at every opening,
    // including the reopening after each post.
    auto campo = [&DataSet](const char* n) { return DataSet.FieldByName(QString::fromUtf8(n)); };
    campo("Percentual")->DisplayFormat = QStringLiteral("##,###,##0.00%");
    campo("Data")->EditMask = QStringLiteral("##/##/####");
    campo("Data")->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    campo("VALOR_PARCELA")->DisplayFormat = QStringLiteral("##,###,##0.00");
    campo("CAIXA_DISPONIVEL")->DisplayFormat = QStringLiteral("##,###,##0.00");
    // What the user types; the grid's searches write with m_preenchendoPagamento set.
    campo("Percentual")->OnChange = [this](erp::db::Field& f) {
        // Without the flag, a value written by the lookups would be handled as if the user had
        // typed it, and the lookup would call itself again.
        if (m_preenchendoPagamento || !editando(Q_Forma_Pagamento)) return;
        const auto p = erp::purchase_orders::numero(f.Value());
        // This is only a warning and the typed value stays in the field. The percentage is rounded
        // before the comparison, so an excess that disappears in rounding is not reported.
        if (p && pg::arredondaPercentual(*p) > 100)
            erp::ui::dialogs().ShowMessage(pg::msg::PercentualAcimaDeCem);
        if (p) AtualizaParcelaFormaPagamento();
    };
    // A typed code fills the row but does not recalculate the instalment here; that happens when
    // the focus leaves the "Código" column, or at the latest before the post.
    campo("Código")->OnChange = [this](erp::db::Field&) {
        if (!m_preenchendoPagamento) view_FormaPagamentoCodigoPropertiesEditValueChanged();
    };
    campo("ESPECIE_TITULO")->OnChange = [this](erp::db::Field&) {
        if (!m_preenchendoPagamento) view_FormaPagamentoEspeciePropertiesEditValueChanged();
    };
}

void PaginaFormaPagamento::Q_Forma_PagamentoBeforeInsert(erp::db::DataSet&) {
    // When no row is loaded, the query runs again with the parameters it already holds, so the
    // insertion starts from what the table contains now.
    if (Q_Forma_Pagamento.IsEmpty()) {
        Q_Forma_Pagamento.Close();
        Q_Forma_Pagamento.Open();
    }
}

void PaginaFormaPagamento::Q_Forma_PagamentoAfterInsert(erp::db::DataSet& DataSet) {
    // The rollback object restores the flag's previous value on every way out, exceptions
    // included, and so works when one guarded method calls another.
    const QScopedValueRollback preenchendo(m_preenchendoPagamento, true);
    // Q_Forma_PagamentoNewRecord also sets the key. The null test keeps a second sequence number
    // from being drawn for the same row.
    if (DataSet.FieldByName(QStringLiteral("ID_FORMA_PAGAMEN_ORDEM_COMPRA"))->IsNull())
        DataSet.FieldByName(QStringLiteral("ID_FORMA_PAGAMEN_ORDEM_COMPRA"))
            ->SetAsFloat(ProximoValorSequencia(sqlp::SequenciaFormaPagamento));
    DataSet.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->SetAsFloat(m_d.ordem());
    DataSet.FieldByName(QStringLiteral("VALOR_PARCELA"))->SetAsFloat(0);
    DataSet.FieldByName(QStringLiteral("CAIXA_DISPONIVEL"))->SetAsFloat(0);
    // The cursor goes to the code column of the same row, since the code is what brings in the
    // description, the days and the due date. Without a current cell nothing is moved.
    const int codigo = t.grd_FormaPagamento->columnIndex(QStringLiteral("Código"));
    if (codigo >= 0 && t.grd_FormaPagamento->currentIndex().isValid())
        t.grd_FormaPagamento->setCurrentIndex(
            t.grd_FormaPagamento->model()->index(t.grd_FormaPagamento->currentIndex().row(), codigo));
}

void PaginaFormaPagamento::Q_Forma_PagamentoBeforePost(erp::db::DataSet& DataSet) {
    // While the order's situation is being updated, none of the checks below apply and the
    // instalment is not recalculated. Q_Forma_PagamentoAfterPost skips its sum check under the
    // same condition.
    if (m_d.atualizandoSituacao()) return;
    auto campo = [&DataSet](const char* n) { return DataSet.FieldByName(QString::fromUtf8(n)); };

    // An order whose lot is in a closed settlement is invoiced: its payments stay as they are.
    if (!t.Q_LoteAbate.Active()) m_d.reabre(t.Q_LoteAbate, QStringLiteral("ID_ORDEM_COMPRA"), m_d.ordem());
    if (!t.Q_LoteAbate.IsEmpty()) {
        // The settlement is searched by the lot found for the order. An order without a lot skips
        // this search and goes straight to the row's own rules.
        m_d.reabre(Q_Consulta_Acerto, QStringLiteral("id_lote_abate"),
                   t.Q_LoteAbate.FieldByName(QStringLiteral("ID_LOTE_ABATE"))->AsFloat());
        if (!Q_Consulta_Acerto.IsEmpty()) {
            erp::ui::dialogs().MessageDlg(pg::msg::OrdemFaturada, erp::ui::MsgDlgType::Warning,
                                          erp::ui::MsgDlgButtons::Ok);
            // The edit is discarded first and Abort then stops the post. Without the Cancel the
            // row would stay in edit mode and meet the same message at the next attempt to leave
            // it.
            DataSet.Cancel();
            erp::ui::Abort();
        }
    }

    // Code, percentage and date are handed over as raw values, not as numbers, so the rules can
    // tell a blank field from a zero.
    pg::EntradaGravacao e;
    e.codigo = campo("Código")->Value();
    e.percentual = campo("Percentual")->Value();
    e.data = campo("Data")->Value();
    e.dataAbate = t.MainTable->FieldByName(QStringLiteral("Data Abate"))->AsDateTime().date();
    e.especie = campo("ESPECIE_TITULO")->AsString();
    // Passing this row's own key lets the sum cover the order's other rows. The row's new
    // percentage is judged together with that sum; counting its stored value as well would charge
    // an edited row twice.
    Q_Porcentagem.Close();
    Q_Porcentagem.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(m_d.ordem());
    Q_Porcentagem.ParamByName(QStringLiteral("ID_FORMA_PAGAMEN_ORDEM_COMPRA"))
        .SetAsFloat(campo("ID_FORMA_PAGAMEN_ORDEM_COMPRA")->AsFloat());
    Q_Porcentagem.Open();
    e.somaOutras = Q_Porcentagem.FieldByName(QStringLiteral("TOTAL"))->AsFloat();
    if (const QString r = pg::recusaGravacao(e); !r.isEmpty()) recusa(r);

    // The payment type is worked out from the description shown in the row, with the present type
    // as the second input. It is written back only if it differs, and before the commitment code,
    // which depends on it.
    const QString tipo = pg::formaPagamentoDaDescricao(campo("DESCRICAO_FORMA_PAGAMENTO")->AsString(),
                                                       campo("FORMA_PAGAMENTO")->AsString());
    if (tipo != campo("FORMA_PAGAMENTO")->AsString()) campo("FORMA_PAGAMENTO")->SetAsString(tipo);
    // With no current cell the column is -1 and the flag becomes true, the same as for any column
    // other than "Percentual".
    const int coluna = t.grd_FormaPagamento->currentIndex().column();
    forma_pagamento =
        !(coluna >= 0 && t.grd_FormaPagamento->columnFieldName(coluna) == QLatin1String("Percentual"));

    // Minimum days of the row's commitment code.
    const int dias = int(campo("DIAS")->AsInteger());
    QString empenhoTransferencia;
    const bool transferencia =
        t.MainTable->FieldByName(QStringLiteral("COMPRA_TRANSFERENCIA"))->AsInteger() == 1;
    // A transfer order takes its commitment code from the company's own record; other orders
    // choose between the two configured codes by payment type. Only the source that applies is
    // read.
    if (transferencia) {
        auto q = consulta(sqlp::EmpenhoTransferencia);
        q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(m_d.empresa());
        q->Open();
        if (!q->IsEmpty()) empenhoTransferencia = q->Fields(0)->AsString();
    }
    const QString conta = pg::codigoEmpenho(
        transferencia, tipo, empenhoTransferencia,
        transferencia ? QString() : LeConfiguracao(QStringLiteral("EMPENHO_A_VISTA")).toString(),
        transferencia ? QString() : LeConfiguracao(QStringLiteral("EMPENHO_A_PRAZO")).toString());
    // With no commitment code, or no record for it in the company, there is no minimum to compare
    // with and the post goes on.
    if (!conta.isEmpty()) {
        auto q = consulta(sqlp::DiasMinimos);
        q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(m_d.empresa());
        q->ParamByName(QStringLiteral("codigo_empenho")).SetAsString(conta);
        q->Open();
        if (!q->IsEmpty()) {
            pg::EntradaDiasMinimos d;
            // A null column leaves its member untouched, so a missing minimum is not turned into a
            // minimum of zero days.
            if (!q->FieldByName(QStringLiteral("dias_padrao"))->IsNull())
                d.diasPadrao = int(q->FieldByName(QStringLiteral("dias_padrao"))->AsInteger());
            if (!q->FieldByName(QStringLiteral("dias_conta"))->IsNull())
                d.diasConta = int(q->FieldByName(QStringLiteral("dias_conta"))->AsInteger());
            d.dias = dias;
            d.conta = conta;
            if (const QString r = pg::recusaDiasMinimos(d); !r.isEmpty())
                recusa(r, erp::ui::MsgDlgType::Error, t.Caption());
        }
    }

    // The negotiated minimum term of prices per order.
    const erp::db::Field* prazo = t.MainTable->FindField(QStringLiteral("DIAS_PRAZO_NEGOCIADO"));
    if (const QString r = pg::recusaPrazoNegociado(
            inteiroDe(m_d.listaOrdens().Q_Parametro_Compra, "VALIDAR_COTA_OC"),
            inteiroDe(m_d.listaOrdens().Q_Parametro_Compra, "INFORMAR_PRECO_TABELA_OC"),
            prazo ? int(prazo->AsInteger()) : 0, dias);
        !r.isEmpty())
        recusa(r);

    // Comes last, while the row is still being edited: percentage and date have passed the checks,
    // and the value, cash and status about to be stored are computed from them.
    AtualizaParcelaFormaPagamento();
}

void PaginaFormaPagamento::Q_Forma_PagamentoAfterPost(erp::db::DataSet& DataSet) {
    // The key is kept now because the dataset is closed and reopened below, which loses the
    // current position; Locate uses it to return to the saved row.
    const double id = DataSet.FieldByName(QStringLiteral("ID_FORMA_PAGAMEN_ORDEM_COMPRA"))->AsFloat();
    // A row with neither code nor percentage counts as not filled in: its pending change is
    // dropped and nothing is sent to the database.
    const bool vazia = DataSet.FieldByName(QStringLiteral("Código"))->IsNull() &&
                       DataSet.FieldByName(QStringLiteral("Percentual"))->IsNull();
    if (vazia) {
        Q_Forma_Pagamento.CancelUpdates();
    } else {
        // Written at once. Another workstation may have stored rows of the order meanwhile: the stored sum is
        // checked again in the same transaction, which a refusal rolls back.
        QString recusado;
        {
            erp::db::TransactionGuard transacao(*Q_Forma_Pagamento.database(),
                                                erp::db::TransactionMode::JoinOwnerCommits);
            try {
                Q_Forma_Pagamento.ApplyUpdates();
                // Example: two workstations each add 60% to an order that has no payment forms.
                // Each finds 0 for the other rows and passes the check before posting. Once the
                // first is stored, the second finds a total of 120 here, above 100, and is
                // refused.
                if (!m_d.atualizandoSituacao()) {
                    Q_Porcentagem.Close();
                    Q_Porcentagem.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(m_d.ordem());
                    // No row has the key -1, so no row is left out and the total covers the whole
                    // order, including the row just written.
                    Q_Porcentagem.ParamByName(QStringLiteral("ID_FORMA_PAGAMEN_ORDEM_COMPRA")).SetAsFloat(-1);
                    Q_Porcentagem.Open();
                    if (pg::arredondaPercentual(
                            Q_Porcentagem.FieldByName(QStringLiteral("TOTAL"))->AsFloat()) > 100)
                        recusado = pg::msg::SomaPercentual;
                }
                // On a refusal the commit is skipped and the guard undoes the write when the block
                // ends.
                if (recusado.isEmpty()) transacao.commit();
            } catch (...) {
                // The failed change is removed from the cache, otherwise the next ApplyUpdates
                // would send it again. The original error then goes on to the caller.
                Q_Forma_Pagamento.CancelUpdates();
                throw;
            }
        }
        // This runs after the transaction block, so the reopening reads the rows as they are
        // without the refused write. The message comes last because recusa does not return to the
        // lines below it.
        if (!recusado.isEmpty()) {
            Q_Forma_Pagamento.CancelUpdates();
            Q_Forma_Pagamento.Close();
            Q_Forma_Pagamento.Open();
            recusa(recusado);
        }
        // Marks the cached changes as written. It waits for the database commit, since before that
        // the change might still have to be withdrawn.
        Q_Forma_Pagamento.CommitUpdates();
    }
    // Both outcomes read the rows again, so the grid shows what is stored, including changes from
    // other workstations.
    Q_Forma_Pagamento.Close();
    Q_Forma_Pagamento.Open();
    if (!vazia) Q_Forma_Pagamento.Locate(QStringLiteral("ID_FORMA_PAGAMEN_ORDEM_COMPRA"), id);
}

// ---- the grid's lookups ---------------------------------------------------------------------------------

void PaginaFormaPagamento::aplicaFormaPagamento(erp::db::Query& forma) {
    // The caller must already have the row in edit mode. The flag keeps the writes below, which
    // include "Código" itself, from starting the typed-code lookup again.
    const QScopedValueRollback preenchendo(m_preenchendoPagamento, true);
    auto campo = [this](const char* n) { return Q_Forma_Pagamento.FieldByName(QString::fromUtf8(n)); };
    const erp::db::Field* diasAnteriores = campo("DIAS");
    pg::EntradaVencimento v;
    // The previous days and date are copied before "DIAS" is overwritten further down, because the
    // due date calculation takes the old term as well as the new one.
    if (!diasAnteriores->IsNull()) v.diasAnteriores = int(diasAnteriores->AsInteger());
    if (const auto d = pg::data(campo("Data")->Value()); d && d->isValid()) v.dataAtual = *d;
    if (forma.IsEmpty()) {
        // A code that names no payment form leaves the row without one.
        campo("Código")->SetAsFloat(0);
        for (const char* c : {"Descrição", "FORMA_PAGAMENTO", "DIAS"})
            campo(c)->Clear();
        return;
    }
    const QString tipo = forma.FieldByName(QStringLiteral("tipo"))->AsString();
    campo("Código")->SetValue(forma.FieldByName(QStringLiteral("codigo_forma_pagamento"))->Value());
    campo("Descrição")->SetValue(forma.FieldByName(QStringLiteral("descricao"))->Value());
    campo("FORMA_PAGAMENTO")->SetAsString(tipo);
    campo("DIAS")->SetValue(forma.FieldByName(QStringLiteral("dias"))->Value());
    // A type without a standard description leaves the description already in the row.
    if (const QString descricao = pg::descricaoFormaPagamento(tipo); !descricao.isEmpty())
        campo("DESCRICAO_FORMA_PAGAMENTO")->SetAsString(descricao);
    const bool alcada = alcadaAtiva();
    // With the allowance control on, the date cannot be typed and comes from the calculation
    // below; with it off, the calculated date can still be changed by hand.
    t.grd_FormaPagamento->setColumnReadOnly(t.grd_FormaPagamento->columnIndex(QStringLiteral("Data")),
                                            alcada);
    v.dias = int(forma.FieldByName(QStringLiteral("dias"))->AsInteger());
    v.dataAbate = t.MainTable->FieldByName(QStringLiteral("Data Abate"))->AsDateTime().date();
    v.alcadaAtiva = alcada;
    // The rule decides the date and calls back here to turn a day into a working day. If the query
    // gives the 12th for the 10th, the 12th is used; if it gives no valid date, the 10th stands.
    const QDate vencimento = pg::dataVencimento(v, [this](const QDate& d) {
        Q_DiaUtil.Close();
        Q_DiaUtil.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(m_d.empresa());
        Q_DiaUtil.ParamByName(QStringLiteral("DATA")).SetAsDateTime(d.startOfDay());
        Q_DiaUtil.Open();
        const QDate util = dataDoCampo(Q_DiaUtil.FieldByName(QStringLiteral("DATA")));
        return util.isValid() ? util : d;
    });
    campo("Data")->SetAsDateTime(vencimento.startOfDay());
}

void PaginaFormaPagamento::view_FormaPagamentoCodigoPropertiesButtonClick() {
    const erp::db::Field* prazo = t.MainTable->FindField(QStringLiteral("DIAS_PRAZO_NEGOCIADO"));
    const int diasPrazo = prazo ? int(prazo->AsInteger()) : 0;
    // When the negotiated term applies, the search list is limited by that number of days. The
    // same two parameters are checked again before the post, because a typed code does not pass
    // through this list.
    const bool filtra = pg::prazoNegociadoAtivo(
        inteiroDe(m_d.listaOrdens().Q_Parametro_Compra, "VALIDAR_COTA_OC"),
        inteiroDe(m_d.listaOrdens().Q_Parametro_Compra, "INFORMAR_PRECO_TABELA_OC"), diasPrazo);
    if (!F_PesquisaGlobal5) return;
    const QVariant codigo = F_PesquisaGlobal5->Open(
        filtra ? sqlp::PesquisaFormasPrazo.arg(diasPrazo) : sqlp::PesquisaFormas, 1, 2, 3, pgWordSearch);
    // A null result means nothing was chosen, and the row is left as it was, without entering edit
    // mode.
    if (codigo.isNull()) return;
    auto forma = consulta(sqlp::FormaPorCodigo);
    forma->ParamByName(QStringLiteral("codigo_forma_pagamento")).SetValue(codigo);
    forma->Open();
    // F3 can be pressed on a row that is only being viewed, so editing has to start before the
    // lookup writes its fields.
    if (!editando(Q_Forma_Pagamento)) Q_Forma_Pagamento.Edit();
    aplicaFormaPagamento(*forma);
    // The writes above were made with the flag set and triggered no recalculation, so it is
    // requested here, after the new due date is in place: the available cash is read for that
    // date.
    AtualizaParcelaFormaPagamento();
}

void PaginaFormaPagamento::view_FormaPagamentoCodigoPropertiesEditValueChanged() {
    const QVariant codigo = Q_Forma_Pagamento.FieldByName(QStringLiteral("Código"))->Value();
    // An emptied code stops here, so clearing the cell does not run the lookup for an unknown
    // code, which would write 0 back into it.
    if (erp::purchase_orders::emBranco(codigo)) return;
    const auto n = erp::purchase_orders::numero(codigo);
    auto forma = consulta(sqlp::FormaPorCodigo);
    // Text that is no code finds no payment form.
    forma->ParamByName(QStringLiteral("codigo_forma_pagamento")).SetAsFloat(n ? *n : -1);
    forma->Open();
    aplicaFormaPagamento(*forma);
}

void PaginaFormaPagamento::aplicaEspecie(const QString& codigo) {
    // Serves both the search and the typed value. The flag is needed because "ESPECIE_TITULO" is
    // written below and its OnChange would otherwise call this method again.
    const QScopedValueRollback preenchendo(m_preenchendoPagamento, true);
    if (!editando(Q_Forma_Pagamento)) Q_Forma_Pagamento.Edit();
    auto especie = consulta(sqlp::EspeciePorCodigo);
    especie->ParamByName(QStringLiteral("CODIGO_ESPECIE")).SetAsString(codigo);
    especie->Open();
    erp::db::Field* sequencial = Q_Forma_Pagamento.FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"));
    erp::db::Field* codigoEspecie = Q_Forma_Pagamento.FieldByName(QStringLiteral("ESPECIE_TITULO"));
    // The query's first column is the sequential number and the second the code. Storing the code
    // from the table replaces the typed text with the registered spelling.
    if (!especie->IsEmpty() && !especie->Fields(0)->IsNull()) {
        sequencial->SetValue(especie->Fields(0)->Value());
        codigoEspecie->SetValue(especie->Fields(1)->Value());
    } else {
        sequencial->SetAsFloat(0);
        codigoEspecie->Clear();
    }
    // The refusal comes after the fields are written, so an unknown code is already gone from the
    // row, replaced by 0 and an empty code, when the message appears.
    if (sequencial->IsNull() || sequencial->AsFloat() == 0) recusa(pg::msg::EspecieNecessaria);
}

void PaginaFormaPagamento::view_FormaPagamentoEspeciePropertiesButtonClick() {
    if (!F_PesquisaGlobal5) return;
    const QVariant codigo = F_PesquisaGlobal5->Open(sqlp::PesquisaEspecies, 2, 3, 3, pgWordSearch);
    if (codigo.isNull() || erp::purchase_orders::emBranco(codigo)) return;
    // The code is trimmed and put in upper case, as for typed values, so both ways search with the
    // same form of the code.
    aplicaEspecie(codigo.toString().trimmed().toUpper());
}

void PaginaFormaPagamento::view_FormaPagamentoEspeciePropertiesEditValueChanged() {
    const QString codigo =
        Q_Forma_Pagamento.FieldByName(QStringLiteral("ESPECIE_TITULO"))->AsString().trimmed();
    if (codigo.isEmpty()) return;
    aplicaEspecie(codigo.toUpper());
}

void PaginaFormaPagamento::view_FormaPagamentoFocusedItemChanged(const QString& anterior, const QString&) {
    if (!Q_Forma_Pagamento.Active() || Q_Forma_Pagamento.IsEmpty()) return;
    const auto p =
        erp::purchase_orders::numero(Q_Forma_Pagamento.FieldByName(QStringLiteral("Percentual"))->Value());
    // A percentage that is empty or not a number is remembered as 0.
    PercentualAnteriorFormaPagamento = p ? *p : 0.0;
    if (anterior == QLatin1String("Data")) {
        const QDate d = dataDoCampo(Q_Forma_Pagamento.FieldByName(QStringLiteral("Data")));
        const QDate abate = t.MainTable->FieldByName(QStringLiteral("Data Abate"))->AsDateTime().date();
        // The same day is accepted: with "Data Abate" on 10 March, a payment on 10 March passes
        // and one on 9 March is refused. If either date is missing there is nothing to compare.
        if (d.isValid() && abate.isValid() && d < abate) recusa(pg::msg::DataMenorQueAbate);
    }
    // Leaving "Código" counts too, since a typed code can change the due date and with it the
    // available cash.
    if (anterior == QLatin1String("Percentual") || anterior == QStringLiteral("Código"))
        AtualizaParcelaFormaPagamento();
}

// ---- instalments ----------------------------------------------------------------------------------------

void PaginaFormaPagamento::AtualizaParcelaFormaPagamento() {
    // Outside edit mode nothing is written, so callers such as the focus handler may call this for
    // a row that is only being viewed.
    if (!editando(Q_Forma_Pagamento)) return;
    const QScopedValueRollback preenchendo(m_preenchendoPagamento, true);
    auto campo = [this](const char* n) { return Q_Forma_Pagamento.FieldByName(QString::fromUtf8(n)); };
    // The cash stays at 0 when the row has no valid date or the query returns no row for that day;
    // the status is then worked out against 0.
    double caixa = 0;
    if (const QDate d = dataDoCampo(campo("Data")); d.isValid()) {
        Q_CaixaDisponivel.Close();
        Q_CaixaDisponivel.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(m_d.empresa());
        Q_CaixaDisponivel.ParamByName(QStringLiteral("DATA")).SetAsDateTime(d.startOfDay());
        Q_CaixaDisponivel.Open();
        if (!Q_CaixaDisponivel.IsEmpty()) caixa = Q_CaixaDisponivel.Fields(0)->AsFloat();
    }
    // A missing or unreadable percentage counts as 0, so a row just added can be calculated before
    // it is filled in.
    const auto percentual = erp::purchase_orders::numero(campo("Percentual")->Value());
    const pg::Parcela p =
        pg::parcela(percentual ? *percentual : 0.0,
                    t.MainTable->FieldByName(QStringLiteral("Valor Total"))->AsFloat(), caixa);
    campo("CAIXA_DISPONIVEL")->SetAsFloat(p.caixaDisponivel);
    campo("VALOR_PARCELA")->SetAsFloat(p.valor);
    campo("STATUS_CX")->SetAsString(pg::statusCaixa(p));
}

void PaginaFormaPagamento::GravaParcelasFormaPagamento() {
    if (!Q_Forma_Pagamento.Active()) return;
    // Settles a pending edit first, so the loop reads finished rows. If the row's rules refuse it,
    // the method ends before any instalment is written.
    Q_Forma_Pagamento.CheckBrowseMode();
    const double total = t.MainTable->FieldByName(QStringLiteral("Valor Total"))->AsFloat();
    // Keeps the grid from following the cursor through every row while the loop runs.
    erp::db::DisabledControlsGuard controles(Q_Forma_Pagamento);
    // The rows are updated by a separate statement and not by editing the dataset: each post there
    // would run Q_Forma_PagamentoAfterPost, which closes and reopens the dataset and would disturb
    // the loop.
    auto atualiza = consulta(sqlp::AtualizaParcela);
    {
        // Every instalment or none.
        erp::db::TransactionGuard transacao(*atualiza->database(),
                                            erp::db::TransactionMode::JoinOwnerCommits);
        for (Q_Forma_Pagamento.First(); !Q_Forma_Pagamento.Eof(); Q_Forma_Pagamento.Next()) {
            auto campo = [this](const char* n) {
                return Q_Forma_Pagamento.FieldByName(QString::fromUtf8(n));
            };
            const auto percentual = erp::purchase_orders::numero(campo("Percentual")->Value());
            // Only the value is taken from the result, so the cash argument is passed as 0. The
            // cash written next is the one the row already holds.
            atualiza->ParamByName(QStringLiteral("VALOR_PARCELA"))
                .SetAsFloat(pg::parcela(percentual ? *percentual : 0.0, total, 0).valor);
            atualiza->ParamByName(QStringLiteral("CAIXA_DISPONIVEL"))
                .SetAsFloat(campo("CAIXA_DISPONIVEL")->AsFloat());
            atualiza->ParamByName(QStringLiteral("ID_FORMA_PAGAMEN_ORDEM_COMPRA"))
                .SetAsFloat(campo("ID_FORMA_PAGAMEN_ORDEM_COMPRA")->AsFloat());
            atualiza->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(m_d.ordem());
            atualiza->ExecSQL();
        }
        transacao.commit();
    }
    // The statement went past the dataset, whose rows still hold the old values, so they are read
    // again.
    Q_Forma_Pagamento.Close();
    Q_Forma_Pagamento.Open();
}

void PaginaFormaPagamento::HabilitaEdicaoAlcadaCompra() {
    // With the control off, the locks are left to whatever else sets them.
    if (!alcadaAtiva()) return;
    // With the control on, the order's situation alone decides, and everything below is locked or
    // freed together.
    const bool livre =
        pg::edicaoLiberadaPelaAlcada(true, t.MainTable->FieldByName(QStringLiteral("Situação"))->AsString());
    t.DBGrid13->setReadOnly(!livre);
    t.grd_FormaPagamento->setReadOnly(!livre);
    // The buttons are of different classes; the casts give the list the single element type it
    // needs.
    for (QWidget* w :
         {static_cast<QWidget*>(t.SpeedButton6), static_cast<QWidget*>(t.SpeedButton11),
          static_cast<QWidget*>(t.SpeedButton13), static_cast<QWidget*>(t.SpeedButton15),
          static_cast<QWidget*>(t.SpeedButton16), static_cast<QWidget*>(t.cxButtonAlteraPrecoNegociado)})
        w->setEnabled(livre);
}

// ---- buttons --------------------------------------------------------------------------------------------

void PaginaFormaPagamento::SpeedButton15Click() {
    t.grd_FormaPagamento->setReadOnly(false);
    if (!m_d.listaOrdens().VerificaSituacao(false)) return;
    // A new order is stored before its first payment form.
    if (t.MainTable->State() == DataSetState::Insert) {
        m_d.gravaEAltera();
    }
    forma_pagamento = true;
    // Comes after the order is stored, so that the query opens for the stored order.
    if (!Q_Forma_Pagamento.Active())
        m_d.reabre(Q_Forma_Pagamento, QStringLiteral("ID_ORDEM_COMPRA_GADO"), m_d.ordem());
    Q_Forma_Pagamento.Append();
    if (t.grd_FormaPagamento->isVisible()) t.grd_FormaPagamento->setFocus();
    const int codigo = t.grd_FormaPagamento->columnIndex(QStringLiteral("Código"));
    // RecNo counts from 1 and the grid's rows from 0: record 3 is row 2. With RecNo 0 the result
    // is -1 and the cursor is not moved.
    const int linha = Q_Forma_Pagamento.RecNo() - 1;
    if (codigo >= 0 && linha >= 0)
        t.grd_FormaPagamento->setCurrentIndex(t.grd_FormaPagamento->model()->index(linha, codigo));
}

void PaginaFormaPagamento::SpeedButton16Click() {
    if (!m_d.listaOrdens().VerificaSituacao(false)) return;
    if (!Q_Forma_Pagamento.Active() || Q_Forma_Pagamento.IsEmpty()) return;
    // With cached updates this only marks the row as deleted; the database changes at
    // ApplyUpdates.
    Q_Forma_Pagamento.Delete();
    // The deletion is written at once, before the order is saved.
    try {
        Q_Forma_Pagamento.ApplyUpdates();
    } catch (...) {
        // Brings the row back into the grid when the database refuses the deletion, so the screen
        // does not show as gone a row that is still stored.
        Q_Forma_Pagamento.CancelUpdates();
        throw;
    }
    Q_Forma_Pagamento.CommitUpdates();
}
