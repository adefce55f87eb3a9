/*
 * The editor of one advance: it fills the payee, bank, PIX and account fields by look-ups, keeps
 * enabled just the fields that the payment type allows, and saves or prints the record. The fields
 * live in the page's advance dataset, reached here as MainTable, so handlers change fields and the
 * controls follow. The decisions on what to enable, clear or refuse come from the rule functions,
 * and this class applies them. On saving, the exit handlers run first, then the account check,
 * then the base save, and last the optional copy of the payment data to the supplier record.
 */
#include "lots_settlement/advances/U_OrdemCompraAdiantamento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTextCursor>
#include <QToolButton>

#include "forms/EditorSupport.h"
#include "forms/U_PesquisaGlobal5.h"
#include "forms/U_Preview.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/advances/AdiantamentoRegras.h"
#include "lots_settlement/advances/AdiantamentoSql.h"
#include "lots_settlement/advances/PaginaAdiantamentos.h"
#include "lots_settlement/advances/RelatoriosAdiantamento.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"

using namespace erp::lots_settlement;
using erp::db::DataSetState;
using erp::forms::editando;
using erp::purchase_orders::consulta;
using erp::ui::connectHandler;
namespace db = erp::db;

namespace {

void mensagemErro(const QString& texto) {
    erp::ui::dialogs().MessageDlg(texto, erp::ui::MsgDlgType::Error, erp::ui::MsgDlgButtons::Ok);
}

void atencao(const QString& texto) {
    erp::ui::dialogs().MessageDlg(texto, erp::ui::MsgDlgType::Warning, erp::ui::MsgDlgButtons::Ok,
                                  QStringLiteral("Atenção"));
}

// Enabling a control does not recolour it here, so the background is set by hand: white when it
// can be typed in, the palette's button colour when not.
void pinta(QWidget* w, bool habilitado) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, habilitado ? QColor(Qt::white) : p.color(QPalette::Button));
    w->setPalette(p);
}

} // namespace

// Hands the page's data source to the base form and wires the controls. The page is kept by
// reference, so it must outlive the editor.
TF_OrdemCompraAdiantamento::TF_OrdemCompraAdiantamento(PaginaAdiantamentos& pagina, QWidget* parent)
    : TCF_OrdemCompraAdiantamento(&pagina.DS_Adiantamento, parent), m_pagina(pagina) {
    connectHandler(B_Imprimir, &QToolButton::clicked, this, &TF_OrdemCompraAdiantamento::B_ImprimirClick);
    connectHandler(SpeedButton1, &QToolButton::clicked, this, &TF_OrdemCompraAdiantamento::SpeedButton1Click);
    connectHandler(SpeedButton2, &QToolButton::clicked, this, &TF_OrdemCompraAdiantamento::SpeedButton2Click);
    connectHandler(SpeedButton3, &QToolButton::clicked, this, &TF_OrdemCompraAdiantamento::SpeedButton3Click);
    connectHandler(SpeedButton12, &QToolButton::clicked, this,
                   &TF_OrdemCompraAdiantamento::SpeedButton12Click);
    SetOnExit(DBComboBox1, [this](QObject*) { DBComboBox1Exit(); });
    SetOnExit(DBEdit3, [this](QObject*) { DBEdit3Exit(); });
    SetOnExit(DBEdit6, [this](QObject*) { DBEdit6Exit(); });
    SetOnExit(DBEdit7, [this](QObject*) { DBEdit7Exit(); });
    SetOnExit(MemoChavePix, [this](QObject*) { MemoChavePixExit(); });
    connectHandler(DBRadioGroup1, &erp::ui::DbRadioGroup::itemIndexChanged, this,
                   &TF_OrdemCompraAdiantamento::DBRadioGroup1Change);
    connectHandler(rdgTipoChavePix, &erp::ui::DbRadioGroup::itemIndexChanged, this,
                   &TF_OrdemCompraAdiantamento::rdgTipoChavePixClick);
    connectHandler(rdgTipoFavorecido, &erp::ui::DbRadioGroup::itemIndexChanged, this,
                   &TF_OrdemCompraAdiantamento::rdgTipoFavorecidoClick);
    // Keeps the title type query on the row shown in the combo. An index of -1 means nothing is
    // selected, and before the first FormShow the query may still be closed; both are passed over.
    connectHandler(DBLookupComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && Q_Especie_Titulo.Active())
            Q_Especie_Titulo.Locate(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                                    DBLookupComboBox1->itemData(i));
    });
    // The filter sees each key before the memo does, so a refused character never reaches the
    // text.
    MemoChavePix->installEventFilter(this);
    // A phone key gets its country prefix as its first digit is typed.
    connect(MemoChavePix, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText below fires textChanged again; the flag stops that inner call from
        // adjusting the key a second time.
        if (m_ajustandoChave) return;
        const QString antes = MemoChavePix->toPlainText();
        const QString depois = prefixaChaveTelefone(tipoChave(), antes);
        if (depois == antes) return;
        m_ajustandoChave = true;
        MemoChavePix->setPlainText(depois);
        // setPlainText puts the cursor back at the start, so without this the next digit would
        // land before the prefix.
        MemoChavePix->moveCursor(QTextCursor::End);
        m_ajustandoChave = false;
    });
}

