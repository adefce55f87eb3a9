/*
 * Asks for the number of instalments, the due date rule and the origin, has geraParcelas create
 * them, and moves the title detail to the last one created. AcaoParcelas owns the entry point: it
 * saves the open title, fills in the defaults, shows the dialog and then reopens the detail's
 * datasets. The two sides meet in v_new_sequencial, where 0 means that no run finished and the
 * detail goes back to the source title. Pending edits have to be saved before a run, because the
 * generator reads the source from the database.
 */
#include "payables/instalments/U_GerarParcelasContasPagar.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include "forms/EditorSupport.h"
#include "forms/FormParts.h"
#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal.h"
#include "frame/U_Funcoes.h"
#include "payables/allocation/PaginaRateio.h"
#include "payables/detail/ConsultasTitulo.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/instalments/GeradorParcelas.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbEdit.h"

using erp::forms::named;
using namespace erp::payables;

namespace {
const QString kMascara = QStringLiteral("##,###,##0.00");
QDate dataDe(const erp::db::Field* f) {
    // A null field becomes an invalid date, which QDateEdit ignores, so the editor keeps the date
    // it had.
    return f->IsNull() ? QDate() : f->AsDateTime().date();
}
} // namespace

// Builds and connects the controls only. Starting values come from AcaoParcelas::executa, and
// FormShow sets the origin and which fields are visible.
TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(QWidget* parent) : TF_Single_Form(parent) {
    setObjectName(QStringLiteral("F_GerarParcelasContasPagar"));
    SetCaption(QStringLiteral("Gerar Parcelas Contas Pagar"));
    resize(520, 330);
    B_OK = erp::forms::addBarButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    Edit1 = named(new QLineEdit(corpo), "Edit1");
    Edit1->setValidator(new QIntValidator(1, 9999, Edit1));
    g->addWidget(erp::forms::label(corpo, "Parcelas"), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(erp::forms::label(corpo, "Valor Parcela"), 0, 2);
    Label7 = named(new QLabel(corpo), "Label7");
    g->addWidget(Label7, 0, 3);
    AdrockRadioGroup1 = new QButtonGroup(corpo);
    rbDataFixa = named(new QRadioButton(QStringLiteral("Data Fixa"), corpo), "rbDataFixa");
    rbDiaFixo = named(new QRadioButton(QStringLiteral("Dia Fixo"), corpo), "rbDiaFixo");
    rbProjecao = named(new QRadioButton(QStringLiteral("Projeção Dias"), corpo), "rbProjecao");
    // The button ids are the values of Prazo, since B_OKClick casts the checked id straight to
    // that enum. Changing one side alone would select another rule.
    AdrockRadioGroup1->addButton(rbDataFixa, 0);
    AdrockRadioGroup1->addButton(rbDiaFixo, 1);
    AdrockRadioGroup1->addButton(rbProjecao, 2);
    auto* prazo = erp::forms::groupBox(corpo, "AdrockRadioGroup1", QStringLiteral("Prazo"));
    auto* hp = new QHBoxLayout(prazo);
    hp->addWidget(rbDataFixa);
    hp->addWidget(rbDiaFixo);
    hp->addWidget(rbProjecao);
    g->addWidget(prazo, 1, 0, 1, 4);
    lblInicio = erp::forms::label(corpo, "Data");
    cxDateEdit1 = named(new QDateEdit(corpo), "cxDateEdit1");
    cxDateEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cxDateEdit1->setCalendarPopup(true);
    lblDias = erp::forms::label(corpo, "Dias");
    Edit2 = named(new QLineEdit(corpo), "Edit2");
    Edit2->setValidator(new QIntValidator(0, 9999, Edit2));
    lblDiaFixo = erp::forms::label(corpo, "Dia");
    edtDiaFixo = named(new QSpinBox(corpo), "edtDiaFixo");
    // 0 means that no day was typed, and vencimentoParcela then keeps the day ADD_MONTHS gives.
    // The special text is a space because Qt shows the number itself when that text is empty.
    edtDiaFixo->setRange(0, 31);
    edtDiaFixo->setSpecialValueText(QStringLiteral(" "));
    g->addWidget(lblInicio, 2, 0);
    g->addWidget(cxDateEdit1, 2, 1);
    g->addWidget(lblDias, 3, 0);
    g->addWidget(Edit2, 3, 1);
    g->addWidget(lblDiaFixo, 4, 0);
    g->addWidget(edtDiaFixo, 4, 1);
    cxRadioGroup1 = new QButtonGroup(corpo);
    rbManter = named(new QRadioButton(QStringLiteral("Manter  Origem"), corpo), "rbManter");
    rbPrevisao = named(new QRadioButton(QStringLiteral("Previsão"), corpo), "rbPrevisao");
    cxRadioGroup1->addButton(rbManter, 0);
    cxRadioGroup1->addButton(rbPrevisao, 1);
    auto* origem = erp::forms::groupBox(corpo, "cxRadioGroup1", QStringLiteral("Origem"));
    auto* ho = new QHBoxLayout(origem);
    ho->addWidget(rbManter);
    ho->addWidget(rbPrevisao);
    g->addWidget(origem, 5, 0, 1, 4);
    Panel2 = named(new QWidget(corpo), "Panel2");
    auto* p2 = new QGridLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    EditEmpresaLocal = named(new QLineEdit(Panel2), "EditEmpresaLocal");
    EditEmpresaLocal->setValidator(new QIntValidator(0, 99999, EditEmpresaLocal));
    B_Local = erp::forms::searchButton(Panel2, "B_Local");
    Label10 = named(new QLabel(Panel2), "Label10");
    cxDateEdit2 = named(new QDateEdit(Panel2), "cxDateEdit2");
    cxDateEdit2->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cxDateEdit2->setCalendarPopup(true);
    p2->addWidget(erp::forms::label(Panel2, "Local"), 0, 0);
    p2->addWidget(EditEmpresaLocal, 0, 1);
    p2->addWidget(B_Local, 0, 2);
    p2->addWidget(Label10, 0, 3);
    p2->addWidget(erp::forms::label(Panel2, "Emissão"), 1, 0);
    p2->addWidget(cxDateEdit2, 1, 1);
    g->addWidget(Panel2, 6, 0, 1, 4);
    g->setRowStretch(7, 1);
    ClientLayout()->addWidget(corpo, 1);

    erp::ui::connectHandler(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    // idClicked answers the user's clicks but not setChecked, so code that selects a button also
    // has to call the handler, as FormShow does.
    erp::ui::connectHandler(AdrockRadioGroup1, &QButtonGroup::idClicked, this,
                            [this](int) { AdrockRadioGroup1Click(); });
    erp::ui::connectHandler(cxRadioGroup1, &QButtonGroup::idClicked, this,
                            [this](int) { cxRadioGroup1Click(); });
    erp::ui::connectHandler(B_Local, &QToolButton::clicked, this, [this] { B_LocalClick(); });
    erp::ui::connectHandler(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
    erp::ui::connectHandler(EditEmpresaLocal, &QLineEdit::editingFinished, this,
                            [this] { EditEmpresaLocalExit(); });
    erp::forms::searchKey(EditEmpresaLocal, B_Local);
}

void TF_GerarParcelasContasPagar::LigaDetalhe(TF_Titulo_Pagar_Detalhe* detalhe) {
    m_detalhe = detalhe;
}

// Prepares the dialog for another showing while keeping the count and rule that executa has just
// filled in. The count is normalised, so "007" becomes "7" and text that is no number becomes
// empty. Clearing v_new_sequencial keeps executa from reopening an instalment of an earlier run
// when the dialog is closed without a new one.
void TF_GerarParcelasContasPagar::FormShow() {
    TF_Single_Form::FormShow();
    bool ok = false;
    const int n = Edit1->text().toInt(&ok);
    Edit1->setText(ok ? QString::number(n) : QString());
    v_new_sequencial = 0;
    rbManter->setChecked(true);
    Panel2->setVisible(false);
    AdrockRadioGroup1Click();
    Edit1->setFocus();
}

// Shows only the input that the chosen rule uses. Choosing the fixed date also reloads the title's
// original due date, replacing a date typed before.
void TF_GerarParcelasContasPagar::AdrockRadioGroup1Click() {
    const int prazo = AdrockRadioGroup1->checkedId();
    if (prazo == 0 && m_detalhe && m_detalhe->TituloDataset())
        cxDateEdit1->setDate(
            dataDe(m_detalhe->TituloDataset()->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))));
    lblInicio->setVisible(prazo == 0);
    cxDateEdit1->setVisible(prazo == 0);
    lblDias->setVisible(prazo == 2);
    Edit2->setVisible(prazo == 2);
    lblDiaFixo->setVisible(prazo == 1);
    edtDiaFixo->setVisible(prazo == 1);
}

void TF_GerarParcelasContasPagar::cxRadioGroup1Click() {
    const bool previsao = cxRadioGroup1->checkedId() == 1;
    // The title's values are loaded only while the panel is hidden, so clicking the option again
    // does not overwrite what the user typed.
    if (previsao && !Panel2->isVisible() && m_detalhe && m_detalhe->TituloDataset()) {
        erp::db::Query& t = *m_detalhe->TituloDataset();
        EditEmpresaLocal->setText(t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->AsString());
        Label10->setText(t.FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL"))->AsString());
        cxDateEdit2->setDate(dataDe(t.FieldByName(QStringLiteral("DATA_EMISSAO"))));
    }
    Panel2->setVisible(previsao);
}

void TF_GerarParcelasContasPagar::B_LocalClick() {
    if (!F_PesquisaGlobal) return;
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SetSQL(
        QStringLiteral("select /*PRG#6123*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" "
                       "from torqa_fis.empresa"
                       " where codigo_empresa in (select codigo_empresa from torqa.empresas_permitidas)"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    // No choice in the search leaves the current company as it is.
    if (!codigo.isValid() || codigo.isNull()) return;
    EditEmpresaLocal->setText(QString::number(codigo.toLongLong()));
    // setText does not emit editingFinished, so the handler is called directly to fill in the name
    // and check the permission.
    EditEmpresaLocalExit();
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalExit() {
    const QString codigo = EditEmpresaLocal->text().trimmed();
    // An empty code passes here; geraParcelas refuses it if the instalments are forecasts.
    if (codigo.isEmpty()) return;
    // The typed code is bound, never pasted into the statement.
    Label10->setText(
        primeiroValor(QStringLiteral("SELECT Razao_social FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C"),
                      {{"C", codigo.toLongLong()}})
            .toString());
    // An unknown code and a company outside the permitted list both count 0 and get the same
    // refusal.
    if (primeiroValor(
            QStringLiteral("SELECT COUNT(*) FROM torqa.empresas_permitidas WHERE codigo_empresa = :C"),
            {{"C", codigo.toLongLong()}})
            .toInt() == 0) {
        EditEmpresaLocal->setFocus();
        recusa(QStringLiteral("Empresa não permitida!"), Erro);
    }
}

void TF_GerarParcelasContasPagar::Edit1Exit() {
    if (Edit1->text().trimmed().isEmpty()) {
        Edit1->setFocus();
        recusa(QStringLiteral("Digite a quantidade de parcelas !"), Erro);
    }
}

// Runs in a fixed order: check the count, confirm, save the title, collect the request, generate,
// and only then publish the new key and number. Answering No comes before the save, so the title
// is left untouched.
void TF_GerarParcelasContasPagar::B_OKClick() {
    if (!m_detalhe || !m_detalhe->TituloDataset()) return;
    if (Edit1->text().trimmed().isEmpty()) {
        Edit1->setFocus();
        recusa(QStringLiteral("Digite a quantidade de parcelas !"), Erro);
    }
    const int quantidade = int(erp::core::StrToFloat(Edit1->text().trimmed()));
    if (erp::ui::dialogs().MessageDlg(QStringLiteral("Confirma a criação das parcelas?"),
                                      erp::ui::MsgDlgType::Confirmation,
                                      erp::ui::MsgDlgButtons::YesNo) != erp::ui::DialogResult::Yes)
        return;
    erp::db::Query& t = *m_detalhe->TituloDataset();
    // geraParcelas reads the stored row and not this dataset. If 250 were typed over a stored 200
    // and not saved, the instalments would be created with 200. The save applies only in mode 1,
    // with no settlement date and an edit in progress.
    if (m_detalhe->AtivaOuDesativa == 1 && t.FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull() &&
        erp::forms::editando(t))
        m_detalhe->Grava();
    PedidoParcelas p;
    p.origem = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat();
    p.quantidade = quantidade;
    p.prazo = static_cast<Prazo>(AdrockRadioGroup1->checkedId());
    // The typed date counts only for the fixed date rule; the other two start from the original
    // due date. A title due on 10 March with 30 days gets its first instalment on 9 April.
    p.inicio = p.prazo == Prazo::DataFixa ? cxDateEdit1->date()
                                          : dataDe(t.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")));
    // Empty text reads as 0 days, which puts each instalment on the start date.
    p.dias = Edit2->text().toInt();
    p.diaFixo = edtDiaFixo->value();
    p.previsao = cxRadioGroup1->checkedId() == 1;
    if (p.previsao && Panel2->isVisible()) {
        // An empty code leaves the company null, so the generator's own refusal is the one the
        // user sees.
        if (!EditEmpresaLocal->text().trimmed().isEmpty())
            p.empresaLocal = EditEmpresaLocal->text().trimmed().toLongLong();
        p.emissao = cxDateEdit2->date();
    }
    // Called inside the generator's transaction before each instalment, so a refusal from the
    // allocation check undoes the whole run.
    p.verificaRateio = [this] { m_detalhe->Verifica_Rateio(); };
    try {
        const ResultadoParcelas r = geraParcelas(p);
        // A duplicate comes back as a normal result with nothing written, and is turned into a
        // warning here.
        if (!r.duplicado.isEmpty()) {
            v_new_sequencial = 0;
            recusa(
                QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, "
                               "fornecedor, espécie e empresa!"),
                Aviso);
        }
        v_new_sequencial = r.ultima;
        // Using the count as the instalment index gives the same number the generator gave the
        // last one: three instalments of 123-1 end at 123-4.
        v_numero_titulo =
            numeroParcela(t.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(), quantidade);
        // The value shown may differ from the source's, because the last instalment can take an
        // invoice's remainder.
        Label7->setText(erp::core::FormatFloat(kMascara, r.valorUltima));
    } catch (...) {
        // Whatever the failure, the key is cleared before the exception goes on, so executa
        // returns to the source title.
        v_new_sequencial = 0;
        throw;
    }
    erp::ui::dialogs().MessageDlg(QStringLiteral("Parcelas geradas com sucesso !"),
                                  erp::ui::MsgDlgType::Information, erp::ui::MsgDlgButtons::Ok);
    // The dialog is not closed here; executa reads the key once the user leaves it.
    Edit1->setFocus();
}

namespace erp::payables {

// Creates the dialog ahead of its first use and returns null because the action has no page to
// embed. If the parent is not the title detail the cast gives null, and executa then does nothing.
QWidget* AcaoParcelas::cria(QWidget* pai, db::DataSource&) {
    m_detalhe = qobject_cast<TF_Titulo_Pagar_Detalhe*>(pai);
    Dialogo = new TF_GerarParcelasContasPagar(pai);
    Dialogo->LigaDetalhe(m_detalhe);
    Dialogo->AfterConstruction();
    // The allocation check forgets the last instalment when it refuses.
    PaginaRateio::AoRecusarRateio() = [d = Dialogo] {
        if (d) d->v_new_sequencial = 0;
    };
    return nullptr;
}

// Takes the detail from the source title through the dialog to the title it should show next. A
// title without a value is refused before anything is saved, as the instalments repeat that value.
void AcaoParcelas::executa() {
    if (!m_detalhe || !Dialogo || !m_detalhe->TituloDataset()) return;
    db::Query& t = *m_detalhe->TituloDataset();
    if (t.FieldByName(QStringLiteral("VALOR"))->IsNull()) {
        m_detalhe->DBEdit_Indice->setFocus();
        recusa(QStringLiteral("Valor deve ser digitado !"), Erro);
    }
    m_detalhe->GeraCustoTituloPagar();
    // Saved before the dialog opens under the same conditions as in B_OKClick, which repeats the
    // test in case an edit is in progress by then.
    if (m_detalhe->AtivaOuDesativa == 1 && t.FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull() &&
        forms::editando(t))
        m_detalhe->Grava();
    // Each opening starts from the same proposal: one instalment, 30 days after the original due
    // date. These are set before ShowModal so that the dialog appears already filled.
    Dialogo->Edit1->setText(QStringLiteral("1"));
    Dialogo->Label7->setText(core::FormatFloat(QStringLiteral("##,###,##0.00"),
                                               t.FieldByName(QStringLiteral("VALOR"))->AsFloat()));
    Dialogo->cxDateEdit1->setDate(dataDe(t.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))));
    Dialogo->Edit2->setText(QStringLiteral("30"));
    Dialogo->rbProjecao->setChecked(true);
    Dialogo->ShowModal();
    // The fallback reads the current row, so the key has to be taken before the dataset is closed
    // below.
    const double chave = Dialogo->v_new_sequencial != 0
                             ? Dialogo->v_new_sequencial
                             : t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat();
    // Edits still pending here are discarded, since the dataset is about to be reopened on another
    // key.
    if (forms::editando(t)) t.Cancel();
    t.Close();
    // The parameters are overwritten while the dataset is closed, so values from its previous
    // opening do not carry over to the new key.
    t.ParamByName(QStringLiteral("EMPRESA")).SetValue(0.0);
    t.ParamByName(QStringLiteral("USUARIO")).SetValue(RetornaUsuarioBanco());
    t.ParamByName(QStringLiteral("CHAVE")).SetValue(chave);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        t.ParamByName(QString::fromLatin1(p)).SetValue(QStringLiteral("S"));
    t.Open();
    // Editing resumes only if the key found a row; an empty result has nothing to edit.
    if (!t.IsEmpty()) t.Edit();
    // The cost rows have a dataset and key parameter of their own. Without this reopening, the
    // source's costs would stay beside the new instalment.
    db::Query& custo = m_detalhe->Q_Custo_Titulo_Pagar;
    custo.Close();
    custo.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(chave);
    custo.Open();
    m_detalhe->PageControl1->setCurrentWidget(m_detalhe->TabSheet1);
    if (m_detalhe->DBDateEdit2->isEnabled()) m_detalhe->DBDateEdit2->setFocus();
    // Set even when the dialog was closed without a run; v_new_sequencial is what tells the two
    // cases apart.
    m_detalhe->gerou_parcela = 1;
}

} // namespace erp::payables
