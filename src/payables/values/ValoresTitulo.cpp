/*
 * Builds the values panel of a title and applies the rules that run when the user leaves one of
 * the amount, date or currency fields of the detail screen. cria makes the controls and ties each
 * field's exit to a rule; abre then sets the formats and panel visibility for the current title,
 * so it needs cria to have run. The rules share one state, the list's own title query: they read
 * its fields, write the dependent ones while the title is being edited, and mostly end in
 * Calcula_Valor_Liquido. The net value itself comes from valorLiquidoHoje, fed by entrada.
 */
#include "payables/values/ValoresTitulo.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <cmath>

#include "forms/EditorSupport.h"
#include "forms/FormParts.h"
#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal.h"
#include "frame/U_Funcoes.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/history/HistoricoPagamento.h"
#include "payables/list/U_Titulo_Pagar.h"
#include "payables/values/Apoio.h"
#include "payables/values/ValoresSql.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/os/Os.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbText.h"

namespace erp::payables {

using apoio::numero;
using apoio::vazio;
using ui::MsgDlgButtons;
using ui::MsgDlgType;

namespace {
const char* const kMensagemDataDesconto =
    "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!";

// The day comes from the application's clock as a whole number. ValorIndiceHoje uses the server's
// date instead, so the two can differ around midnight.
double hojeEstacao() {
    return core::DateToDays(os::Clock::now().date());
}

// A null widget or one that cannot take the focus is skipped, so callers that enable a field must
// do so before calling this.
void foca(QWidget* w) {
    if (w && forms::podeTerFoco(w)) w->setFocus();
}

void habilita(QWidget* w, bool sim) {
    w->setEnabled(sim);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, w->palette().color(sim ? QPalette::Base : QPalette::Window));
    w->setPalette(p);
}
} // namespace

// This is the list's query, not a copy, so a field written here changes the row the list holds.
// The detail screen and its list must exist; editando and abre test both before they call it.
db::Query& ValoresTitulo::titulo() const {
    return m_detalhe->lista()->Q_TituloPagar;
}

bool ValoresTitulo::editando() const {
    return m_detalhe && m_detalhe->lista() && forms::editando(titulo());
}