int TF_OrdemCompraAdiantamento::ativaValidacao() const {
    return m_pagina.ativaValidacaoPagamento();
}

// Trimmed, so that a code padded with blanks still compares equal in the rules. Empty when there
// is no table or no key type.
QString TF_OrdemCompraAdiantamento::tipoChave() const {
    return MainTable ? MainTable->FieldByName(QStringLiteral("TIPO_CHAVE"))->AsString().trimmed() : QString();
}

int TF_OrdemCompraAdiantamento::tipoConta() const {
    return MainTable ? int(MainTable->FieldByName(QStringLiteral("TIPO_CONTA"))->AsInteger()) : 0;
}

// Prepares the editor for the record that is already in insert or edit state: reloads the title
// types the user may use, selects one, then sets what depends on new or change, and at the end the
// payee fields.
void TF_OrdemCompraAdiantamento::FormShow() {
    TF_DetailGrid5::FormShow();
    DBDateEdit1->setFocus();
    Q_Especie_Titulo.Close();
    Q_Especie_Titulo.ParamByName(QStringLiteral("USUARIO"))
        .SetAsString(RetornaUsuarioBanco().trimmed().toUpper());
    Q_Especie_Titulo.Open();
    {
        // The first addItem on an empty combo selects index 0 and signals it. Unblocked, the
        // handler's Locate would move the very query this loop is walking through.
        const QSignalBlocker quieto(DBLookupComboBox1);
        DBLookupComboBox1->clear();
        for (Q_Especie_Titulo.First(); !Q_Especie_Titulo.Eof(); Q_Especie_Titulo.Next())
            DBLookupComboBox1->addItem(
                Q_Especie_Titulo.FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                Q_Especie_Titulo.FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->Value());
        // Undoes the selection made by the first addItem. Starting from -1, the choice of index 0
        // below is a real change, so its signal fires and the query is placed on the same row.
        DBLookupComboBox1->setCurrentIndex(-1);
    }
    const bool alterando = MainTable->State() == DataSetState::Edit;
    if (alterando) {
        const QVariant especie = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->Value();
        // A null type, or one the user is not permitted to use, gives -1: the combo then shows
        // nothing instead of a wrong type, and the stored value is not touched.
        const int i = especie.isNull() ? -1 : DBLookupComboBox1->findData(especie.toDouble());
        DBLookupComboBox1->setCurrentIndex(i);
        if (i < 0 && !Q_Especie_Titulo.IsEmpty()) Q_Especie_Titulo.First();
    } else if (DBLookupComboBox1->count() > 0) {
        DBLookupComboBox1->setCurrentIndex(0);
    }
    // The place of payment can be typed or searched just for a new advance; in a change it is read
    // only.
    DBEdit7->setEnabled(!alterando);
    SpeedButton2->setEnabled(!alterando);
    pinta(DBEdit7, !alterando);
    // Printing is offered for an advance opened for change, not for one still being inserted.
    B_Imprimir->setEnabled(alterando);
    // Read again at each show. It names the label here and later decides which search
    // SpeedButton1Click opens.
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    lblEmpenho->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil")
                                                    : QStringLiteral("Empenho"));
    // The copy to the supplier record has to be asked for anew each time the editor is shown; a
    // tick left from the last advance must not carry over.
    chkAtualizaFornecedor->setChecked(false);
    // The radio handlers do nothing while the form is hidden, so the mask and the enabled state
    // are set here directly for the record just opened.
    AtualizaMascaraCpfCnpj();
    HabilitaCamposFavorecido();
}

void TF_OrdemCompraAdiantamento::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    TF_DetailGrid5::FormKeyDown(key, shift);
}

bool TF_OrdemCompraAdiantamento::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MemoChavePix && event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        const QString texto = tecla->text();
        // Arrows have no text, and Backspace or Ctrl combinations give a control character, so
        // they pass to the memo. A printable character is dropped when the key type does not take
        // it. Text that arrives by pasting is not judged here but as a whole in MemoChavePixExit.
        if (!texto.isEmpty() && texto.at(0).isPrint() && !aceitaTeclaChavePix(tipoChave(), texto.at(0)))
            return true; // discarded
    }
    return TCF_OrdemCompraAdiantamento::eventFilter(watched, event);
}

