/*
 * Takes a day from the user and closes or reopens the forecast of one line on it. The caller sets
 * vDataAbate, vIdLinhaProducao and the text of btnFechar before showing the dialog, and that text
 * decides which of the two actions a click performs. Either way btnFecharClick checks the date,
 * asks for confirmation, reads the orders and lets a rule function object before executa runs the
 * SQL block. The dialog closes itself only after the block has succeeded.
 */
#include "purchase_orders/schedule/U_OrdemCompraFecharPrevisaoEscala.h"
#include "forms/Recusa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <memory>

#include "forms/FormParts.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "purchase_orders/schedule/EscalaAbateRegras.h"
#include "purchase_orders/schedule/EscalaAbateSql.h"

using erp::forms::recusa;

using erp::ui::connectHandler;
namespace po = erp::purchase_orders;

namespace {

// Binds line and day for all the queries here, so an SQL text passed in must contain both
// ID_LINHA_PRODUCAO and DATA_ABATE.
std::unique_ptr<erp::db::Query> consulta(const QString& sql, double linha, const QDate& data) {
    auto q = std::make_unique<erp::db::Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(sql);
    q->ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).SetAsFloat(linha);
    q->ParamByName(QStringLiteral("DATA_ABATE")).SetAsDate(data);
    return q;
}

} // namespace

TF_OrdemCompraFecharPrevisaoEscala::TF_OrdemCompraFecharPrevisaoEscala(QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_OrdemCompraFecharPrevisaoEscala"));
    SetCaption(QStringLiteral("Fechar Previsão de Abate"));

    btnFechar = erp::forms::addBarButton(ToolBar1, QStringLiteral("btnFechar"), po::CaptionFecharPrevisao, {},
                                         QSize(170, 26));
    erp::forms::setBoldNavy(btnFechar);
    btnFechar->move(0, btnFechar->y());

    Label1 = new QLabel(QStringLiteral("Data Abate"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    edtDataAbate = new erp::ui::DbDateEdit(this);
    edtDataAbate->setObjectName(QStringLiteral("edtDataAbate"));
    edtDataAbate->setFixedWidth(110);
    auto* linha = new QHBoxLayout;
    linha->addWidget(Label1);
    linha->addWidget(edtDataAbate);
    linha->addStretch(1);
    ClientLayout()->addLayout(linha);
    ClientLayout()->addStretch(1);
    resize(380, 100);

    // Drops the connections from this button to the dialog made by the base. B_SairClick calls the
    // base's version itself, so keeping them could run that part twice.
    QObject::disconnect(B_Sair, &QToolButton::clicked, this, nullptr);
    connectHandler(B_Sair, &QToolButton::clicked, this, &TF_OrdemCompraFecharPrevisaoEscala::B_SairClick);
    connectHandler(btnFechar, &QToolButton::clicked, this,
                   &TF_OrdemCompraFecharPrevisaoEscala::btnFecharClick);
}

void TF_OrdemCompraFecharPrevisaoEscala::FormShow() {
    TF_Single_Form5::FormShow();
    // vDataAbate only fills the field. The click and executa read the field, so the user may pick
    // another day, while the line stays the caller's.
    edtDataAbate->SetDate(vDataAbate);
    // The base lays the bar out as it shows; the action comes first.
    btnFechar->move(0, btnFechar->y());
    B_Sair->move(btnFechar->width(), B_Sair->y());
}

void TF_OrdemCompraFecharPrevisaoEscala::B_SairClick() {
    TF_Single_Form5::B_SairClick();
    Close();
}

bool TF_OrdemCompraFecharPrevisaoEscala::confirma(const QString& pergunta) {
    return erp::ui::dialogs().MessageDlg(pergunta, erp::ui::MsgDlgType::Confirmation,
                                         erp::ui::MsgDlgButtons::YesNo) == erp::ui::DialogResult::Yes;
}

void TF_OrdemCompraFecharPrevisaoEscala::btnFecharClick() {
    const QDate data = edtDataAbate->Date();
    // The code below each recusa call counts on it not returning: no return statement follows it.
    if (data.isNull()) recusa(po::msg::DataAbateObrigatoriaPrevisao);

    // The caption is the mode switch and is compared whole, "&" included. Any other text takes the
    // reopening path, so changing the caption in one place only would turn a closing into a
    // reopening.
    if (btnFechar->text() == po::CaptionFecharPrevisao) {
        if (!confirma(po::msg::ConfirmaFecharPrevisao)) return;
        auto ordens = consulta(po::sql::SituacoesPrevisao, vIdLinhaProducao, data);
        ordens->Open();
        QStringList situacoes;
        // A day without orders leaves the list empty, which the rule answers with SemOrdemNaData.
        for (ordens->First(); !ordens->Eof(); ordens->Next())
            situacoes << ordens->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        if (const QString r = po::recusaFechamentoPrevisao(situacoes); !r.isEmpty()) recusa(r);
        executa(po::sql::FecharPrevisao);
        return;
    }

    if (!confirma(po::msg::ConfirmaReabrirPrevisao)) return;
    auto lotes = consulta(po::sql::LoteFechadoPrevisao, vIdLinhaProducao, data);
    lotes->Open();
    auto ordens = consulta(po::sql::SituacoesPrevisao, vIdLinhaProducao, data);
    ordens->Open();
    int quantas = 0;
    for (ordens->First(); !ordens->Eof(); ordens->Next())
        ++quantas;
    // A lot with a closing date outranks a missing order: with QTD at 1 and no orders, the user
    // reads EscalaJaFechada.
    if (const QString r =
            po::recusaReaberturaPrevisao(lotes->FieldByName(QStringLiteral("QTD"))->AsInteger() > 0, quantas);
        !r.isEmpty())
        recusa(r);
    executa(po::sql::ReabrirPrevisao);
}

void TF_OrdemCompraFecharPrevisaoEscala::executa(const QString& bloco) {
    try {
        auto q = consulta(bloco, vIdLinhaProducao, edtDataAbate->Date());
        q->ExecSQL();
    } catch (const erp::db::EDatabaseError& e) {
        erp::ui::dialogs().MessageDlg(po::msg::ErroFecharEscala + e.Message(), erp::ui::MsgDlgType::Warning,
                                      erp::ui::MsgDlgButtons::Ok);
        return;
    }
    Close();
}