// The two queries only get their text here and are opened by the rules that need them. The frame
// belongs to `pai`. The detail screen's own fields must already exist, because their exits are
// connected below.
QWidget* ValoresTitulo::cria(QWidget* pai, db::DataSource& ds) {
    Q_ValorAtualizado.DatabaseName = QStringLiteral("Data_Base");
    Q_ValorAtualizado.SetSQL(QString::fromUtf8(sql::ValorAtualizado));
    Q_Cotacao.DatabaseName = QStringLiteral("Data_Base");
    Q_Cotacao.SetSQL(QString::fromUtf8(sql::Cotacao));

    pnlValores = forms::named(new QFrame(pai), "pnlValores");
    auto* grade = new QGridLayout(pnlValores);
    grade->setContentsMargins(0, 0, 0, 0);
    // Each pair takes two grid columns, the label at c and the text at c + 1, which is why the
    // calls step by two: "Valor Líquido" at column 6 also fills column 7.
    auto texto = [&](const char* nome, const char* rotulo, const char* campo, int r, int c) {
        auto* t = forms::named(new ui::DbText(pnlValores), nome);
        t->SetDataSource(&ds);
        t->SetDataField(QString::fromLatin1(campo));
        t->setMinimumWidth(90);
        grade->addWidget(forms::label(pnlValores, rotulo), r, c);
        grade->addWidget(t, r, c + 1);
        return t;
    };
    texto("txtDescricaoIndice", "Descrição Moeda", "DESCRICAO_INDICE", 0, 0);
    texto("txtAbatimento", "Abatimento", "ABATIMENTO", 0, 2);
    texto("txtValorAtualizado", "Valor Atualizado", "VALOR_ATUALIZADO", 0, 4);
    texto("txtValorLiquido", "Valor Líquido", "VALOR_LIQUIDO", 0, 6);
    texto("txtValorTotal", "Valor Moeda", "VALOR_TOTAL", 1, 0);
    texto("txtValorTitulo", "Valor Nacional", "VALOR_TITULO", 1, 2);
    texto("txtValorAberto", "Valor Aberto", "VALOR_ABERTO", 1, 4);
    texto("txtValorCambio", "Valor Câmbio", "VALOR_CAMBIO", 1, 6);
    texto("txtCotacaoHoje", "Cotação Hoje", "COTACAO_HOJE", 2, 0);
    lblCotacaoDia = forms::label(pnlValores, "Cotação Dia");
    lblCotacaoDia->setObjectName(QStringLiteral("lblCotacaoDia"));
    txtCotacaoDia = forms::named(new ui::DbText(pnlValores), "txtCotacaoDia");
    txtCotacaoDia->SetDataSource(&ds);
    txtCotacaoDia->SetDataField(QStringLiteral("COTACAO_DIA"));
    grade->addWidget(lblCotacaoDia, 2, 2);
    grade->addWidget(txtCotacaoDia, 2, 3);
    // Hidden until regraCotacaoDia has looked at the title's currency.
    lblCotacaoDia->setVisible(false);
    txtCotacaoDia->setVisible(false);

    pnlFechamentoCambio = forms::named(new QFrame(pnlValores), "pnlFechamentoCambio");
    pnlFechamentoCambio->setFrameShape(QFrame::StyledPanel);
    auto* linha = new QHBoxLayout(pnlFechamentoCambio);
    linha->addWidget(forms::label(pnlFechamentoCambio, "Fechamento Câmbio"));
    dtFechamentoCambio = forms::named(new ui::DbDateEdit(pnlFechamentoCambio), "dtFechamentoCambio");
    dtFechamentoCambio->SetDataSource(&ds);
    dtFechamentoCambio->SetDataField(QStringLiteral("DATA_FECHAMENTO_CAMBIO"));
    edtValorFechamentoCambio =
        forms::fieldEdit(pnlFechamentoCambio, "edtValorFechamentoCambio", &ds, "VALOR_FECHAMENTO_CAMBIO");
    linha->addWidget(dtFechamentoCambio);
    linha->addWidget(edtValorFechamentoCambio);
    grade->addWidget(pnlFechamentoCambio, 2, 4, 1, 4);
    // AtualizaFechamentoCambio shows it again for a title that is not in the national currency.
    pnlFechamentoCambio->setVisible(false);

    TF_Titulo_Pagar_Detalhe& d = *m_detalhe;
    // The handler keeps `this` and the rule's pointer, so this object must live for as long as the
    // fields can still report an exit.
    auto saida = [&](QWidget* w, void (ValoresTitulo::*regra)()) {
        d.SetOnExit(w, [this, regra](QObject*) { (this->*regra)(); });
    };
    saida(d.DBEdit_PercMulta, &ValoresTitulo::PercMultaExit);
    saida(d.DBEdit_PercMora, &ValoresTitulo::PercMoraExit);
    saida(d.DBEdit_Mora, &ValoresTitulo::MoraExit);
    saida(d.DBEdit_ValorJuros, &ValoresTitulo::ValorJurosExit);
    // The fine shares the discount date's rule: the limit is checked again and the net value
    // recalculated.
    saida(d.DBEdit_Multa, &ValoresTitulo::DataDescontoExit);
    saida(d.DBDateEdit4, &ValoresTitulo::DataDescontoExit);
    saida(d.DBEdit_Desconto, &ValoresTitulo::DescontoExit);
    saida(d.DBCombo_TipoDesconto, &ValoresTitulo::TipoDescontoExit);
    saida(d.DBEdit_DescontoDiario, &ValoresTitulo::DescontoDiarioExit);
    saida(d.DBEdit_TaxaBoleto, &ValoresTitulo::TaxaBoletoExit);
    saida(d.DBEdit7, &ValoresTitulo::ValorExit);
    saida(edtValorFechamentoCambio, &ValoresTitulo::ValorExit);
    saida(d.DBDateEdit2, &ValoresTitulo::VencimentoOriginalExit);
    saida(d.DBDateEdit3, &ValoresTitulo::VencimentoExit);
    saida(d.DBEdit_Indice, &ValoresTitulo::IndiceExit);
    ui::connectHandler(d.b_Indice, &QToolButton::clicked, &d, [this] { b_IndiceClick(); });
    forms::searchKey(d.DBEdit_Indice, d.b_Indice);
    return pnlValores;
}