// Asks the rules which groups of fields the validation mode, account type and key type allow, and
// applies the answer to the controls. It runs after each change of account type or key type and
// after an account is chosen. It can also clear fields of the record, so it is more than a display
// update.
void TF_OrdemCompraAdiantamento::HabilitaCamposFavorecido() {
    if (!MainTable) return;
    const CamposFavorecido c = habilitaCamposFavorecido(ativaValidacao(), tipoConta(), tipoChave());
    for (QWidget* w : {static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(SpeedButton12),
                       static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(DBEdit8),
                       static_cast<QWidget*>(DBEdit5), static_cast<QWidget*>(DBEdit9)})
        w->setEnabled(c.dadosBancarios);
    rdgTipoChavePix->setEnabled(c.tipoChave);
    // Cleared just when it holds something and the record is being edited: repeated calls then
    // leave the record alone, and a record in browse state is not written to.
    if (c.limpaTipoChave && !tipoChave().isEmpty() && editando(*MainTable))
        MainTable->FieldByName(QStringLiteral("TIPO_CHAVE"))->Clear();
    MemoChavePix->setEnabled(c.chavePix);
    for (QWidget* w : {static_cast<QWidget*>(rdgTipoFavorecido), static_cast<QWidget*>(edtCnpjCpf),
                       static_cast<QWidget*>(DBRadioGroup1), static_cast<QWidget*>(chkAtualizaFornecedor),
                       static_cast<QWidget*>(DBEdit2)})
        w->setEnabled(c.pessoaEContaTipo);
    // Runs after the enabling above, because the colour is taken from the state each control now
    // has.
    for (QWidget* w :
         {static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(DBEdit8),
          static_cast<QWidget*>(DBEdit5), static_cast<QWidget*>(DBEdit9)})
        pinta(w, w->isEnabled());
    // Comes last, since it reads the key type again and that may just have been cleared.
    LimpaCamposFavorecido();
}

// Removes the payment data that no longer fits the chosen type. The PIX key and the bank data are
// judged separately, so one call can clear either, both or neither. Fields that are already null
// are skipped, which avoids needless change events.
void TF_OrdemCompraAdiantamento::LimpaCamposFavorecido() {
    const LimpezaFavorecido l =
        limpaCamposFavorecido(ativaValidacao(), editando(*MainTable), tipoConta(), tipoChave());
    if (l.chavePix && !MainTable->FieldByName(QStringLiteral("CHAVE_PIX"))->IsNull())
        MainTable->FieldByName(QStringLiteral("CHAVE_PIX"))->Clear();
    if (l.dadosBancarios)
        for (const char* c :
             {"Banco", "Nome Banco", "Agência", "DIGITO_AGENCIA", "Conta Corrente", "DIGITO_CONTA_CORRENTE"})
            if (!MainTable->FieldByName(QString::fromUtf8(c))->IsNull())
                MainTable->FieldByName(QString::fromUtf8(c))->Clear();
}

// Loading a record also moves the radio group. While the form is hidden such a move must not
// enable or clear anything; FormShow does the work once for the whole record.
void TF_OrdemCompraAdiantamento::DBRadioGroup1Change() {
    if (isVisible()) HabilitaCamposFavorecido();
}

void TF_OrdemCompraAdiantamento::rdgTipoChavePixClick() {
    if (isVisible()) HabilitaCamposFavorecido();
}

void TF_OrdemCompraAdiantamento::rdgTipoFavorecidoClick() {
    if (isVisible()) AtualizaMascaraCpfCnpj();
}

// Fits the label and the edit mask of the payee's tax number to the person type.
void TF_OrdemCompraAdiantamento::AtualizaMascaraCpfCnpj() {
    const QString tipo = rdgTipoFavorecido->Value();
    // With neither type chosen, the label and mask stay as they were.
    if (tipo != QLatin1String("J") && tipo != QLatin1String("F")) return;
    lblCnpjCpf->setText(tipo == QLatin1String("J") ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    Q_Aux.Close();
    Q_Aux.ParamByName(QStringLiteral("TIPO_ENTIDADE")).SetAsString(tipo);
    Q_Aux.Open();
    // No mask row means an empty mask, so the number is shown unformatted.
    MainTable->FieldByName(QStringLiteral("CNPJ_CPF_FAVORECIDO"))->EditMask =
        Q_Aux.IsEmpty() ? QString() : Q_Aux.FieldByName(QStringLiteral("MASCARA"))->AsString();
    // The control is filled again so that the number already in the field appears under the new
    // mask.
    edtCnpjCpf->readFromField(MainTable->FieldByName(QStringLiteral("CNPJ_CPF_FAVORECIDO")));
}

// The first argument is only a switch and the second is the key searched for: with 0 the search
// goes by CODIGO_ENTIDADE, otherwise by ID_ENTIDADE. The replaced condition must match the stored
// SQL character by character, or the replacement does nothing and the search still goes by
// ID_ENTIDADE. The parameter keeps its name in both forms.
QString TF_OrdemCompraAdiantamento::RetornaMascaraCpfCnpj(double id, double valor) {
    auto q = consulta(id != 0 ? sql_adiantamento::MascaraPorId
                              : QString(sql_adiantamento::MascaraPorId)
                                    .replace(QStringLiteral("E.ID_ENTIDADE = :CODIGO_ENTIDADE"),
                                             QStringLiteral("E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE")));
    q->ParamByName(QStringLiteral("CODIGO_ENTIDADE")).SetAsFloat(valor);
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("MASCARA"))->AsString();
}

