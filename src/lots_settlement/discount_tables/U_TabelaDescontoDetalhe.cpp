/*
 * Edits one discount row through controls bound to DS_MainTable: its keys, their descriptions and
 * the percentage. FormShow attaches MainTable and then opens or closes the keys by whether the row
 * is new. Leaving a key edit looks its code up and writes the description into MainTable's fields,
 * not into the widgets, so the bound edits follow the dataset. The search buttons store the chosen
 * code in its field and then run the same exit handler. No handler here posts the row.
 */
#include "lots_settlement/discount_tables/U_TabelaDescontoDetalhe.h"

#include <QToolButton>

#include "forms/LayoutBuilder.h"
#include "forms/Recusa.h"
#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal5.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/discount_tables/TabelaDescontoRegras.h"
#include "lots_settlement/discount_tables/TabelaDescontoSql.h"
#include "platform/db/Query.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"

using namespace erp::forms;
using namespace erp::forms::layout;
using namespace erp::lots_settlement;
using erp::ui::connectHandler;
namespace sqld = erp::lots_settlement::sql_desconto;

namespace {

const int kPrograma = 8970;

// DESCRICAO of a row of TORQA_PEC.`tabela` by its key; none when there is no such row.
DescricaoDe descricaoEm(const char* tabela, const char* chave) {
    // The two names are captured as pointers, so they must outlive the returned function; the
    // callers pass string literals.
    return [tabela, chave](const QVariant& valor) -> std::optional<QString> {
        const QVariant d =
            BuscaValorCampo(QStringLiteral("TORQA_PEC.") + QString::fromLatin1(tabela),
                            QStringLiteral("DESCRICAO"), QString::fromLatin1(chave), QString(), valor);
        // saidaChave reads "none" as an unknown key and has the caller clear the code, so a null
        // result must not become an empty description.
        if (d.isNull()) return std::nullopt;
        return d.toString();
    };
}

} // namespace

// Binds the controls to DS_MainTable by field name; FormShow gives that source its dataset, so
// nothing in here may read a field.
TF_TabelaDescontoDetalhe::TF_TabelaDescontoDetalhe(QWidget* parent) : TF_DetailGrid5(parent) {
    setObjectName(QStringLiteral("F_TabelaDescontoDetalhe"));
    SetCaption(QStringLiteral("Tabela Desconto Detalhe"));
    erp::db::DataSource* s = &DS_MainTable;
    QWidget* c = new QWidget(this);
    edtEmpresa = shownName(c, "edtEmpresa", s, "DESC_EMPRESA");
    edtEspecie = fieldEdit(c, "edtEspecie", s, "ID_ESPECIE_GADO");
    btnEspecie = searchButton(c, "btnEspecie");
    edtDescEspecie = shownName(c, "edtDescEspecie", s, "DESC_ESPECIE_GADO");
    edtClassificacao = fieldEdit(c, "edtClassificacao", s, "ID_CLASSIFICACAO_PESAGEM");
    btnClassificacao = searchButton(c, "btnClassificacao");
    edtDescClassificacao = shownName(c, "edtDescClassificacao", s, "DESC_CLASSIFICACAO_PESAGEM");
    edtPesoInicial = shownName(c, "edtPesoInicial", s, "PESO_INICIAL");
    edtPesoFinal = shownName(c, "edtPesoFinal", s, "PESO_FINAL");
    edtTipificacao = fieldEdit(c, "edtTipificacao", s, "ID_TIPIFICACAO_GADO");
    btnTipificacao = searchButton(c, "btnTipificacao");
    edtDescTipificacao = shownName(c, "edtDescTipificacao", s, "DESC_TIPIFICACAO_GADO");
    edtQualidade = fieldEdit(c, "edtQualidade", s, "ID_QUALIDADE_CARCACA");
    btnQualidade = searchButton(c, "btnQualidade");
    edtDescQualidade = shownName(c, "edtDescQualidade", s, "DESC_QUALIDADE_CARCACA");
    edtPercentual = fieldEdit(c, "edtPercentual", s, "PERCENTUAL_DESCONTO");
    for (erp::ui::DbEdit* e : {edtEspecie, edtClassificacao, edtTipificacao, edtQualidade, edtPercentual})
        e->setMaximumWidth(90);
    for (erp::ui::DbEdit* e : {edtPesoInicial, edtPesoFinal})
        e->setMaximumWidth(110);
    Grid{"Empresa",
         edtEmpresa,
         br,
         "Espécie",
         searchLine(edtEspecie, btnEspecie, edtDescEspecie),
         br,
         "Classificação",
         searchLine(edtClassificacao, btnClassificacao, edtDescClassificacao),
         br,
         "Peso Inicial",
         Row{edtPesoInicial, "Peso Final", edtPesoFinal, stretch},
         br,
         "Tipificação",
         searchLine(edtTipificacao, btnTipificacao, edtDescTipificacao),
         br,
         "Qualidade",
         searchLine(edtQualidade, btnQualidade, edtDescQualidade),
         br,
         "% Desconto",
         Row{edtPercentual, stretch}}
        .columnStretch(1, 1)
        .attachTo(c);
    ClientLayout()->addWidget(c);
    resize(560, 300);

    connectHandler(btnEspecie, &QToolButton::clicked, this, &TF_TabelaDescontoDetalhe::btnEspecieClick);
    connectHandler(btnClassificacao, &QToolButton::clicked, this,
                   &TF_TabelaDescontoDetalhe::btnClassificacaoClick);
    connectHandler(btnTipificacao, &QToolButton::clicked, this,
                   &TF_TabelaDescontoDetalhe::btnTipificacaoClick);
    connectHandler(btnQualidade, &QToolButton::clicked, this, &TF_TabelaDescontoDetalhe::btnQualidadeClick);
    SetOnExit(edtEspecie, [this](QObject*) { edtEspecieExit(); });
    SetOnExit(edtClassificacao, [this](QObject*) { edtClassificacaoExit(); });
    SetOnExit(edtTipificacao, [this](QObject*) { edtTipificacaoExit(); });
    SetOnExit(edtQualidade, [this](QObject*) { edtQualidadeExit(); });
}