// The money fields take whatever format VALOR has at that moment, so this has to run again when
// that format changes. A field missing from the query is skipped. VALOR_ABERTO gets a fixed format
// only when it has none of its own.
void ValoresTitulo::formataValores() {
    db::Query& t = titulo();
    const QString formato = t.FieldByName(QStringLiteral("VALOR"))->DisplayFormat;
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO",
                          "DESCONTO", "DESCONTO_DIARIO"})
        if (db::Field* f = t.FindField(QString::fromLatin1(c))) f->DisplayFormat = formato;
    if (db::Field* f = t.FindField(QStringLiteral("VALOR_ABERTO")); f && f->DisplayFormat.isEmpty())
        f->DisplayFormat = QStringLiteral("##,###,##0.00");
}

// Nothing happens without a list or with a closed query. The last call may put the title into
// edit, when a national title still carries exchange closing data and the detail screen allows
// changes.
void ValoresTitulo::abre(double) {
    if (!m_detalhe || !m_detalhe->lista() || !titulo().Active()) return;
    formataValores();
    regraCotacaoDia();
    AtualizaFechamentoCambio();
}

// Takes a snapshot of the current field values, including edits not yet saved. A null amount
// becomes 0, but a null date stays empty, so that the rule can tell a missing date from day 0.
// Dates lose their time of day, since the rule counts whole days.
EntradaValorLiquido ValoresTitulo::entrada() const {
    db::Query& t = titulo();
    auto f = [&](const char* c) { return t.FieldByName(QString::fromLatin1(c)); };
    auto dia = [&](const char* c) -> std::optional<double> {
        db::Field* x = f(c);
        if (x->IsNull()) return std::nullopt;
        return std::floor(x->AsFloat());
    };
    EntradaValorLiquido e;
    e.baixado = !f("DATA_BAIXA")->IsNull();
    e.valor = numero(f("VALOR"));
    e.abatimento = numero(f("ABATIMENTO"));
    e.vencimentoOriginal = dia("DATA_VENCIMENTO_ORIGINAL");
    e.multa = numero(f("MULTA"));
    e.moraDiaria = numero(f("MORA_DIARIA"));
    e.valorJuros = numero(f("VALOR_JUROS"));
    e.desconto = numero(f("DESCONTO"));
    // Only "%" makes the discount a percentage; with another kind, or none, it is an amount.
    e.descontoPercentual = f("DESC_TIPO_DESCONTO")->AsString() == QLatin1String("%");
    e.dataDesconto = dia("DATA_DESCONTO");
    e.descontoDiario = numero(f("DESCONTO_DIARIO"));
    e.taxaBoleto = numero(f("TAXA_BOLETO"));
    e.hoje = hojeEstacao();
    return e;
}

double ValoresTitulo::ValorLiquidoHoje() const {
    return valorLiquidoHoje(entrada());
}