// Checks the complete key on leaving the memo. A refused key brings the focus back, and Abort
// stops whatever was to follow the exit, such as a save.
void TF_OrdemCompraAdiantamento::MemoChavePixExit() {
    const QString recusa = recusaChavePix(tipoChave(), MemoChavePix->toPlainText());
    if (recusa.isEmpty()) return;
    mensagemErro(recusa);
    MemoChavePix->setFocus();
    erp::ui::Abort();
}

void TF_OrdemCompraAdiantamento::DBComboBox1Exit() {
    auto campo = [this](const char* n) { return MainTable->FieldByName(QString::fromUtf8(n)); };
    if (!editando(*MainTable)) return;
    auto vazio = [&campo](const char* n) { return campo(n)->AsString().trimmed().isEmpty(); };
    // The owner's account is proposed just when all four fields are blank; a payee name typed
    // alone is enough to keep everything as typed.
    if (vazio("Favorecido") && vazio("Banco") && vazio("Agência") && vazio("Conta Corrente")) {
        auto q = consulta(sql_adiantamento::ContaPorTipo);
        q->ParamByName(QStringLiteral("TIPO")).SetAsString(campo("Tipo")->AsString());
        q->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(m_pagina.proprietario());
        q->Open();
        if (!q->IsEmpty()) {
            campo("Favorecido")->SetValue(q->FieldByName(QStringLiteral("NOME"))->Value());
            campo("Banco")->SetValue(q->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value());
            campo("Agência")->SetValue(q->FieldByName(QStringLiteral("AGENCIA"))->Value());
            campo("Conta Corrente")->SetValue(q->FieldByName(QStringLiteral("CONTA"))->Value());
        } else {
            for (const char* c : {"Banco", "Agência", "Conta Corrente"})
                campo(c)->Clear();
        }
    }
    // For this type the amount and account come from the order. A value already present is kept,
    // so leaving the combo again does not overwrite what the user entered.
    if (campo("Tipo")->AsString() == QLatin1String("ICMS COMPRA") && campo("Valor")->IsNull()) {
        Q_AdiantamentoICMS.Close();
        Q_AdiantamentoICMS.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(m_pagina.ordem());
        Q_AdiantamentoICMS.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(m_pagina.empresa());
        Q_AdiantamentoICMS.Open();
        if (!Q_AdiantamentoICMS.IsEmpty()) {
            campo("Valor")->SetValue(Q_AdiantamentoICMS.FieldByName(QStringLiteral("VALOR_ICMS"))->Value());
            campo("CODIGO_EMPENHO")
                ->SetValue(
                    Q_AdiantamentoICMS.FieldByName(QStringLiteral("EMPENHO_ADIANTAMENTO_ICMS"))->Value());
            // Assigning a field from code does not run the control's exit handler, so the
            // description is fetched by calling it.
            DBEdit6Exit();
        }
    }
}

// Fetches the bank's name for the code in the record. A code that is not found leaves the name
// null, so the name of an earlier bank does not remain beside a new code.
void TF_OrdemCompraAdiantamento::DBEdit3Exit() {
    db::Field* banco = MainTable->FieldByName(QStringLiteral("Banco"));
    if (banco->IsNull() || banco->AsFloat() == 0) {
        // Leaving an empty bank is only refused where a bank is typed.
        if (!DBEdit3->isEnabled()) return;
        // This is a notice only: without an Abort the focus may move on and the record stays in
        // edit.
        mensagemErro(QStringLiteral("Este Banco não existe!"));
        return;
    }
    auto q = consulta(sql_adiantamento::NomeBanco);
    q->ParamByName(QStringLiteral("CODIGO_BANCO")).SetValue(banco->Value());
    q->Open();
    MainTable->FieldByName(QStringLiteral("Nome Banco"))
        ->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("NOME"))->Value());
}

