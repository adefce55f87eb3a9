/*
 * Edits one instalment: payment form, title type, due date, percentage, value and account. The
 * base class lays out the fields over a data source, and TF_AcertoDetalheItem adds the behaviour
 * on the current record of the parent editor's Q_FormaPagamento. Leaving the payment form fills
 * the due date and the account, leaving the percentage may fill the value, and leaving the account
 * checks it. The search buttons store the chosen code and then call the same exit handlers, so
 * typed and searched codes follow one path.
 */
#include "lots_settlement/settlement/U_AcertoDetalheItem.h"

#include <QLabel>
#include <QToolButton>
#include <memory>

#include "forms/LayoutBuilder.h"
#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal5.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/lots/LotesRegras.h"
#include "lots_settlement/settlement/AcertoRegras.h"
#include "lots_settlement/settlement/AcertoSql.h"
#include "lots_settlement/settlement/U_Acerto.h"
#include "lots_settlement/settlement/U_AcertoDetalhe.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbLookupCombo.h"

using namespace erp::forms;
using namespace erp::forms::layout;
using namespace erp::lots_settlement;
namespace sqla = erp::lots_settlement::sql_acerto;

TCF_DetalheAcertoFormaPagamento::TCF_DetalheAcertoFormaPagamento(erp::db::DataSource* s, QWidget* parent)
    : TF_DetailGrid5(parent) {
    setObjectName(QStringLiteral("F_AcertoDetalheItem"));
    SetCaption(QStringLiteral("Itens do Acerto Forma de Pagamento"));
    resize(560, 260);
    setUpQuery(Q_EspecieTitulo, "Q_EspecieTitulo", sqla::EspecieTitulo, &DS_EspecieTitulo);

    QWidget* c = new QWidget(this);
    DBEdit1 = fieldEdit(c, "DBEdit1", s, "CODIGO_FORMA_PAGAMENTO");
    DBEdit1->setMaximumWidth(80);
    SpeedButton12 = searchButton(c, "SpeedButton12");
    DBEditFormaPagamento = shownName(c, "DBEditFormaPagamento", s, "Forma Pagamento");
    DBLookupComboBox1 =
        lookupCombo(c, "DBLookupComboBox1", &DS_EspecieTitulo, "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE");
    // The combo works with two sources: DS_EspecieTitulo supplies the choices, while this one is
    // the instalment that receives the chosen key.
    DBLookupComboBox1->SetDataSource(s);
    DBLookupComboBox1->SetDataField(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"));
    DBEditData = fieldEdit(c, "DBEditData", s, "DATA");
    DBEditData->setMaximumWidth(110);
    DBEdit3 = fieldEdit(c, "DBEdit3", s, "PERCENTAGEM");
    DBEdit3->setMaximumWidth(90);
    DBEdit4 = fieldEdit(c, "DBEdit4", s, "VALOR");
    DBEdit4->setMaximumWidth(130);
    LabelEmpenho = label(c, "Empenho");
    DBEdit2 = fieldEdit(c, "DBEdit2", s, "CODIGO_EMPENHO");
    DBEdit2->setMaximumWidth(100);
    SpeedButton1 = searchButton(c, "SpeedButton1");
    DBEditEmpenho = shownName(c, "DBEditEmpenho", s, "Empenho");
    Grid{"Forma Pagamento",
         searchLine(DBEdit1, SpeedButton12, DBEditFormaPagamento),
         br,
         "Espécie Título",
         DBLookupComboBox1,
         br,
         "Vencimento",
         DBEditData,
         br,
         "Porcentagem",
         Row{DBEdit3, "%", stretch},
         br,
         "Valor",
         DBEdit4,
         br,
         LabelEmpenho,
         searchLine(DBEdit2, SpeedButton1, DBEditEmpenho)}
        .attachTo(c);
    ClientLayout()->addWidget(c);
    FirstTabField = DBEdit1;
}

// The base is built before m_detalhe is set, so its arguments come from the parameter and not from
// the member.
TF_AcertoDetalheItem::TF_AcertoDetalheItem(TF_AcertoDetalhe& detalhe, QWidget* parent)
    : TCF_DetalheAcertoFormaPagamento(&detalhe.DS_FormaPagamento, parent ? parent : &detalhe),
      m_detalhe(detalhe) {
    using erp::ui::connectHandler;
    SetOnExit(DBEdit1, [this](QObject*) { DBEdit1Exit(); });
    SetOnExit(DBEdit3, [this](QObject*) { DBEdit3Exit(); });
    SetOnExit(DBEdit2, [this](QObject*) { DBEdit2Exit(); });
    connectHandler(SpeedButton12, &QToolButton::clicked, this, &TF_AcertoDetalheItem::SpeedButton12Click);
    connectHandler(SpeedButton1, &QToolButton::clicked, this, &TF_AcertoDetalheItem::SpeedButton1Click);
    // The instalments are written with their settlement's total checked, in the save's transaction.
    OnCommit = [this](int tipo) {
        // The total is checked when tipo is 0; other values commit without it.
        if (tipo == 0) m_detalhe.ConfereTotalParcelas();
    };
}

erp::db::Field* TF_AcertoDetalheItem::campo(const char* nome) const {
    return m_detalhe.Q_FormaPagamento.FieldByName(QString::fromUtf8(nome));
}

void TF_AcertoDetalheItem::travaVencimento(bool trava) {
    DBEditData->SetReadOnly(trava);
    DBEditData->setEnabled(!trava);
}

void TF_AcertoDetalheItem::FormShow() {
    TF_DetailGrid5::FormShow();
    Q_EspecieTitulo.Close();
    Q_EspecieTitulo.Open();
    // The key is set by hand once the choices have been reloaded, so the combo can match the
    // stored value to a row.
    DBLookupComboBox1->SetKeyValue(campo("SEQUENCIAL_ESPECIE_TITULO")->Value());
    // An existing instalment keeps its date locked unless its payment form is the free one. A new
    // one has no form yet, so its lock is decided in DBEdit1Exit.
    if (m_detalhe.Q_FormaPagamento.State() == erp::db::DataSetState::Edit)
        travaVencimento(campo("CODIGO_FORMA_PAGAMENTO")->AsInteger() != kFormaPagamentoLivre);
    // Kept in a member because the account search picks its query by it later.
    plano_contas_unificado = LeConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt();
    LabelEmpenho->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil")
                                                      : QStringLiteral("Empenho"));
}