// The two results have different sources. The updated value is calculated by the database from the
// stored title, so it does not reflect what is still being typed, while the net value is worked
// out here from the fields on screen.
void ValoresTitulo::Calcula_Valor_Liquido() {
    db::Query& t = titulo();
    // The query is closed first so that opening it again runs it with the current title's key.
    Q_ValorAtualizado.Close();
    Q_ValorAtualizado.ParamByName(QStringLiteral("sequencial_titulo_pagar"))
        .SetValue(t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_ValorAtualizado.Open();
    // Consulting a title never writes into it.
    if (!editando()) return;
    // A title with no stored row yet, such as one being inserted, gets 0.
    t.FieldByName(QStringLiteral("VALOR_ATUALIZADO"))
        ->SetValue(Q_ValorAtualizado.IsEmpty() ? 0.0 : numero(Q_ValorAtualizado.Fields(0)));
    t.FieldByName(QStringLiteral("VALOR_LIQUIDO"))->SetValue(ValorLiquidoHoje());
}

// Without a result row the rate is 1, which leaves amounts unchanged in a multiplication; a null
// rate counts as 0 and turns the converted amounts into 0.
double ValoresTitulo::ValorIndiceHoje(const QVariant& indice) const {
    const QDate servidor = RetornaDataHoraServidor().date();
    auto q = apoio::consulta(QString::fromUtf8(sql::ValorIndiceHoje),
                             {{"INDICE", indice}, {"DATA", core::DateToDays(servidor)}});
    if (q->IsEmpty()) return 1;
    return numero(q->Fields(0));
}

// A currency code that is not found gives an empty text, converted from the null value.
QString ValoresTitulo::CifraMoeda(const QVariant& indice) const {
    return apoio::primeiroValor(QString::fromUtf8(sql::CifraMoeda), {{"CODIGO_MOEDA", indice}}).toString();
}

// The exchange closing panel is for titles whose currency differs from the configured national
// one. For a national title the panel is hidden and its date and value are cleared, so that no
// closing data stays behind unseen.
void ValoresTitulo::AtualizaFechamentoCambio() {
    db::Query& t = titulo();
    bool visivel = false;
    try {
        auto q = apoio::consulta(QString::fromUtf8(sql::MoedaNacional));
        if (!q->IsEmpty())
            visivel =
                t.Active() && numero(t.FieldByName(QStringLiteral("CODIGO_INDICE"))) != numero(q->Fields(0));
    } catch (const std::exception&) {
        visivel = false;
    }
    pnlFechamentoCambio->setVisible(visivel);
    if (visivel || !t.Active()) return;
    db::Field* data = t.FieldByName(QStringLiteral("DATA_FECHAMENTO_CAMBIO"));
    db::Field* valor = t.FieldByName(QStringLiteral("VALOR_FECHAMENTO_CAMBIO"));
    // Only a title the user may change is cleared, and only when there is something to clear.
    if (data->IsNull() && numero(valor) == 0) return;
    if (!editando() && m_detalhe->AtivaOuDesativa != 1) return;
    // A title already being edited is left in its present state.
    if (!editando()) t.Edit();
    data->Clear();
    valor->SetValue(0.0);
}

// The day's rate is shown for currencies other than the national one and the first foreign one.
// With 1 and 2 configured, code 3 shows it while 1, 2 and an empty code hide it. Without a
// configuration row, a filled code is enough to show it.
void ValoresTitulo::regraCotacaoDia() {
    db::Query& t = titulo();
    const QVariant indice = t.FieldByName(QStringLiteral("CODIGO_INDICE"))->Value();
    auto moedas = apoio::consulta(QString::fromUtf8(sql::Moedas));
    bool mostra = false;
    if (!vazio(t.FieldByName(QStringLiteral("CODIGO_INDICE")))) {
        const double i = indice.toDouble();
        // The columns are read by position, national first. A null foreign currency drops out of
        // the comparison instead of counting as code 0.
        mostra = moedas->IsEmpty() || (i != numero(moedas->Fields(0)) &&
                                       (moedas->Fields(1)->IsNull() || i != numero(moedas->Fields(1))));
    }
    // The text is a field of the title, so it is written only during an edit; the visibility below
    // follows the currency in either case.
    if (mostra && editando()) {
        const QVariant texto =
            apoio::primeiroValor(QString::fromUtf8(sql::CotacaoDia), {{"codigo_indice", indice}});
        t.FieldByName(QStringLiteral("COTACAO_DIA"))->SetValue(texto);
    }
    lblCotacaoDia->setVisible(mostra);
    txtCotacaoDia->setVisible(mostra);
}

// Turns the percentage into an amount: 2% on a value of 1500 gives a fine of 30. A percentage of
// zero leaves MULTA alone, which keeps an amount typed by hand. ValorExit calls this too, because
// the fine depends on the value.
void ValoresTitulo::PercMultaExit() {
    db::Query& t = titulo();
    if (editando() && numero(t.FieldByName(QStringLiteral("JUROS_MULTA"))) > 0)
        t.FieldByName(QStringLiteral("MULTA"))
            ->SetValue(numero(t.FieldByName(QStringLiteral("JUROS_MULTA"))) *
                       numero(t.FieldByName(QStringLiteral("VALOR"))) / 100);
    Calcula_Valor_Liquido();
}

// JUROS_MORA is a percentage per day: 0.1 on a value of 2000 gives a MORA_DIARIA of 2, which
// valorLiquidoHoje multiplies by the days late. As with the fine, a zero percentage keeps the
// amount already there.
void ValoresTitulo::PercMoraExit() {
    db::Query& t = titulo();
    if (editando()) {
        if (numero(t.FieldByName(QStringLiteral("JUROS_MORA"))) > 0)
            t.FieldByName(QStringLiteral("MORA_DIARIA"))
                ->SetValue(numero(t.FieldByName(QStringLiteral("JUROS_MORA"))) *
                           numero(t.FieldByName(QStringLiteral("VALOR"))) / 100);
        // Daily interest and a fixed interest amount exclude each other. Here the daily one wins;
        // in ValorJurosExit the fixed one does, so the rule that ran last decides.
        if (numero(t.FieldByName(QStringLiteral("MORA_DIARIA"))) != 0 &&
            numero(t.FieldByName(QStringLiteral("VALOR_JUROS"))) != 0)
            t.FieldByName(QStringLiteral("VALOR_JUROS"))->SetValue(0.0);
    }
    Calcula_Valor_Liquido();
}

void ValoresTitulo::MoraExit() {
    Calcula_Valor_Liquido();
}

void ValoresTitulo::ValorJurosExit() {
    db::Query& t = titulo();
    if (editando() && numero(t.FieldByName(QStringLiteral("VALOR_JUROS"))) != 0 &&
        numero(t.FieldByName(QStringLiteral("MORA_DIARIA"))) != 0) {
        t.FieldByName(QStringLiteral("MORA_DIARIA"))->SetValue(0.0);
        // The percentage has to go as well. Otherwise the next PercMoraExit, which ValorExit also
        // runs, would rebuild MORA_DIARIA from it and wipe the fixed amount just entered.
        t.FieldByName(QStringLiteral("JUROS_MORA"))->SetValue(0.0);
    }
    Calcula_Valor_Liquido();
}

// A discount limit after the due date is refused: the user is told, the limit is cleared and the
// focus returns to it. A limit on the due date itself is accepted, and nothing is checked while
// either date is empty. The comparison uses DATA_VENCIMENTO, not the original due date.
void ValoresTitulo::verificaDataDesconto() {
    db::Query& t = titulo();
    db::Field* limite = t.FieldByName(QStringLiteral("DATA_DESCONTO"));
    db::Field* vencimento = t.FieldByName(QStringLiteral("DATA_VENCIMENTO"));
    if (limite->IsNull() || vencimento->IsNull()) return;
    // Whole days are compared, so a time of day in either field cannot make equal dates differ.
    if (std::floor(vencimento->AsFloat()) >= std::floor(limite->AsFloat())) return;
    ui::dialogs().MessageDlg(QString::fromUtf8(kMensagemDataDesconto), MsgDlgType::Information,
                             MsgDlgButtons::Ok);
    if (!forms::editando(t)) t.Edit();
    limite->Clear();
    foca(m_detalhe->DBDateEdit4);
}

void ValoresTitulo::DataDescontoExit() {
    // The check comes first because it may clear the limit, and without a limit valorLiquidoHoje
    // grants no discount.
    verificaDataDesconto();
    Calcula_Valor_Liquido();
}

// Leads the user through the discount fields. With a discount, its kind and limit date are
// enabled, the focus goes to the kind, and TipoDescontoExit then passes it on to the date. With
// none, the limit is cleared, both fields are disabled and the focus moves to the daily discount.
void ValoresTitulo::DescontoExit() {
    TF_Titulo_Pagar_Detalhe& d = *m_detalhe;
    if (editando()) {
        db::Query& t = titulo();
        if (numero(t.FieldByName(QStringLiteral("DESCONTO"))) != 0) {
            // The fields are enabled before the focus is moved, since foca skips one that cannot
            // take it.
            habilita(d.DBDateEdit4, true);
            habilita(d.DBCombo_TipoDesconto, true);
            foca(d.DBCombo_TipoDesconto);
            if (numero(t.FieldByName(QStringLiteral("DESCONTO_DIARIO"))) != 0)
                t.FieldByName(QStringLiteral("DESCONTO_DIARIO"))->SetValue(0.0);
        } else {
            t.FieldByName(QStringLiteral("DATA_DESCONTO"))->Clear();
            habilita(d.DBDateEdit4, false);
            habilita(d.DBCombo_TipoDesconto, false);
            foca(d.DBEdit_DescontoDiario);
        }
    }
    Calcula_Valor_Liquido();
}

// Second step of the path begun in DescontoExit. The discount is tested again here because the
// fields can be left in another order, and the outcome is the same except that the kind's own
// field is not enabled or disabled.
void ValoresTitulo::TipoDescontoExit() {
    TF_Titulo_Pagar_Detalhe& d = *m_detalhe;
    if (editando()) {
        db::Query& t = titulo();
        if (numero(t.FieldByName(QStringLiteral("DESCONTO"))) != 0) {
            habilita(d.DBDateEdit4, true);
            foca(d.DBDateEdit4);
            if (numero(t.FieldByName(QStringLiteral("DESCONTO_DIARIO"))) != 0)
                t.FieldByName(QStringLiteral("DESCONTO_DIARIO"))->SetValue(0.0);
        } else {
            t.FieldByName(QStringLiteral("DATA_DESCONTO"))->Clear();
            habilita(d.DBDateEdit4, false);
            foca(d.DBEdit_DescontoDiario);
        }
    }
    Calcula_Valor_Liquido();
}

void ValoresTitulo::DescontoDiarioExit() {
    db::Query& t = titulo();
    // A title has either a discount or a daily discount.
    if (editando() && numero(t.FieldByName(QStringLiteral("DESCONTO_DIARIO"))) > 0 &&
        numero(t.FieldByName(QStringLiteral("DESCONTO"))) > 0) {
        t.FieldByName(QStringLiteral("DESCONTO"))->SetValue(0.0);
        // The limit date belongs to the discount just removed; the daily discount runs up to the
        // original due date instead.
        t.FieldByName(QStringLiteral("DATA_DESCONTO"))->Clear();
    }
    Calcula_Valor_Liquido();
}

void ValoresTitulo::TaxaBoletoExit() {
    if (editando() && numero(titulo().FieldByName(QStringLiteral("TAXA_BOLETO"))) != 0)
        Calcula_Valor_Liquido();
}

// The costs, the fine and the daily interest follow the value in whatever state the title is. The
// currency amounts after them are set only while a title is being inserted, so editing a stored
// title does not convert it again.
void ValoresTitulo::ValorExit() {
    m_detalhe->GeraCustoTituloPagar();
    PercMultaExit();
    PercMoraExit();
    db::Query& t = titulo();
    if (t.State() != db::DataSetState::Insert) return;
    auto f = [&](const char* c) { return t.FieldByName(QString::fromLatin1(c)); };
    Q_Cotacao.Close();
    Q_Cotacao.ParamByName(QStringLiteral("ORIGEM")).SetValue(f("ORIGEM")->Value());
    Q_Cotacao.ParamByName(QStringLiteral("VALOR")).SetValue(f("VALOR_CAMBIO")->Value());
    Q_Cotacao.ParamByName(QStringLiteral("CODIGO_INDICE")).SetValue(f("CODIGO_INDICE")->Value());
    // The quotation is taken for the title's issue date, whereas the conversion below uses the
    // rate of the server's current day.
    Q_Cotacao.ParamByName(QStringLiteral("HOJE")).SetValue(f("DATA_EMISSAO")->Value());
    Q_Cotacao.Open();
    for (const char* c : {"VALOR_CAMBIO", "COTACAO_HOJE"})
        Q_Cotacao.FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral(",0.00");
    // One national currency: the configuration's, as everywhere else.
    const QVariant nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    // Without a configured national currency the title is treated as foreign.
    const bool ehNacional = !nacional.isNull() && numero(f("CODIGO_INDICE")) == nacional.toDouble();
    const double valor = numero(f("VALOR"));
    // For a foreign title of 100 at a rate of 5, the total and open values are 100, and the
    // national and updated values are 500.
    const ConversaoMoeda c = converteMoeda(valor, ehNacional, ValorIndiceHoje(f("CODIGO_INDICE")->Value()));
    f("VALOR_TOTAL")->SetValue(c.valorTotal);
    f("VALOR_TITULO")->SetValue(c.valorTitulo);
    // This has to come after PercMultaExit and PercMoraExit: both end in Calcula_Valor_Liquido,
    // which writes VALOR_ATUALIZADO too, with 0 for a title that has no stored row.
    f("VALOR_ATUALIZADO")->SetValue(c.valorAtualizado);
    f("VALOR_ABERTO")->SetValue(c.valorAberto);
    f("VALOR_CAMBIO")->SetValue(Q_Cotacao.FieldByName(QStringLiteral("VALOR_CAMBIO"))->Value());
    f("COTACAO_HOJE")->SetValue(Q_Cotacao.FieldByName(QStringLiteral("COTACAO_HOJE"))->Value());
}

// The original due date serves as the default for the due date. It is copied only into an empty
// field that the user could reach, so a date already entered is never replaced.
void ValoresTitulo::VencimentoOriginalExit() {
    db::Query& t = titulo();
    TF_Titulo_Pagar_Detalhe& d = *m_detalhe;
    if (!editando()) return;
    db::Field* vencimento = t.FieldByName(QStringLiteral("DATA_VENCIMENTO"));
    db::Field* original = t.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
    if (vencimento->IsNull() && !original->IsNull() && forms::podeTerFoco(d.DBDateEdit3))
        vencimento->SetValue(original->Value());
}

namespace {
// The message and the focus come before the exception, because the throw ends the caller's
// remaining steps as well.
[[noreturn]] void vencimentoSemData(TF_Titulo_Pagar_Detalhe& d) {
    ui::dialogs().MessageDlg(QStringLiteral("Atenção! Informe a data de vencimento! "),
                             MsgDlgType::Information, MsgDlgButtons::Ok);
    foca(d.DBDateEdit3);
    throw core::EAbort();
}
} // namespace

// An empty due date stops here with an exception. With a date, the discount limit is checked
// again, since moving the due date back can leave an accepted limit after it.
void ValoresTitulo::VencimentoExit() {
    db::Query& t = titulo();
    if (t.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->IsNull()) vencimentoSemData(*m_detalhe);
    verificaDataDesconto();
}

// Brings everything that depends on the currency into line with its code: the description, the
// formats, the day's rate, the closing panel and the history tab. An empty code brings a warning
// and returns the focus, but the panels are still refreshed. b_IndiceClick calls this after its
// own choice.
void ValoresTitulo::IndiceExit() {
    db::Query& t = titulo();
    TF_Titulo_Pagar_Detalhe& d = *m_detalhe;
    if (editando()) {
        db::Field* indice = t.FieldByName(QStringLiteral("CODIGO_INDICE"));
        if (!vazio(indice)) {
            t.FieldByName(QStringLiteral("DESCRICAO_INDICE"))
                ->SetValue(BuscaValorCampo(QStringLiteral("TORQA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                                           QStringLiteral("CODIGO_INDICE"), QString(), indice->Value()));
        } else {
            ui::dialogs().MessageDlg(QStringLiteral("Moeda Inválida"), MsgDlgType::Warning,
                                     MsgDlgButtons::Ok);
            foca(d.DBEdit_Indice);
        }
        formataValores();
    }
    regraCotacaoDia();
    AtualizaFechamentoCambio();
    // The cast gives null when there is no history content, and the step is then skipped.
    if (auto* historico = dynamic_cast<HistoricoPagamento*>(d.conteudoAba(AbaTitulo::Historico)))
        historico->AjustaPaineisMoedaDoTitulo();
}

// Lets the user pick the currency from the shared search window. Its text, result column and
// search mode are set before each opening, because the window is global and may hold another
// search's settings. A null choice leaves the title as it was.
void ValoresTitulo::b_IndiceClick() {
    TF_Titulo_Pagar_Detalhe& d = *m_detalhe;
    d.DBEdit_Indice->setFocus();
    if (!F_PesquisaGlobal || !d.lista()) return;
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SetSQL(QString::fromUtf8(sql::PesquisaIndice));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull()) return;
    db::Query& t = titulo();
    if (!forms::editando(t)) t.Edit();
    t.FieldByName(QStringLiteral("CODIGO_INDICE"))->SetValue(escolha);
    // The rule is called directly so that the description and panels follow the new code at once,
    // without waiting for the user to leave the field.
    IndiceExit();
}

// The factory returns a new object on each call, still without controls; those come with cria.
void registraValoresTitulo() {
    registraAbaTitulo(AbaTitulo::Valores, [] { return std::make_unique<ValoresTitulo>(); });
}

} // namespace erp::payables
