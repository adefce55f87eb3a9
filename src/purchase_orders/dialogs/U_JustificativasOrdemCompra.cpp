/*
 * Three modal dialogs that collect a reason, each handing it over differently. The cancellation
 * dialog edits the order list's current row directly and sends it to the database on leaving. The
 * price dialog stores nothing: its text stays in the memo and its modal result tells which button
 * was used. The lot-price dialog offers a list of reasons and runs an update of its own on OK.
 * Each one replaces the click handling of a button inherited from its base form, so the old
 * connections are removed before the new one is made.
 */
#include "purchase_orders/dialogs/U_JustificativasOrdemCompra.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

#include "forms/FormParts.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "platform/ui/controls/DbMemo.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "purchase_orders/states/OrdemCompraEstadosRegras.h"
#include "purchase_orders/states/OrdemCompraEstadosSql.h"

using erp::db::DataSetState;
using erp::ui::connectHandler;
namespace sqle = erp::purchase_orders::sql::estados;

namespace {

// The base's leave button runs `handler` instead of only closing.
template <class F, class H> void trocaSaida(F* form, H handler) {
    // The null slot matches every clicked connection from this button to the form, whatever the
    // base connected. Connections to other receivers stay.
    QObject::disconnect(form->B_Sair, &QToolButton::clicked, form, nullptr);
    connectHandler(form->B_Sair, &QToolButton::clicked, form, handler);
}

// A label under a memo that says how much room is left.
void mostraEspaco(erp::ui::DbMemo* memo, QBoxLayout* layout) {
    // The label starts with the current text and then follows the signal. Its object name is built
    // from the memo's, for example DBMemo1 gives DBMemo1Espaco, so the memo must be named before
    // this call.
    auto* espaco = new QLabel(memo->roomText(), memo->parentWidget());
    espaco->setObjectName(memo->objectName() + QStringLiteral("Espaco"));
    QObject::connect(memo, &erp::ui::DbMemo::roomChanged, espaco, &QLabel::setText);
    layout->addWidget(espaco);
}

} // namespace

// ---- cancellation -----------------------------------------------------------------------------------------

TF_JustificativaOrdemCompraGado::TF_JustificativaOrdemCompraGado(TF_OrdemCompra& lista, QWidget* parent)
    : TF_Single_Form5(parent), m_lista(lista) {
    // The list is kept by reference, so it must outlive this dialog.
    setObjectName(QStringLiteral("F_JustificativaOrdemCompraGado"));
    SetCaption(QStringLiteral("Justificativa Ordem de Compra Gado"));
    B_Sair->setText(QStringLiteral("&Gravar"));
    B_Sair->setToolTip(QStringLiteral("Gravar a justificativa"));
    DBMemo1 = new erp::ui::DbMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->SetMaxLength(2000);
    // The memo is bound to the list's own data source: typing changes the order row the list is
    // positioned on, not a copy.
    DBMemo1->SetDataSource(&lista.DS_MainTable);
    DBMemo1->SetDataField(QStringLiteral("justificativa_cancelamento"));
    ClientLayout()->addWidget(DBMemo1, 1);
    mostraEspaco(DBMemo1, ClientLayout());
    resize(480, 240);
    trocaSaida(this, &TF_JustificativaOrdemCompraGado::B_SairClick);
}

void TF_JustificativaOrdemCompraGado::FormShow() {
    TF_Single_Form5::FormShow();
    erp::db::Query& t = m_lista.MainTable;
    // A bound memo needs a row in an editing state. A row already being edited or inserted is left
    // as it is, so its pending changes stay.
    if (t.State() != DataSetState::Edit && t.State() != DataSetState::Insert) t.Edit();
    DBMemo1->setFocus(Qt::OtherFocusReason);
}

void TF_JustificativaOrdemCompraGado::B_SairClick() {
    Close();
    erp::db::Query& t = m_lista.MainTable;
    if (t.State() == DataSetState::Edit || t.State() == DataSetState::Insert) {
        // The text is copied to the field explicitly before Post, so the posted row holds what the
        // memo shows even if the control has not yet passed its last changes on.
        DBMemo1->writeToField(*t.FieldByName(QStringLiteral("justificativa_cancelamento")));
        t.Post();
    }
    // The order matters: Post first completes the row in the dataset, ApplyUpdates then sends the
    // pending changes and CommitUpdates closes that batch. This runs even when the row was not
    // being edited.
    t.ApplyUpdates();
    t.CommitUpdates();
    // The row goes back to edit state, so callers get it as FormShow had put it and not as a
    // browsed row.
    t.Edit();
}

// ---- prices above the table -------------------------------------------------------------------------------