// Looks the field up by name on each call, so it follows whatever MainTable points to. MainTable
// must be set by then; novo() is the one that accepts a null table.
erp::db::Field* TF_TabelaDescontoDetalhe::campo(const char* nome) const {
    return MainTable->FieldByName(QString::fromLatin1(nome));
}

// True while the row is still in insert state; once it is posted, or when an existing row is in
// edit, the keys count as fixed.
bool TF_TabelaDescontoDetalhe::novo() const {
    return MainTable && MainTable->State() == erp::db::DataSetState::Insert;
}

void TF_TabelaDescontoDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    // The source must have its dataset before the keys are set up, since the bound edits show
    // their values through it.
    DS_MainTable.SetDataSet(MainTable);
    // Kept for the band search, which is limited to this company; it is read when the form is
    // shown and not again by B_NovoClick.
    vCodigoEmpresa = campo("CODIGO_EMPRESA")->AsInteger();
    HabilitaChavesTabelaDesconto(novo());
}

void TF_TabelaDescontoDetalhe::HabilitaChavesTabelaDesconto(bool novo) {
    // A new row gives {true, true}: keys open and focus on the species. A linked row gives {false,
    // false}: keys closed and focus on the percentage. The enabling comes before the focus because
    // Qt ignores setFocus on a disabled widget.
    const ChavesTabelaDesconto c = chavesTabelaDesconto(novo);
    for (QWidget* w :
         std::initializer_list<QWidget*>{edtEspecie, btnEspecie, edtClassificacao, btnClassificacao,
                                         edtTipificacao, btnTipificacao, edtQualidade, btnQualidade})
        w->setEnabled(c.habilitadas);
    (c.focoNaEspecie ? static_cast<QWidget*>(edtEspecie) : edtPercentual)->setFocus();
}

void TF_TabelaDescontoDetalhe::B_NovoClick() {
    TF_DetailGrid5::B_NovoClick();
    // The state is asked again after the base class has acted, rather than assumed, so the keys
    // stay closed if no new row was started.
    HabilitaChavesTabelaDesconto(novo());
}

// With "7" typed and a species 7, the code stays and its description is filled in. Without a
// species 7, code and description both become null and the focus returns. An empty edit leaves the
// record untouched.
void TF_TabelaDescontoDetalhe::edtEspecieExit() {
    const SaidaChave s = saidaChave(edtEspecie->text(), descricaoEm("ESPECIE_GADO", "ID_ESPECIE_GADO"));
    if (!s.muda) return;
    if (s.limpaCodigo) campo("ID_ESPECIE_GADO")->Clear();
    // The cleared case writes a null value, not an empty text, so description and code are null
    // together.
    campo("DESC_ESPECIE_GADO")->SetValue(s.limpaCodigo ? QVariant() : QVariant(s.descricao));
    if (s.voltaFoco) edtEspecie->setFocus();
}

// Same course as the species, on the typification's table and fields.
void TF_TabelaDescontoDetalhe::edtTipificacaoExit() {
    const SaidaChave s =
        saidaChave(edtTipificacao->text(), descricaoEm("TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO"));
    if (!s.muda) return;
    if (s.limpaCodigo) campo("ID_TIPIFICACAO_GADO")->Clear();
    campo("DESC_TIPIFICACAO_GADO")->SetValue(s.limpaCodigo ? QVariant() : QVariant(s.descricao));
    if (s.voltaFoco) edtTipificacao->setFocus();
}

