// The editor's handlers of the payment-code choice, the favoured party's bank edits, the Citibank branch,
// "&Atualizar Fornecedor" and the PIX key fields: each runs its rule on the row and shows its answer.
#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal.h"
#include "frame/U_Funcoes.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/list/U_Titulo_Pagar.h"
#include "payment_modalities/TeclaF3.h"
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payment_modalities/code_choice/EscolhaModalidade.h"
#include "payment_modalities/favoured_account/AtualizaFornecedor.h"
#include "payment_modalities/favoured_account/ContaFavorecido.h"
#include "payment_modalities/pix/ChavePix.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"

using namespace erp::payment_modalities;

namespace {

// The lookup is repeated on each call and its result is dereferenced at once, so the database with
// this alias must be registered before a handler here runs.
erp::db::Database& dataBase() {
    return *erp::db::Database::FindByAlias(QStringLiteral("Data_Base"));
}

// The favoured party's bank edits that have an exit of their own.
const char* const kEditsBanco[] = {"dbeCodBancoForn",
                                   "dbeCodBancoFornReal",
                                   "dbeCodBancoFornUnb",
                                   "dbeCodBancoFornCtb",
                                   "dbeCodBancoFornItau",
                                   "dbeCodBancoFornSantander",
                                   "dbeCodBancoFornBradesco",
                                   "DBEdit19",
                                   "DBEdit6",
                                   "DBEdit115",
                                   "DBEdit156",
                                   "edtBanrisulBancoFornecedor",
                                   "edtSafraBancoFornecedor",
                                   "edtSofisaBancoFornecedor"};

// The favoured party's bank edits and their "..." buttons.
const std::pair<const char*, const char*> kBuscasBanco[] = {
    {"dbeCodBancoForn", "psqBancoBB1"},
    {"dbeCodBancoFornReal", "psqBancoReal1"},
    {"dbeCodBancoFornUnb", "psqBancoUnb1"},
    {"dbeCodBancoFornCtb", "psqBancoCtb1"},
    {"dbeCodBancoFornItau", "psqBancoItau1"},
    {"dbeCodBancoFornSantander", "psqBancoSantander1"},
    {"dbeCodBancoFornBradesco", "psqBancoBradesco"},
    {"DBEdit19", "SpeedButton2"},
    {"DBEdit6", "SpeedButton8"},
    {"DBEdit115", "SpeedButton4"},
    {"DBEdit156", "SpeedButton29"},
    {"edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor"},
    {"edtSafraBancoFornecedor", "btnSafraBancoFornecedor"},
    {"edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor"}};

// F3 in a bank edit runs its search; on Real only while its button is enabled, on the others whatever
// the button's state.
void f3Pesquisa(QWidget* edit, std::function<void()> pesquisa, QWidget* soComBotao) {
    // A null `soComBotao` means no condition. The button's state is read when the key is pressed,
    // not when it is wired, so enabling or disabling the button later takes effect without wiring
    // F3 again.
    teclaF3(edit, [pesquisa = std::move(pesquisa), soComBotao] {
        if (!soComBotao || soComBotao->isEnabled()) erp::ui::runHandler(pesquisa);
    });
}

// The global search over `sql`: column `coluna` of the row picked, Null when cancelled.
QVariant pesquisa(const char* sql, int coluna, bool palavra) {
    // With no search form the result is an invalid QVariant, which `escreve` refuses just as it
    // refuses the Null of a cancelled search.
    if (!F_PesquisaGlobal) return {};
    // The form is one global shared between searches, so the query, the result column and the word
    // mode are all set again before each Open; leaving one out would carry over the setting of the
    // previous search.
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SetSQL(QString::fromUtf8(sql));
    F_PesquisaGlobal->ResultField = coluna;
    F_PesquisaGlobal->WordSearch = palavra;
    return F_PesquisaGlobal->Open();
}

// The PIX key fields with their key-type group and tab's bank.
struct CampoChave {
    // Control name of the key field, resolved with `controle` when the editor is wired.
    const char* chave;
    // Control name of the key-type group; the field still gets its filter and exit when no such
    // group is found.
    const char* tipo;
    // Passed to `tipoChaveMudou` when the key type changes; the value 41 also switches the
    // Banrisul account fields.
    int banco;
};
// One entry per tab. The four fields all edit the same CHAVE_PIX column of the row, so the
// handlers wired from this table differ only in their controls and bank.
const CampoChave kChaves[] = {{"memoChave", "cxTipoChave", 341},
                              {"DBM_chave_pix", "cxDBRG_tipo_chave_pix", 237},
                              {"edt_Sofisa_chave_pix", "ckb_Sofisa_tipo_chave_pix", 637},
                              {"edt_Banrisul_chave_pix", "ckb_Banrisul_tipo_chave_pix", 41}};

// Covers both kinds of key field, single-line and memo. A null pointer or another kind of widget
// gives an empty text, so callers may pass the result of `controle` unchecked.
QString textoDe(QWidget* w) {
    if (auto* le = qobject_cast<QLineEdit*>(w)) return le->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
    return {};
}

// The keystroke filter of a key field: digits only for phone and CPF/CNPJ keys, "+55" before a phone's
// first digit.
class FiltroChave : public QObject {
public:
    // The field is the filter's parent, so the filter lives exactly as long as the field and
    // nobody has to delete it. `tipo` may be null.
    FiltroChave(QWidget* campo, erp::ui::DbRadioGroup* tipo) : QObject(campo), m_campo(campo), m_tipo(tipo) {
        campo->installEventFilter(this);
    }

protected:
    // Returning true swallows the key; returning false lets the field handle it as usual. The
    // filter sees the key before the field does, so the text read here is still the one without
    // it.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        QChar tecla;
        // Backspace is turned into character 8 by hand, since its own text is not printable and
        // would otherwise fall through to the keys that pass unfiltered.
        if (k->key() == Qt::Key_Backspace)
            tecla = QChar(8);
        else if (!k->text().isEmpty() && k->text().at(0).isPrint())
            tecla = k->text().at(0);
        else
            return false; // moving keys, Tab, Enter
        // Without a group, or with no item chosen, the rule receives -1 as the key type.
        const TeclaChave r = filtraTeclaChave(m_tipo ? m_tipo->ItemIndex() : -1, textoDe(m_campo), tecla);
        if (!r.aceita) return true;
        // The text is replaced only when the rule changed it. The typed key is not inserted here:
        // the final `return false` lets the field add it at the cursor, so a "+55" put in first is
        // followed by the digit just typed.
        if (r.texto != textoDe(m_campo)) {
            if (auto* le = qobject_cast<QLineEdit*>(m_campo)) {
                le->setText(r.texto);
                le->setCursorPosition(r.cursor);
            } else if (auto* m = qobject_cast<QPlainTextEdit*>(m_campo)) {
                m->setPlainText(r.texto);
                // setPlainText puts the cursor back at the start, so without this move the typed
                // key would land before the text just set.
                m->moveCursor(QTextCursor::End);
            }
        }
        return false;
    }

private:
    QWidget* m_campo;
    // Null when the tab has no key-type group.
    erp::ui::DbRadioGroup* m_tipo;
};

} // namespace