void TF_OrdemCompraAdiantamento::SpeedButton12Click() {
    DBEdit3->setFocus();
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(sql_adiantamento::PesquisaBanco, 1, 2, 3, pgWordSearch);
    if (escolhido.isNull()) return;
    // Edit starts after a bank was picked, so closing the search without a choice leaves the
    // record's state alone.
    if (!editando(*MainTable)) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("Banco"))->SetValue(escolhido);
    DBEdit3Exit();
}

// Keeps the description in step with the code: no code clears it, and an unknown code sets it to
// null.
void TF_OrdemCompraAdiantamento::DBEdit6Exit() {
    db::Field* empenho = MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO"));
    if (empenho->IsNull()) {
        MainTable->FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->Clear();
        return;
    }
    auto q = consulta(sql_adiantamento::DescricaoEmpenho);
    q->ParamByName(QStringLiteral("CODIGO_EMPENHO")).SetValue(empenho->Value());
    q->Open();
    MainTable->FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
        ->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

void TF_OrdemCompraAdiantamento::SpeedButton1Click() {
    DBEdit6->setFocus();
    const double empresa = m_pagina.empresa();
    // With the unified chart of accounts the search needs the company twice, also as the branch;
    // the other search takes it once. Either way the chosen key goes into the same field,
    // CODIGO_EMPENHO.
    const QVariant escolhido =
        plano_contas_unificado == 1
            ? F_PesquisaGlobal5->Open(sql_adiantamento::PesquisaContaContabil, 2, 1, 3, pgWordSearch,
                                      {{QStringLiteral("CODIGO_EMPRESA"), empresa},
                                       {QStringLiteral("CODIGO_EMPRESA_FILIAL"), empresa}})
            : F_PesquisaGlobal5->Open(sql_adiantamento::PesquisaEmpenho, 2, 1, 3, pgWordSearch,
                                      {{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    if (escolhido.isNull()) return;
    if (!editando(*MainTable)) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(escolhido);
    DBEdit6Exit();
}

// Same pattern as DBEdit6Exit, for the place of payment and its company name.
void TF_OrdemCompraAdiantamento::DBEdit7Exit() {
    db::Field* local = MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"));
    if (local->IsNull()) {
        MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))->Clear();
        return;
    }
    auto q = consulta(sql_adiantamento::RazaoSocialEmpresa);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(local->Value());
    q->Open();
    MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))
        ->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
}

void TF_OrdemCompraAdiantamento::SpeedButton2Click() {
    DBEdit7->setFocus();
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(sql_adiantamento::PesquisaEmpresa, 1, 2, 3, pgWordSearch);
    if (escolhido.isNull()) return;
    if (!editando(*MainTable)) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->SetValue(escolhido);
    DBEdit7Exit();
}