void TF_TabelaDescontoDetalhe::edtQualidadeExit() {
    // On a new row "0" skips the lookup: the code 0 stays in its field and the description becomes
    // "< Todas >". On other rows "0" is looked up like any code.
    const SaidaChave s = saidaQualidade(edtQualidade->text(), novo(),
                                        descricaoEm("QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA"));
    if (!s.muda) return;
    if (s.limpaCodigo) campo("ID_QUALIDADE_CARCACA")->Clear();
    campo("DESC_QUALIDADE_CARCACA")->SetValue(s.limpaCodigo ? QVariant() : QVariant(s.descricao));
    if (s.voltaFoco) edtQualidade->setFocus();
}

// The band's description and weights come with it; a band that does not exist clears them and its code.
void TF_TabelaDescontoDetalhe::edtClassificacaoExit() {
    const QString texto = edtClassificacao->text().trimmed();
    if (texto.isEmpty()) return;
    // Uses its own query because three columns are needed, where descricaoEm returns just
    // DESCRICAO.
    erp::db::Query faixa;
    faixa.DatabaseName = QStringLiteral("Data_Base");
    faixa.SetSQL(sqld::Faixa);
    faixa.ParamByName(QStringLiteral("ID_CLASSIFICACAO_PESAGEM")).SetValue(texto.toDouble());
    faixa.Open();
    if (faixa.IsEmpty()) {
        // Code, description and both weights go together, so the weights of the previous band
        // cannot remain beside an empty code.
        for (const char* c :
             {"ID_CLASSIFICACAO_PESAGEM", "DESC_CLASSIFICACAO_PESAGEM", "PESO_INICIAL", "PESO_FINAL"})
            campo(c)->Clear();
        edtClassificacao->setFocus();
        return;
    }
    // One name serves both sides: the SQL aliases DESCRICAO as DESC_CLASSIFICACAO_PESAGEM to match
    // the field of MainTable. Renaming either breaks the copy.
    for (const char* c : {"DESC_CLASSIFICACAO_PESAGEM", "PESO_INICIAL", "PESO_FINAL"})
        campo(c)->SetValue(faixa.FieldByName(QString::fromLatin1(c))->Value());
}

void TF_TabelaDescontoDetalhe::btnEspecieClick() {
    if (!btnEspecie->isEnabled()) return;
    const QVariant v = F_PesquisaGlobal5->Open(sqld::PesquisaEspecie.arg(kPrograma), 1, 2, 3, pgWordSearch);
    // Closing the search without a choice leaves the record as it was.
    if (v.isNull() || !v.isValid()) return;
    edtEspecie->setFocus();
    // The field is set before the exit handler runs because that handler reads the edit's text,
    // which has to show the chosen code by then.
    campo("ID_ESPECIE_GADO")->SetValue(v);
    edtEspecieExit();
}

void TF_TabelaDescontoDetalhe::btnClassificacaoClick() {
    if (!btnClassificacao->isEnabled()) return;
    // The refusal looks at the edit's text, while the search below binds the species from the
    // field. The focus is moved first, since recusa is expected not to return.
    if (edtEspecie->text().trimmed().isEmpty()) {
        edtEspecie->setFocus();
        recusa(msg_desconto::InformeEspecie);
    }
    // This statement carries its program number in its text, so it takes no arg() as the other
    // searches do. It compares the species exactly: 0 is no wildcard here, unlike in the insert
    // dialog.
    const QVariant v =
        F_PesquisaGlobal5->Open(sqld::PesquisaClassificacaoEspecie, 1, 2, 3, pgWordSearch,
                                {{QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa},
                                 {QStringLiteral("ID_ESPECIE_GADO"), campo("ID_ESPECIE_GADO")->Value()}});
    if (v.isNull() || !v.isValid()) return;
    edtClassificacao->setFocus();
    campo("ID_CLASSIFICACAO_PESAGEM")->SetValue(v);
    // Brings the description and the weights of the chosen band, as if its code had been typed.
    edtClassificacaoExit();
}

void TF_TabelaDescontoDetalhe::btnTipificacaoClick() {
    if (!btnTipificacao->isEnabled()) return;
    const QVariant v =
        F_PesquisaGlobal5->Open(sqld::PesquisaTipificacao.arg(kPrograma), 1, 2, 3, pgWordSearch);
    if (v.isNull() || !v.isValid()) return;
    edtTipificacao->setFocus();
    campo("ID_TIPIFICACAO_GADO")->SetValue(v);
    edtTipificacaoExit();
}

void TF_TabelaDescontoDetalhe::btnQualidadeClick() {
    if (!btnQualidade->isEnabled()) return;
    const QVariant v = F_PesquisaGlobal5->Open(sqld::PesquisaQualidade.arg(kPrograma), 1, 2, 3, pgWordSearch);
    if (v.isNull() || !v.isValid()) return;
    edtQualidade->setFocus();
    campo("ID_QUALIDADE_CARCACA")->SetValue(v);
    // The chosen code passes through the same rule as a typed one, including the special case of
    // "0" on a new row.
    edtQualidadeExit();
}