TF_OrdemCompraJustificativaPreco::TF_OrdemCompraJustificativaPreco(QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_OrdemCompraJustificativaPreco"));
    SetCaption(QStringLiteral("Justifique Negociação Acima da Tabela de Preços"));
    B_Sair->setText(QStringLiteral("&Confirmar"));
    B_Sair->setToolTip(QStringLiteral("Confirmar a justificativa"));
    B_Cancelar = erp::forms::addBarButton(ToolBar1, QStringLiteral("B_Cancelar"), QStringLiteral("C&ancelar"),
                                          QStringLiteral("Fechar a tela"));
    // Placed 2 pixels right of the confirm button: with B_Sair at x 4 and 60 wide, this one starts
    // at x 66. The confirm button needs its final text and width by then.
    B_Cancelar->move(B_Sair->x() + B_Sair->width() + 2, B_Sair->y());
    // As long as the order's column takes.
    auto* memo = new erp::ui::DbMemo(this);
    memo->SetMaxLength(2000);
    // The public member has the plain editor type, while the local pointer keeps the DbMemo type
    // that mostraEspaco needs. No data source is set, so the text lives only in this widget.
    MemoJustificativa = memo;
    MemoJustificativa->setObjectName(QStringLiteral("MemoJustificativa"));
    ClientLayout()->addWidget(MemoJustificativa, 1);
    mostraEspaco(memo, ClientLayout());
    resize(520, 260);
    // Both only close; the caller reads which one did.
    trocaSaida(this, [this] { SetModalResult(erp::ui::mrOk); });
    connectHandler(B_Cancelar, &QToolButton::clicked, this, [this] { SetModalResult(erp::ui::mrCancel); });
}

// ---- lot-price reason -------------------------------------------------------------------------------------

TF_OrdemCompraDetalheJustificativa::TF_OrdemCompraDetalheJustificativa(QWidget* parent) : TFilter5(parent) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalheJustificativa"));
    SetCaption(QStringLiteral("Justificativa"));
    Q_MotivoReclassificacao.Name = QStringLiteral("Q_MotivoReclassificacao");
    Q_MotivoReclassificacao.DatabaseName = QStringLiteral("Data_Base");
    Q_MotivoReclassificacao.SetSQL(sqle::MotivosReclassificacao);
    DS_MotivoReclassificacao.SetDataSet(&Q_MotivoReclassificacao);
    Label1 = new QLabel(QStringLiteral("Informe a justificativa por modificar o valor unitário"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cbMotivo = new erp::ui::DbLookupCombo(this);
    cbMotivo->setObjectName(QStringLiteral("cbMotivo"));
    cbMotivo->SetListSource(&DS_MotivoReclassificacao);
    // The combo shows DESCRICAO, but KeyValue gives this id, which is what OkClick stores.
    cbMotivo->SetKeyField(QStringLiteral("ID_MOTIVO_RECLASSIFICACAO"));
    cbMotivo->SetListField(QStringLiteral("DESCRICAO"));
    ClientLayout()->setContentsMargins(10, 10, 10, 10);
    ClientLayout()->addWidget(Label1);
    ClientLayout()->addWidget(cbMotivo);
    ClientLayout()->addStretch(1);
    resize(420, 130);
    // The base's click connection is removed because OkClick must check and store first; it calls
    // SpeedButton2Click itself at the end.
    QObject::disconnect(SpeedButton2, &QToolButton::clicked, this, nullptr);
    connectHandler(SpeedButton2, &QToolButton::clicked, this, &TF_OrdemCompraDetalheJustificativa::OkClick);
}

void TF_OrdemCompraDetalheJustificativa::FormShow() {
    // Closing before opening rereads the reasons each time the dialog is shown.
    Q_MotivoReclassificacao.Close();
    Q_MotivoReclassificacao.Open();
}

void TF_OrdemCompraDetalheJustificativa::OkClick() {
    const QVariant motivo = cbMotivo->KeyValue();
    // With no reason chosen the dialog stays open and nothing is written.
    if (!motivo.isValid() || motivo.isNull()) {
        erp::ui::dialogs().MessageDlg(erp::purchase_orders::msg::InformeMotivo, erp::ui::MsgDlgType::Error,
                                      erp::ui::MsgDlgButtons::Ok);
        return;
    }
    auto q = erp::purchase_orders::consulta(sqle::AtualizaMotivoLotePreco);
    q->ParamByName(QStringLiteral("id_motivo_reclassificacao")).SetAsFloat(motivo.toDouble());
    // The caller must set this id before showing the dialog; it starts at 0, and the update is
    // bound to whatever it holds.
    q->ParamByName(QStringLiteral("id_lote_abate_preco")).SetAsFloat(id_lote_abate_preco);
    q->ExecSQL();
    // Comes last, so an exception from ExecSQL leaves before the base's OK step and the dialog is
    // not accepted without a stored reason.
    SpeedButton2Click();
}