void TF_AcertoDetalheItem::SpeedButton12Click() {
    if (!F_PesquisaGlobal5) return;
    const QVariant v = F_PesquisaGlobal5->Open(sqla::PesquisaFormaPagamento, 1, 2, 3, pgSingle);
    if (v.isNull() || !v.isValid()) return;
    DBEdit1->setFocus();
    campo("CODIGO_FORMA_PAGAMENTO")->SetValue(v);
    // Setting the field from code does not count as leaving it, so the exit step is called
    // directly to fill the dependent fields.
    DBEdit1Exit();
}

void TF_AcertoDetalheItem::DBEdit1Exit() {
    erp::db::Field* forma = campo("CODIGO_FORMA_PAGAMENTO");
    // Without a payment form, the date and account already in the record stay as they are.
    if (forma->IsNull() || forma->AsFloat() == 0) return;
    erp::db::Query q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SetSQL(sqla::FormaPagamentoDias);
    q.ParamByName(QStringLiteral("forma")).SetValue(forma->Value());
    q.Open();
    std::optional<int> dias;
    if (!q.IsEmpty()) {
        campo("Forma Pagamento")->SetValue(q.FieldByName(QStringLiteral("descricao"))->Value());
        if (!q.FieldByName(QStringLiteral("dias"))->IsNull())
            dias = q.FieldByName(QStringLiteral("dias"))->AsInteger();
    }
    // The two uses of the days differ. A form found with 30 days gives 30 to both; one found with
    // null days counts as 0 here but stays empty for origemEmpenho below; an unknown form is empty
    // in both. The starting date is the server's, so a wrong workstation clock does not move the
    // due date.
    const Vencimento v =
        vencimento(forma->AsInteger(), q.IsEmpty() ? std::nullopt : std::optional<int>(dias.value_or(0)),
                   RetornaDataHoraServidor().date());
    // A computed date is stored and locked, and the focus moves past it. An editable one is
    // unlocked with its present content kept. If neither applies, both date and lock stay
    // unchanged.
    if (v.data) {
        campo("DATA")->SetAsDateTime(v.data->startOfDay());
        travaVencimento(true);
        DBLookupComboBox1->setFocus();
    } else if (v.editavel) {
        travaVencimento(false);
    }

    const bool transferencia =
        m_detalhe.lista().MainTable.FieldByName(QStringLiteral("COMPRA_TRANSFERENCIA"))->AsFloat() != 0;
    QVariant empenho;
    switch (origemEmpenho(transferencia, dias)) {
    case OrigemEmpenho::Transferencia:
        // The transfer account comes from the parameters the list loaded on show; if they gave no
        // row, the account becomes null.
        empenho =
            m_detalhe.lista().Q_Parametros.Active() && !m_detalhe.lista().Q_Parametros.IsEmpty()
                ? m_detalhe.lista().Q_Parametros.FieldByName(QStringLiteral("empenho_transferencia"))->Value()
                : QVariant();
        break;
    case OrigemEmpenho::APrazo:
        empenho = LeConfiguracao(QStringLiteral("EMPENHO_A_PRAZO"));
        break;
    case OrigemEmpenho::AVista:
        empenho = LeConfiguracao(QStringLiteral("EMPENHO_A_VISTA"));
        break;
    }
    // This replaces an account chosen earlier by hand, even with null, whenever the exit step runs
    // with a payment form filled in.
    campo("CODIGO_EMPENHO")->SetValue(empenho);
    // The description is stored beside the code and does not follow it by itself, so it is looked
    // up again or emptied here.
    campo("Empenho")->SetValue(
        empenho.isNull() ? QVariant()
                         : BuscaValorCampo(QStringLiteral("TORQA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                                           QStringLiteral("CODIGO_EMPENHO"), QString(), empenho));
}

void TF_AcertoDetalheItem::DBEdit3Exit() {
    erp::db::Field* valor = campo("VALOR");
    const std::optional<double> atual =
        valor->IsNull() ? std::nullopt : std::optional<double>(valor->AsFloat());
    const double liquido =
        m_detalhe.lista().MainTable.FieldByName(QStringLiteral("VALOR_LIQUIDO"))->AsFloat();
    // The present value goes along as an optional so that null differs from 0. An empty answer
    // leaves VALOR untouched.
    if (const auto novo = valorDaPorcentagem(atual, campo("PERCENTAGEM")->AsFloat(), liquido))
        valor->SetAsFloat(*novo);
}

double TF_AcertoDetalheItem::Redonda(int casas, double VR) {
    // The full qualification is needed: a bare Redonda would find this member and call itself
    // without end.
    return erp::lots_settlement::Redonda(casas, VR);
}

void TF_AcertoDetalheItem::SpeedButton1Click() {
    if (!F_PesquisaGlobal5) return;
    // Under the unified plan the search is limited to the settlement's company, the same company
    // the check before the post uses.
    const QVariant v =
        plano_contas_unificado == 1
            ? F_PesquisaGlobal5->Open(
                  sqla::PesquisaEmpenhoPlanoUnificado, 1, 2, 3, pgSingle,
                  {{QStringLiteral("EMPRESA"),
                    m_detalhe.lista().MainTable.FieldByName(QStringLiteral("Empresa"))->Value()}})
            : F_PesquisaGlobal5->Open(sqla::PesquisaEmpenho, 1, 2, 3, pgSingle);
    if (v.isNull() || !v.isValid()) return;
    DBEdit2->setFocus();
    campo("CODIGO_EMPENHO")->SetValue(v);
    DBEdit2Exit();
}

void TF_AcertoDetalheItem::DBEdit2Exit() {
    erp::db::Field* empenho = campo("CODIGO_EMPENHO");
    // No account is allowed here: the description is emptied so that an old name does not remain,
    // and no refusal follows.
    if (empenho->IsNull() || empenho->AsFloat() == 0) {
        campo("Empenho")->Clear();
        return;
    }
    erp::db::Query q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SetSQL(sqla::Empenho);
    q.ParamByName(QStringLiteral("codigo_empenho")).SetValue(empenho->Value());
    q.Open();
    // Written before the refusal test, so a refused account still shows its name, and an unknown
    // one shows none.
    campo("Empenho")->SetValue(q.IsEmpty() ? QVariant()
                                           : q.FieldByName(QStringLiteral("descricao"))->Value());
    // With no row found, the two 1s only fill the arguments, since there are no fields to read;
    // the first argument, false, reports the unknown code.
    const auto recusa = recusaEmpenho(
        !q.IsEmpty(), q.IsEmpty() ? 1 : q.FieldByName(QStringLiteral("ativo"))->AsInteger(),
        q.IsEmpty() ? 1 : q.FieldByName(QStringLiteral("tipo_empenho_financeiro"))->AsInteger());
    if (!recusa) return;
    erp::ui::dialogs().MessageDlg(*recusa, erp::ui::MsgDlgType::Warning, erp::ui::MsgDlgButtons::Ok);
    // The focus returns to the account before the abort, because nothing after the abort would
    // run.
    DBEdit2->setFocus();
    erp::ui::Abort();
}