// Copies one of the owner's registered payment accounts into the advance. The search returns just
// the row's key, so the full row is read by a second query before its fields are taken over.
void TF_OrdemCompraAdiantamento::SpeedButton3Click() {
    const double dono = m_pagina.proprietario();
    const std::vector<std::pair<QString, QVariant>> valores{{QStringLiteral("ID_ENTIDADE"), dono},
                                                            {QStringLiteral("ID_ENTIDADE_FORNECEDOR"), dono}};
    // The row chosen is known by its own key (hidden ROWID), never by its place in a second reading.
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(sql_adiantamento::ContasFavorecido, 19, 2, 1, pgWordSearch, valores);
    // Declared here but created after the row has been found. From then on its destructor
    // refreshes the enabled fields on each way out, including the refusal and an exception; a
    // cancelled search does not reach it.
    struct Fim {
        TF_OrdemCompraAdiantamento& f;
        ~Fim() { f.HabilitaCamposFavorecido(); }
    };
    if (escolhido.isNull()) return;
    // The same SQL with the same owner values is wrapped, so the key is looked up in exactly the
    // set the user chose from. A row that has vanished meanwhile gives no result, and nothing is
    // changed.
    auto q = consulta(QStringLiteral("SELECT * FROM (") + sql_adiantamento::ContasFavorecido +
                      QStringLiteral(") T WHERE \"ROWID\" = :ESCOLHIDO"));
    for (const auto& [nome, valor] : valores)
        q->ParamByName(nome).SetValue(valor);
    q->ParamByName(QStringLiteral("ESCOLHIDO")).SetValue(escolhido);
    q->Open();
    if (q->IsEmpty()) return;
    Fim fim{*this};
    auto linha = [&q](const char* n) { return q->FieldByName(QString::fromUtf8(n)); };
    const QString forma = linha("Forma")->AsString();
    // The values are matched by position, so this order must follow the members of ContaEscolhida.
    ContaEscolhida c{forma,
                     int(linha("Tipo Conta")->AsInteger()),
                     linha("Tipo Chave")->AsString().trimmed(),
                     linha("Chave PIX")->AsString(),
                     linha("Banco")->AsString(),
                     linha("Agência")->AsString(),
                     linha("Conta")->AsString(),
                     linha("Dígito Conta")->AsString()};
    // Checked before Edit and before the first assignment, so a refused account leaves the advance
    // as it was.
    if (ativaValidacao() == 1 && dadosBancariosIncompletos(c)) {
        atencao(QStringLiteral(
                    "Não é possível utilizar essa Forma de Pagamento porque o Fornecedor %1 está com a "
                    "Preferência de Pagamento e Dados Bancários incompletos! Por favor, preencha essas "
                    "informações no Cadastro da Entidade / Fornecedor para prosseguir!")
                    .arg(linha("Código Favorecido")->AsString() + QStringLiteral("-") +
                         linha("Favorecido")->AsString()));
        return;
    }
    if (!editando(*MainTable)) MainTable->Edit();
    auto campo = [this](const char* n) { return MainTable->FieldByName(QString::fromUtf8(n)); };
    campo("FAVORECIDO")->SetValue(linha("Favorecido")->Value());
    campo("CNPJ_CPF_FAVORECIDO")->SetValue(linha("CNPJ/CPF")->Value());
    if (forma != QLatin1String("B")) {
        // DBEdit3Exit complains about an empty or zero bank when the field is enabled. An account
        // without a bank therefore skips it and clears code and name directly.
        if (linha("Banco")->AsFloat() > 0) {
            campo("BANCO")->SetValue(linha("Banco")->Value());
            DBEdit3Exit();
        } else {
            campo("BANCO")->Clear();
            campo("Nome Banco")->Clear();
        }
        campo("Agência")->SetValue(linha("Agência")->Value());
        campo("DIGITO_AGENCIA")->SetValue(linha("Dígito Agência")->Value());
        campo("Conta Corrente")->SetValue(linha("Conta")->Value());
        campo("DIGITO_CONTA_CORRENTE")->SetValue(linha("Dígito Conta")->Value());
        campo("TIPO_CONTA")->SetValue(linha("Tipo Conta")->Value());
        campo("CNPJ_CPF_FAVORECIDO")->EditMask =
            RetornaMascaraCpfCnpj(1, linha("Código Favorecido")->AsFloat());
        campo("TIPO_PESSOA_FAVORECIDO")->SetValue(linha("Pessoa Tipo")->Value());
        campo("TIPO_CHAVE")->SetValue(linha("Tipo Chave")->Value());
        campo("CHAVE_PIX")->SetValue(linha("Chave PIX")->Value());
    } else {
        // A bank slip needs neither account nor key, so what an earlier choice left is removed
        // before the type is set.
        for (const char* n : {"BANCO", "Nome Banco", "Agência", "DIGITO_AGENCIA", "Conta Corrente",
                              "DIGITO_CONTA_CORRENTE", "TIPO_CHAVE", "CHAVE_PIX"})
            campo(n)->Clear();
        campo("TIPO_CONTA")->SetAsInteger(Boleto);
    }
}

void TF_OrdemCompraAdiantamento::B_GravaClick() {
    // Has to come first: what an exit handler fills in or refuses must be settled before the
    // fields are read below.
    ExecutaOnExit();
    auto campo = [this](const char* n) { return MainTable->FieldByName(QString::fromUtf8(n)); };
    // An inactive account of the owner is refused before anything is written. An error of the check itself
    // is shown like any other (the save never silently does nothing).
    if (!ValidaContaFavorecido(m_pagina.proprietario(), campo("Banco")->Value(), campo("Agência")->AsString(),
                               campo("Conta Corrente")->AsString(), int(campo("TIPO_CONTA")->AsInteger()),
                               campo("TIPO_CHAVE")->AsString().trimmed(), campo("CHAVE_PIX")->AsString())) {
        atencao(kContaInativa);
        // The bank field can be disabled by the payment type, and then the focus stays where it
        // is. Abort keeps the editor open with the data as entered.
        if (DBEdit3->isEnabled() && DBEdit3->isVisible()) DBEdit3->setFocus();
        erp::ui::Abort();
    }
    // What the supplier copy needs, read before the save closes the editor.
    AdiantamentoParaGravar a;
    a.favorecido = campo("Favorecido")->AsString();
    a.tipoConta = int(campo("TIPO_CONTA")->AsInteger());
    a.tipoChave = campo("TIPO_CHAVE")->AsString().trimmed();
    a.chavePix = campo("CHAVE_PIX")->AsString();
    a.banco = campo("Banco")->Value();
    a.agencia = campo("Agência")->AsString();
    a.conta = campo("Conta Corrente")->AsString();
    a.digitoConta = campo("DIGITO_CONTA_CORRENTE")->AsString();
    // Decided before the save as well. The copy is made just in validation mode 0 and with the box
    // ticked; in other modes the tick has no effect.
    const bool copia = ativaValidacao() == 0 && chkAtualizaFornecedor->isChecked();
    // If the save throws, the lines below do not run, so the supplier never receives data of an
    // advance that was not stored.
    TF_DetailGrid5::B_GravaClick();
    if (!copia) return;
    if (const auto r = recusaAtualizaFornecedor(a)) {
        // The advance stays saved; the supplier record is left as it was.
        atencao(r->mensagem);
        return;
    }
    atualizaFornecedor();
}

