/*
 * Moves one purchase order to a new slaughter date and shipping date. The order's number is fixed
 * at construction, and the constructor also prepares three queries: one for the order's state, one
 * for a purchasing parameter and one that performs the change. A click on btnReprogramar
 * validates, asks for confirmation, reads the parameter and then executes. Only a completed change
 * sets the modal result to mrOk.
 */
#include "purchase_orders/schedule/U_OrdemCompraReprogramar.h"

#include <QGridLayout>
#include <QLabel>

#include "forms/FormParts.h"
#include "forms/ScreenKit.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "purchase_orders/schedule/EscalaAbateRegras.h"
#include "purchase_orders/schedule/EscalaAbateSql.h"

using erp::db::FieldType;
using erp::ui::connectHandler;
namespace po = erp::purchase_orders;

TF_OrdemCompraReprogramar::TF_OrdemCompraReprogramar(QWidget* AOwner, double AID) : TF_Single_Form5(AOwner) {
    setObjectName(QStringLiteral("F_OrdemCompraReprogramar"));
    SetCaption(QStringLiteral("Reprogramar para Nova Data de Abate"));
    FIDOrdemCompraGado = AID;

    btnReprogramar = erp::forms::addBarButton(ToolBar1, QStringLiteral("btnReprogramar"),
                                              QStringLiteral("&Reprogramar"), {}, QSize(100, 26));
    erp::forms::setBoldNavy(btnReprogramar);

    Label1 = new QLabel(QStringLiteral("Nova Data de Abate"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    edtDataAbate = new erp::ui::DbDateEdit(this);
    edtDataAbate->setObjectName(QStringLiteral("edtDataAbate"));
    Label2 = new QLabel(QStringLiteral("Data Embarque"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    edtDataEmbarque = new erp::ui::DbDateEdit(this);
    edtDataEmbarque->setObjectName(QStringLiteral("edtDataEmbarque"));
    for (auto* e : {edtDataAbate, edtDataEmbarque})
        e->setFixedWidth(110);
    auto* grade = new QGridLayout;
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(edtDataAbate, 0, 1);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(edtDataEmbarque, 1, 1);
    grade->setColumnStretch(2, 1);
    ClientLayout()->addLayout(grade);
    ClientLayout()->addStretch(1);
    resize(400, 120);

    // The queries are only set up here. Q_OrdemCompra is opened by the validation, the other two
    // by the click once the user has confirmed.
    erp::forms::setUpQuery(Q_OrdemCompra, "Q_OrdemCompra", po::sql::OrdemReprogramacao);
    for (const char* n : {"ACEITE_NEGOCIACAO_FUTURA", "NEGOCIACAO_MERCADO_FUTURO", "ABATE_INICIADO"})
        Q_OrdemCompra.DeclareFieldType(QString::fromLatin1(n), FieldType::Integer);
    Q_OrdemCompra.DeclareFieldType(QStringLiteral("SITUACAO_NEGOCIACAO_M_FUTURO"), FieldType::String);
    erp::forms::setUpQuery(Q_Parametro, "Q_Parametro", po::sql::ParametroReprogramacao);
    Q_Parametro.DeclareFieldType(QStringLiteral("ATIVA_ALCADA_COMPRA"), FieldType::Integer);
    erp::forms::setUpQuery(Q_ExecutaAlteracao, "Q_ExecutaAlteracao", po::sql::ExecutaReprogramacao);

    connectHandler(btnReprogramar, &QToolButton::clicked, this,
                   &TF_OrdemCompraReprogramar::btnReprogramarClick);
}

void TF_OrdemCompraReprogramar::FormShow() {
    // The base goes first because the positions set below must be the last ones applied to the
    // bar. B_Sair starts where the action button ends, at 100 when that button keeps its requested
    // width.
    TF_Single_Form5::FormShow();
    // The action comes first on the bar.
    btnReprogramar->move(0, btnReprogramar->y());
    B_Sair->move(btnReprogramar->width(), B_Sair->y());
}

// Gathers the typed dates and the order's stored state into one record and lets
// recusaReprogramacao judge it, so the messages and their order live there. If the order is not
// found, the record's defaults stay, which raise no objection, and the dates alone decide.
bool TF_OrdemCompraReprogramar::ValidaReprogramacao() {
    po::EntradaReprogramacao e;
    e.novaDataAbate = edtDataAbate->Date();
    e.dataEmbarque = edtDataEmbarque->Date();
    e.hoje = hoje;
    // Reopened on each click, so a slaughter started or a negotiation accepted while the dialog
    // was open is noticed.
    Q_OrdemCompra.Close();
    Q_OrdemCompra.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(FIDOrdemCompraGado);
    Q_OrdemCompra.Open();
    if (!Q_OrdemCompra.IsEmpty()) {
        auto inteiro = [this](const char* n) {
            return Q_OrdemCompra.FieldByName(QString::fromLatin1(n))->AsInteger();
        };
        // The negotiation blocks the move only when all three values agree: both flags at 1 and
        // the situation at "A". With the flags at 1 and the situation at "P", the order may still
        // move.
        e.abateIniciado = inteiro("ABATE_INICIADO");
        e.aceiteNegociacaoFutura = inteiro("ACEITE_NEGOCIACAO_FUTURA");
        e.negociacaoMercadoFuturo = inteiro("NEGOCIACAO_MERCADO_FUTURO");
        e.situacaoNegociacaoMFuturo =
            Q_OrdemCompra.FieldByName(QStringLiteral("SITUACAO_NEGOCIACAO_M_FUTURO"))->AsString();
    }
    const QString recusa = po::recusaReprogramacao(e);
    if (recusa.isEmpty()) return true;
    erp::ui::dialogs().MessageDlg(recusa, erp::ui::MsgDlgType::Error, erp::ui::MsgDlgButtons::Ok);
    return false;
}

void TF_OrdemCompraReprogramar::btnReprogramarClick() {
    // Validation comes before the question, so the user is not asked to confirm a move that would
    // be refused. Its message has already been shown when it returns false.
    if (!ValidaReprogramacao()) return;
    if (erp::ui::dialogs().MessageDlg(po::msg::ConfirmaReprogramar, erp::ui::MsgDlgType::Confirmation,
                                      erp::ui::MsgDlgButtons::YesNo) != erp::ui::DialogResult::Yes)
        return;
    // The parameter read shares this block with the change itself, so a failure in either gives
    // the same message, and the early return leaves the dialog's dates in place for another try.
    try {
        Q_Parametro.Close();
        Q_Parametro.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(FIDOrdemCompraGado);
        Q_Parametro.Open();
        // Returns a reference, so the setters below act on the parameters of Q_ExecutaAlteracao
        // itself. All four are bound before ExecSQL.
        auto p = [this](const char* n) -> erp::db::Param& {
            return Q_ExecutaAlteracao.ParamByName(QString::fromLatin1(n));
        };
        p("ID_ORDEM_COMPRA_GADO").SetAsFloat(FIDOrdemCompraGado);
        p("DATA_ABATE").SetAsDate(edtDataAbate->Date());
        p("DATA_EMBARQUE").SetAsDate(edtDataEmbarque->Date());
        // 0 is passed when the parameter query finds no row for the order.
        p("ATIVA_ALCADA_COMPRA")
            .SetAsFloat(Q_Parametro.IsEmpty()
                            ? 0
                            : Q_Parametro.FieldByName(QStringLiteral("ATIVA_ALCADA_COMPRA"))->AsInteger());
        // One call moves the order, its lots and the allowance's day; a refusal takes the whole call back.
        Q_ExecutaAlteracao.ExecSQL();
    } catch (const erp::db::EDatabaseError& e) {
        erp::ui::dialogs().MessageDlg(po::msg::FalhaReprogramar + QStringLiteral("\rErro: ") + e.Message(),
                                      erp::ui::MsgDlgType::Error, erp::ui::MsgDlgButtons::Ok);
        return;
    }
    // Reached only after the change went through; a refusal, a declined question or a database
    // error returns earlier and leaves the result untouched.
    SetModalResult(erp::ui::mrOk);
}