// Shows the messages in order, then moves the focus, then aborts if the answer is a refusal. The
// throw has to come last, because nothing after it runs, neither here nor in the caller.
void TF_Titulo_Pagar_Detalhe_Modalidade::mostraResposta(const Resposta& r) {
    for (const Mensagem& m : r.mensagens) {
        const erp::ui::MsgDlgType tipo = m.tipo == Mensagem::Tipo::Erro ? erp::ui::MsgDlgType::Error
                                         : m.tipo == Mensagem::Tipo::Informacao
                                             ? erp::ui::MsgDlgType::Information
                                             : erp::ui::MsgDlgType::Warning;
        erp::ui::dialogs().MessageDlg(m.texto, tipo, erp::ui::MsgDlgButtons::Ok, m.legenda);
    }
    // The focus goes only to a control that exists and is enabled; otherwise it stays where it is.
    if (!r.foco.isEmpty())
        if (QWidget* w = controle(r.foco); w && w->isEnabled()) w->setFocus();
    // EAbort carries no text of its own here, as the messages above have already told the user
    // why. It also stops the steps that a caller has placed after `mostraResposta`.
    if (r.recusada) throw erp::core::EAbort();
}

// The answer is shown only after `aplicaRegras` has returned, so the exception of a refusal cannot
// break off the application of the rules halfway. The other handlers that answer with a Resposta
// keep the same order.
void TF_Titulo_Pagar_Detalhe_Modalidade::escolhaModalidade(int item, const QString& textoCombo) {
    ConsultasBanco consultas(dataBase());
    Resposta r;
    aplicaRegras([&](Pagina& p) { r = escolheModalidade(p, item, consultas, textoCombo); });
    mostraResposta(r);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::saiBancoFavorecidoEdit(const QString& edit) {
    ConsultasBanco consultas(dataBase());
    Resposta r;
    // Read before the rules run, so they judge what the edit showed when it was left.
    const QString texto = textoDe(controle(edit));
    aplicaRegras([&](Pagina& p) { r = saiBancoFavorecido(p, edit, texto, consultas); });
    mostraResposta(r);
}

namespace {
// A picked key goes into the row's column, only while the row is being edited and the column may change.
bool escreve(erp::db::DataSet* linha, const char* coluna, const QVariant& valor) {
    // False means nothing was written: a cancelled search, no row, a row that is not being edited,
    // or a missing or read-only column. Callers stop on false, so the exit rule does not run for a
    // bank that was never stored.
    if (valor.isNull() || !valor.isValid() || !linha || !erp::forms::editando(*linha)) return false;
    erp::db::Field* f = linha->FindField(QString::fromLatin1(coluna));
    if (!f || f->ReadOnly) return false;
    f->SetValue(valor);
    return true;
}
} // namespace

// Used by both the "..." button and F3. After a successful pick it writes the code and then runs
// the same exit rule as leaving the edit by hand.
void TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaBancoFavorecido(const QString& edit) {
    if (QWidget* w = controle(edit); w && w->isEnabled()) w->setFocus();
    const QVariant v = pesquisa(kSqlPesquisaBancoFavorecido, 2, true);
    // A null is passed on as null, because toLongLong would turn a cancelled search into 0, and
    // `escreve` would then store 0 as the bank.
    if (!escreve(MainTable, "CODIGO_BANCO_FORNECEDOR", v.isNull() ? v : QVariant(v.toLongLong()))) return;
    // Writing the column does not make the focus leave the edit, so the exit is called here to
    // refresh what depends on the bank.
    saiBancoFavorecidoEdit(edit);
}

// The same sequence for the paying bank: focus, search, write, then the exit rule, skipped if
// nothing was written.
void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click() {
    if (DBEdit2->isEnabled()) DBEdit2->setFocus();
    const QVariant v = pesquisa(kSqlPesquisaBancoPagador, 2, true);
    if (!escreve(MainTable, "CODIGO_BANCO_MODALIDADE", v.isNull() ? v : QVariant(v.toLongLong()))) return;
    DBEdit2Exit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqFilialCitiBankClick() {
    if (QWidget* w = controle(QStringLiteral("dbeFilialCitiBank")); w && w->isEnabled()) w->setFocus();
    // The bytes are kept in a local variable because `pesquisa` takes a raw pointer, which must
    // stay valid until the call returns.
    const QByteArray sql = SQL_FilialCitiBank.toUtf8();
    const QVariant v = pesquisa(sql.constData(), 1, false);
    // The branch goes into the row as text, unlike the bank codes, which are converted to numbers.
    if (!escreve(MainTable, "CODIGO_FILIAL", v.isNull() ? v : QVariant(v.toString()))) return;
    // The exit runs through the `rotinas` table, so a routine registered there earlier is the one
    // used. Indexing creates an empty entry when none exists, hence the test before the call.
    if (auto& sai = rotinas[QStringLiteral("dbeFilialCitiBankExit")]) sai();
}

// Asks first, then gathers the row, the list and the screen state into one DadosAtualizacao;
// `atualizaFornecedor` decides what to do with them and its answer is shown.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick() {
    if (!MainTable || !MainTable->Active()) return;
    if (erp::ui::dialogs().MessageDlg(perguntaAtualizaFornecedor(), erp::ui::MsgDlgType::Information,
                                      erp::ui::MsgDlgButtons::YesNo) != erp::ui::DialogResult::Yes)
        return;
    // A column the row does not have reads as an empty value instead of failing.
    auto campo = [&](const char* n) {
        const erp::db::Field* f = MainTable->FindField(QString::fromLatin1(n));
        return f ? f->Value() : QVariant();
    };
    DadosAtualizacao d;
    // The supplier and favoured codes come from the list's current record, not from the payment
    // row. Both stay unset when the list is missing or its query is closed.
    if (auto* lista = m_detalhe->lista(); lista && lista->Q_TituloPagar.Active()) {
        if (auto* f = lista->Q_TituloPagar.FindField(QStringLiteral("CODIGO_FORNECEDOR")))
            d.fornecedor = f->Value();
        if (auto* f = lista->Q_TituloPagar.FindField(QStringLiteral("CODIGO_FAVORECIDO")))
            d.favorecido = f->Value();
    }
    // The read-only and locked states are not tested here; they travel with the data for
    // `atualizaFornecedor` to judge.
    d.somenteLeitura = NO_Update;
    d.travado = m_detalhe->v_nota_entrada_fechado;
    d.bancoPagador = contexto().banco;
    d.modalidade = campo("MODALIDADE_PAGAMENTO").toString();
    d.idModalidade = campo("ID_TITULO_PAGAR_MODALIDADE");
    d.banco = campo("CODIGO_BANCO_FORNECEDOR");
    d.agencia = campo("CODIGO_AGENCIA_FORNECEDOR").toString();
    d.digitoAgencia = campo("DIGITO_AGENCIA_FORNECEDOR").toString();
    d.conta = campo("CONTA_CORRENTE_FORNECEDOR").toString();
    d.digitoConta = campo("DIGITO_CONTA_FORNECEDOR").toString();
    d.chavePix = campo("CHAVE_PIX").toString();
    d.tipoChave = campo("TIPO_CHAVE").toString();
    if (auto* g = qobject_cast<erp::ui::DbRadioGroup*>(controle(QStringLiteral("cxDBRG_tipo_chave_pix"))))
        d.itemTipoChave = g->ItemIndex();
    // If the index is still negative, it is derived from TIPO_CHAVE, which counts from 1 while the
    // items count from 0: "3" gives item 2.
    if (d.itemTipoChave < 0 && !d.tipoChave.isEmpty()) d.itemTipoChave = d.tipoChave.toInt() - 1;
    mostraResposta(atualizaFornecedor(dataBase(), d));
}

// Call it once, when the controls exist: a second call would connect the buttons twice and stack a
// second filter on each key field. Controls that cannot be found are skipped, so one missing tab
// does not stop the others.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaContaFavorecidoPix() {
    for (const char* nome : kEditsBanco) {
        const QString edit = QString::fromLatin1(nome);
        QWidget* w = controle(edit);
        if (!w) continue;
        auto sai = [this, edit] { saiBancoFavorecidoEdit(edit); };
        SetOnExit(w, [sai](QObject*) { sai(); });
        // The table entry is filled only if it is still empty, so a routine registered earlier
        // under this name is kept.
        auto& rotina = rotinas[edit + QStringLiteral("Exit")];
        if (!rotina) rotina = sai;
    }
    if (QWidget* filial = controle(QStringLiteral("dbeFilialCitiBank"))) {
        // The name is looked up inside the rules and set on the label afterwards. This exit has no
        // Resposta, so it cannot refuse the branch.
        auto sai = [this] {
            ConsultasBanco consultas(dataBase());
            QString nome;
            aplicaRegras([&](Pagina& p) { nome = nomeFilialCitibank(p, consultas); });
            if (auto* l = qobject_cast<QLabel*>(controle(QStringLiteral("lblFilialCitiBank"))))
                l->setText(nome);
        };
        SetOnExit(filial, [sai](QObject*) { sai(); });
        auto& rotina = rotinas[QStringLiteral("dbeFilialCitiBankExit")];
        if (!rotina) rotina = sai;
    }
    for (const auto& [nomeEdit, nomeBotao] : kBuscasBanco) {
        const QString edit = QString::fromLatin1(nomeEdit);
        QWidget* w = controle(edit);
        auto* botao = qobject_cast<QAbstractButton*>(controle(QString::fromLatin1(nomeBotao)));
        // Both controls are required: an edit without its button gets no F3 search either.
        if (!w || !botao) continue;
        auto busca = [this, edit] { pesquisaBancoFavorecido(edit); };
        connect(botao, &QAbstractButton::clicked, this, [busca] { erp::ui::runHandler(busca); });
        f3Pesquisa(w, busca, edit == QLatin1String("dbeCodBancoFornReal") ? botao : nullptr);
    }
    if (SpeedButton6)
        connect(SpeedButton6, &QAbstractButton::clicked, this,
                [this] { erp::ui::runHandler([this] { SpeedButton6Click(); }); });
    if (auto* b = qobject_cast<QAbstractButton*>(controle(QStringLiteral("psqFilialCitiBank")))) {
        connect(b, &QAbstractButton::clicked, this,
                [this] { erp::ui::runHandler([this] { psqFilialCitiBankClick(); }); });
        if (QWidget* filial = controle(QStringLiteral("dbeFilialCitiBank"))) erp::forms::searchKey(filial, b);
    }
    if (B_AtualizaCadForn)
        connect(B_AtualizaCadForn, &QAbstractButton::clicked, this,
                [this] { erp::ui::runHandler([this] { B_AtualizaCadFornClick(); }); });

    for (const CampoChave& c : kChaves) {
        QWidget* campo = controle(QString::fromLatin1(c.chave));
        auto* tipo = qobject_cast<erp::ui::DbRadioGroup*>(controle(QString::fromLatin1(c.tipo)));
        if (!campo) continue;
        new FiltroChave(campo, tipo);
        auto sai = [this, campo, tipo] {
            if (!MainTable || !MainTable->Active()) return;
            erp::db::Field* f = MainTable->FindField(QStringLiteral("CHAVE_PIX"));
            if (!f) return;
            QString chave = f->AsString();
            // `saiChavePix` may change `chave`. A refusal throws at this point, so the changed key
            // below is written only when it was accepted.
            mostraResposta(saiChavePix(tipo ? tipo->ItemIndex() : -1, chave));
            // Only the key is upper-cased; the QR-code text is never touched.
            if (chave != f->AsString() && erp::forms::editando(*MainTable)) f->SetValue(chave);
            (void)campo;
        };
        SetOnExit(campo, [sai](QObject*) { sai(); });
        auto& rotina = rotinas[QString::fromLatin1(c.chave) + QStringLiteral("Exit")];
        if (!rotina) rotina = sai;
        if (!tipo) continue;
        // The number is copied for the handler below, which runs long after this loop has ended.
        const int banco = c.banco;
        connect(tipo, &erp::ui::DbRadioGroup::itemIndexChanged, this, [this, campo, tipo, banco](int item) {
            erp::ui::runHandler([&] {
                const TipoChaveMudou m = tipoChaveMudou(banco, item);
                // Only one of these two casts succeeds; the memo needs its own setter because a
                // QPlainTextEdit has no length limit.
                if (auto* le = qobject_cast<QLineEdit*>(campo)) le->setMaxLength(m.tamanhoMaximo);
                if (auto* memo = qobject_cast<erp::ui::DbMemo*>(campo)) memo->SetMaxLength(m.tamanhoMaximo);
                // Changing the type while the row is not being edited adjusts the length limit but
                // leaves the stored key alone.
                if (m.limpaChave && MainTable && erp::forms::editando(*MainTable))
                    if (erp::db::Field* f = MainTable->FindField(QStringLiteral("CHAVE_PIX"))) f->Clear();
                // On this tab the key type also decides whether the account may be typed, so the
                // five account fields and the bank search button are switched together.
                if (banco == 41) {
                    const bool editavel = contaBanrisulEditavel(tipo->isEnabled(), item);
                    for (const char* n :
                         {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor",
                          "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
                          "edtBanrisulDigitoContaCorrenteFornecedor"})
                        if (QWidget* w = controle(QString::fromLatin1(n))) HabilitaEdicaoCampo(w, editavel);
                    if (QWidget* b = controle(QStringLiteral("btnBanrisulBancoFornecedor")))
                        b->setEnabled(editavel);
                }
            });
        });
    }
}