// Writes the saved advance's payment data to the owner's supplier record, logs what changed, and
// sets the person type on the account used. It reads the page's query, which must still be on the
// advance just saved. An owner without a supplier record ends it early, with no log and no change
// to the account.
void TF_OrdemCompraAdiantamento::atualizaFornecedor() {
    const db::DataSet& ad = m_pagina.Q_Adiantamento;
    auto valor = [&ad](const char* n) { return ad.FieldByName(QString::fromUtf8(n))->Value(); };
    const int conta = int(ad.FieldByName(QStringLiteral("TIPO_CONTA"))->AsInteger());
    const QString chave = ad.FieldByName(QStringLiteral("TIPO_CHAVE"))->AsString().trimmed();
    Q_Fornecedor.Close();
    Q_Fornecedor.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(m_pagina.proprietario());
    Q_Fornecedor.Open();
    if (Q_Fornecedor.IsEmpty()) return;
    // The bank and PIX data as they were, for the audit row.
    const QStringList colunas{QStringLiteral("CODIGO_BANCO"),
                              QStringLiteral("CODIGO_AGENCIA"),
                              QStringLiteral("DIGITO_AGENCIA"),
                              QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
                              QStringLiteral("DIGITO_CONTA_CORRENTE"),
                              QStringLiteral("TIPO_CONTA"),
                              QStringLiteral("FORMA_LANCAMENTO"),
                              QStringLiteral("TIPO_CHAVE"),
                              QStringLiteral("CHAVE_PIX")};
    // Taken before Edit, in the order of colunas, because the comparison further down pairs old
    // and new values by index.
    QStringList antes;
    for (const QString& c : colunas)
        antes << Q_Fornecedor.FieldByName(c)->AsString();
    Q_Fornecedor.Edit();
    auto f = [this](const char* n) { return Q_Fornecedor.FieldByName(QString::fromUtf8(n)); };
    if (conta != Boleto) {
        const QVariant banco = valor("Banco");
        // A bank of zero is stored as null, so the supplier does not get a bank code that stands
        // for none.
        f("CODIGO_BANCO")->SetValue(banco.toDouble() > 0 ? banco : QVariant());
        f("CONTA_CORRENTE_FORNECEDOR")->SetValue(valor("Conta Corrente"));
        f("CODIGO_AGENCIA")->SetValue(valor("Agência"));
        f("DIGITO_CONTA_CORRENTE")->SetValue(valor("DIGITO_CONTA_CORRENTE"));
        f("DIGITO_AGENCIA")->SetValue(valor("DIGITO_AGENCIA"));
        f("TIPO_CONTA")->SetAsInteger(conta);
        // The entry form follows from the account type: P for PIX, D for the other account types,
        // and B for a slip in the branch below.
        f("FORMA_LANCAMENTO")->SetAsString(conta == Pix ? QStringLiteral("P") : QStringLiteral("D"));
        f("TIPO_CHAVE")->SetValue(valor("TIPO_CHAVE"));
        // With this key type the payment goes by the bank data, so the type is stored but the key
        // itself is left null.
        f("CHAVE_PIX")->SetValue(chave == kChaveDadosBancarios ? QVariant() : valor("CHAVE_PIX"));
    } else {
        f("TIPO_CONTA")->SetAsInteger(Boleto);
        f("FORMA_LANCAMENTO")->SetAsString(QStringLiteral("B"));
        for (const char* n : {"CODIGO_BANCO", "CONTA_CORRENTE_FORNECEDOR", "CODIGO_AGENCIA",
                              "DIGITO_CONTA_CORRENTE", "DIGITO_AGENCIA", "TIPO_CHAVE", "CHAVE_PIX"})
            f(n)->Clear();
    }
    Q_Fornecedor.Post();
    // Written at once.
    Q_Fornecedor.ApplyUpdates();
    Q_Fornecedor.CommitUpdates();
    QStringList mudancas;
    // Compared as texts after the write, so a failed write leaves no audit row. A bank changed
    // from 1 to 33 gives "CODIGO_BANCO: 1 -> 33"; equal columns are left out, and with no
    // difference at all nothing is logged.
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        const QString depois = Q_Fornecedor.FieldByName(colunas[i])->AsString();
        // The three values go in with one arg call, which replaces in a single pass; a "%2" inside
        // a stored value is then not taken for a placeholder.
        if (depois != antes[i]) mudancas << QStringLiteral("%1: %2 -> %3").arg(colunas[i], antes[i], depois);
    }
    if (!mudancas.isEmpty()) {
        QString obs = QStringLiteral("Fornecedor da entidade %1 alterado pelo adiantamento %2: ")
                          .arg(m_pagina.proprietario())
                          .arg(ad.FieldByName(QStringLiteral("ID_ADIANTAMENTO_COMPRA_GADO"))->AsString()) +
                      mudancas.join(QStringLiteral("; "));
        GravaLogAuditoria(obs, QStringLiteral("ALTERACAO"), objectName());
    }
    // The person type goes to the account the advance pays into, not to every account of the owner.
    const QVariant usada = m_pagina.contaDoFavorecido();
    // When the advance's data match no registered account there is none to update, and the
    // supplier change above stands.
    if (usada.isNull()) return;
    auto u = consulta(sql_adiantamento::AtualizaPessoaConta);
    u->ParamByName(QStringLiteral("TIPO_ENTIDADE")).SetAsString(rdgTipoFavorecido->Value());
    u->ParamByName(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE")).SetValue(usada);
    u->ExecSQL();
}

// Collects the voucher's texts from three places: the order's detail screen, the advance's fields,
// and the controls where the shown form is wanted, such as the date, the title type and the masked
// tax number.
void TF_OrdemCompraAdiantamento::B_ImprimirClick() {
    TF_OrdemCompraDetalhe& d = m_pagina.detalhe();
    auto doDetalhe = [&d](const char* n) {
        // A column the order's dataset does not have prints as empty text instead of stopping the
        // voucher.
        const db::Field* f = d.MainTable->FindField(QString::fromUtf8(n));
        return f ? f->AsString() : QString();
    };
    auto doAdiantamento = [this](const char* n) {
        return MainTable->FieldByName(QString::fromUtf8(n))->AsString();
    };
    auto par = [](const QString& a, const QString& b) { return a + QStringLiteral(" - ") + b; };
    ComprovanteAdiantamento c;
    c.ordem = doAdiantamento("ID_ORDEM_COMPRA_GADO");
    c.assessor = par(doDetalhe("Código Assessor"), doDetalhe("Assessor Pecuário"));
    c.pecuarista = par(doDetalhe("Código Pecuarista"), doDetalhe("Pecuarista"));
    c.propriedade = par(doDetalhe("ID_PROPRIEDADE_RURAL"), doDetalhe("Propriedade Rural"));
    c.dataPagamento = DBDateEdit1->text();
    c.local = par(doAdiantamento("CODIGO_EMPRESA_LOCAL"), doAdiantamento("RAZAO_SOCIAL_EMPRESA"));
    c.tipo = doAdiantamento("Tipo");
    c.valor = erp::core::FormatFloat(QStringLiteral("##,###,##0.00"),
                                     MainTable->FieldByName(QStringLiteral("Valor"))->AsFloat());
    c.especieTitulo = DBLookupComboBox1->currentText();
    c.contaContabil = par(doAdiantamento("CODIGO_EMPENHO"), doAdiantamento("DESCRICAO_EMPENHO"));
    c.favorecido = doAdiantamento("Favorecido");
    c.banco = par(doAdiantamento("Banco"), doAdiantamento("Nome Banco"));
    c.agencia = doAdiantamento("Agência");
    c.digitoAgencia = doAdiantamento("DIGITO_AGENCIA");
    c.conta = doAdiantamento("Conta Corrente");
    c.digitoConta = doAdiantamento("DIGITO_CONTA_CORRENTE");
    // Account types count from 1 and the radio items from 0, so type 1 takes the caption of item
    // 0.
    c.tipoConta = DBRadioGroup1->ItemCaption(
        int(MainTable->FieldByName(QStringLiteral("TIPO_CONTA"))->AsInteger()) - 1);
    c.cnpjCpf = edtCnpjCpf->displayText();
    c.usuario = RetornaUsuarioBanco();
    c.logotipo = RetornaLogotipoEmpresa();
    const std::unique_ptr<erp::report::BandedReport> comprovante = relatorioComprovante(c);
    // Back in edit after the viewer closes, also on failure.
    struct Fim {
        // Just a table found in browse state is put back in edit; one still in insert or edit is
        // left alone, so pending input is kept.
        erp::db::Query* t;
        ~Fim() {
            if (t && t->State() == DataSetState::Browse) t->Edit();
        }
    } fim{MainTable};
    erp::forms::ShowInOwnPreview(this, *comprovante);
}
