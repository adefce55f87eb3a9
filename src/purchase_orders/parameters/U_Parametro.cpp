/*
 * Lists the purchasing-parameter rows and sends new, edit, double click and delete to a
 * short-lived editor that works on MainTable. The table's events do the rest: an insert gets its
 * key and defaults, a post is checked by regrasGravacaoParametro, and a delete first removes the
 * row's payment forms. F_ParametroDetalhe links the two sides: B_NovoClick sets it before the
 * editor works, so that MainTableBeforePost can read the rows chosen in the editor's lookup lists.
 */
#include "purchase_orders/parameters/U_Parametro.h"
#include "forms/Recusa.h"

#include <QHeaderView>
#include <memory>

#include "frame/U_Funcoes.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/parameters/ParametroRegras.h"
#include "purchase_orders/parameters/ParametroSql.h"
#include "purchase_orders/parameters/U_ParametroDetalhe.h"

using erp::forms::recusa;

using namespace erp::purchase_orders;
using erp::ui::connectHandler;

namespace {

// Maps a rule's refusal to a message box kind. The two-argument call inside resolves to
// erp::forms::recusa, brought in by the using declaration above, so this overload does not call
// itself.
void recusa(const Recusa& r) {
    recusa(r.mensagem, r.confirmacao ? erp::ui::MsgDlgType::Confirmation : erp::ui::MsgDlgType::Error);
}

} // namespace

TF_Parametro::TF_Parametro(QWidget* parent) : TF_EntryGrid5(parent) {
    setObjectName(QStringLiteral("F_Parametro"));
    SetCaption(QStringLiteral("Parâmetros para Ordem de Compra"));
    resize(620, 420);

    MainTable.SetSQL(sql::Parametro);
    UPD_MainTable.InsertSQL.SetText(sql::ParametroInsert);
    UPD_MainTable.ModifySQL.SetText(sql::ParametroUpdate);
    UPD_MainTable.DeleteSQL.SetText(sql::ParametroDelete);
    // Computed columns the database cannot type.
    MainTable.DeclareFieldType(QStringLiteral("Unidade Compra"), erp::db::FieldType::String);
    for (const char* numero :
         {"UTILIZA_NOTIFICACAO_PROP_BLOQ", "INFORMAR_GUIA_RECOLHIMENTO", "UTILIZA_CONTRATO_MP"})
        MainTable.DeclareFieldType(QString::fromLatin1(numero), erp::db::FieldType::Integer);
    // The rules hang on the dataset's events rather than on the buttons, so they apply to whatever
    // code inserts, posts or deletes through MainTable.
    MainTable.AfterInsert = [this](erp::db::DataSet& d) { MainTableAfterInsert(d); };
    MainTable.BeforePost = [this](erp::db::DataSet& d) { MainTableBeforePost(d); };
    MainTable.BeforeDelete = [this](erp::db::DataSet& d) { MainTableBeforeDelete(d); };

    DBGrid1 = new erp::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid is for choosing a row; changes go through the editor.
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_MainTable);
    erp::ui::GridColumn codigo;
    codigo.fieldName = QStringLiteral("Código");
    codigo.caption = QStringLiteral("Código");
    codigo.width = 60;
    erp::ui::GridColumn empresa;
    empresa.fieldName = QStringLiteral("Empresa");
    empresa.caption = QStringLiteral("Empresa");
    empresa.width = 480;
    DBGrid1->setColumns({codigo, empresa});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    ClientLayout()->addWidget(DBGrid1);
    Grid = DBGrid1;

    // Only the new button and the double click are connected here. Edit and delete reach
    // B_NovoClick through their overridden handlers, after the base class has done its part.
    connectHandler(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(B_Novo); });
    connectHandler(DBGrid1, &erp::ui::DbGrid::recordDoubleClicked, this, [this] { B_NovoClick(DBGrid1); });
    connectHandler(DBGrid1, &erp::ui::DbGrid::titleClicked, this, &TF_Parametro::DBGrid1TitleClick);
}

void TF_Parametro::B_AlteraClick() {
    TF_EntryGrid5::B_AlteraClick();
    B_NovoClick(B_Altera);
}

void TF_Parametro::B_ExcluiClick() {
    TF_EntryGrid5::B_ExcluiClick();
    B_NovoClick(B_Exclui);
}

// One entry point for all record operations, told apart by Sender: a double click on the grid
// counts as an edit. A sender that matches none of the four builds the editor and drops it without
// touching a record.
void TF_Parametro::B_NovoClick(QObject* Sender) {
    // The editor exists for this one operation.
    const std::unique_ptr<TF_ParametroDetalhe> editor(new TF_ParametroDetalhe(this));
    // Must be set before the record operation starts, because a post made during it reads the
    // editor's lists through this pointer.
    F_ParametroDetalhe = editor.get();
    editor->AfterConstruction();
    if (Sender == B_Novo)
        editor->NovoRegistro(MainTable);
    else if (Sender == B_Altera || Sender == DBGrid1)
        editor->AlteraRegistro(MainTable);
    else if (Sender == B_Exclui)
        editor->ExcluiRegistro(MainTable, true, 0);
}

// Closing and reopening runs the query again, so the list shows what is stored now.
void TF_Parametro::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    MainTable.Close();
    MainTable.Open();
}

void TF_Parametro::B_PrintClick() {
    // Points Grid at this list before the base handler runs.
    Grid = DBGrid1;
    TF_EntryGrid5::B_PrintClick();
}

void TF_Parametro::DBGrid1TitleClick(const QString& FieldName) {
    CliqueTitulo(DBGrid1, FieldName);
}

// The key is drawn when the insert starts, not at the post, so the row already has its identifier
// while it is being edited. The defaults are then written one by one over the empty row.
void TF_Parametro::MainTableAfterInsert(erp::db::DataSet& DataSet) {
    DataSet.FieldByName(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"))
        ->SetAsFloat(ProximoValorSequencia(sql::SequenciaParametro));
    for (const auto& [campo, valor] : valoresIniciaisParametro())
        DataSet.FieldByName(campo)->SetValue(valor);
}

// Works in a fixed order: copy the lookup choices, take the snapshot, run the rules, apply the
// clearings, then refuse. Taking the snapshot before the copy would check the old company and
// entry category instead of the chosen ones.
void TF_Parametro::MainTableBeforePost(erp::db::DataSet& DataSet) {
    // Uses fromUtf8 because "Código" has an accent; fromLatin1 would turn the name into one that
    // matches no field.
    auto campo = [&DataSet](const char* nome) { return DataSet.FieldByName(QString::fromUtf8(nome)); };

    // The editor's combos move its lookup lists to the chosen rows.
    if (TF_ParametroDetalhe* editor = F_ParametroDetalhe) {
        // The company is stored under the field named "Código", which is also the first column of
        // the grid.
        campo("Código")->SetValue(editor->Q_Empresa.FieldByName(QStringLiteral("codigo_empresa"))->Value());
        campo("SEQUENCIAL_ESPECIE_TITULO")
            ->SetValue(
                editor->Q_EspecieTitulo.FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->Value());
        campo("CATEGORIA_ENTRADA_CT")
            ->SetValue(
                editor->Q_Categoria_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))
                    ->Value());
    }

    ValoresParametro v;
    // The state is still Insert for a new row at this point, and it decides whether the
    // one-row-per-company rule applies.
    v.novo = DataSet.State() == erp::db::DataSetState::Insert;
    v.id = campo("ID_PARAMETRO_ORDEM_COMPRA_GADO")->Value();
    v.empresa = campo("Código")->Value();
    v.natureza = campo("NATUREZA_OPERACAO_CT")->Value();
    v.categoriaEntrada = campo("CATEGORIA_ENTRADA_CT")->Value();
    v.utilizaNotificacaoPropriedade = campo("UTILIZA_NOTIFICACAO_PROP_BLOQ")->Value();
    v.autoTextoPropriedade = campo("ID_AUTO_TEXTO_PROPRIEDADE")->Value();
    v.destinatarios = campo("EMAIL_DEST_BLOQ_PROPRIEDADE")->Value();
    v.aceiteNegociacaoFutura = campo("ACEITE_NEGOCIACAO_FUTURA")->Value();
    v.urlCriptografia = campo("URL_CRIPTOGRAFIA_ACEITE_OC")->Value();
    v.urlAplicacaoWeb = campo("URL_PROCESSO_WEB_ACEITE_OC")->Value();
    v.autoTextoAceite = campo("ID_AUTO_TEXTO_ACEITE_OC")->Value();
    v.validarCotaOc = campo("VALIDAR_COTA_OC")->Value();

    // The lookups are handed over as functions, so each query runs only if the rules get that far.
    // An empty nature, for instance, causes no search.
    ConsultasParametro consultas;
    // The row's own key is passed along with the company, so that it can be left out of the count.
    // One other row is enough to refuse.
    consultas.outroParametroDaEmpresa = [](const QVariant& empresa, const QVariant& id) {
        erp::db::Query q;
        q.DatabaseName = QStringLiteral("Data_Base");
        q.SetSQL(sql::OutroParametroDaEmpresa);
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(empresa);
        q.ParamByName(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).SetValue(id);
        q.Open();
        return q.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() > 0;
    };
    // Fetches the same column it searches by, so a non-Null answer means the code was found.
    consultas.naturezaExiste = [](const QVariant& natureza) {
        return !BuscaValorCampo(QStringLiteral("TORQA_MAT.NATUREZA_OPERACAO"),
                                QStringLiteral("CODIGO_NATUREZA_OPERACAO"),
                                QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QString(), natureza)
                    .isNull();
    };
    consultas.ativaCategoria = [](const QVariant& categoria) {
        return BuscaValorCampo(QStringLiteral("torqa_mat.categoria_nota_entrada"), QStringLiteral("ativa"),
                               QStringLiteral("sequencial_categoria_entrada"), QString(), categoria);
    };
    // The text must belong to the given process as well as exist: for the blocked-property notice
    // the condition becomes "id_processo_notificacao = 8", so a text of process 2 is not found.
    consultas.autoTextoExiste = [](const QVariant& id, int processo) {
        return !BuscaValorCampo(QStringLiteral("torqa.auto_texto"), QStringLiteral("nome"),
                                QStringLiteral("id_auto_texto"),
                                QStringLiteral("id_processo_notificacao = %1").arg(processo), id)
                    .isNull();
    };

    const ResultadoGravacao r = regrasGravacaoParametro(v, consultas);
    // Clearings come before the refusal, so they are in the row even when the save is then turned
    // down. For example, an unticked notice loses its text and recipients although a missing
    // acceptance URL is what gets refused.
    if (r.limpaNotificacaoPropriedade) {
        campo("ID_AUTO_TEXTO_PROPRIEDADE")->Clear();
        campo("EMAIL_DEST_BLOQ_PROPRIEDADE")->Clear();
    }
    if (r.limpaAceiteFornecedor)
        for (const QString& nome : camposAceiteFornecedor())
            DataSet.FieldByName(nome)->Clear();
    if (r.recusa) recusa(*r.recusa);
    // A refused result never carries this flag, since the rules set it after their last check.
    // With VALIDAR_COTA_OC at 1 the column becomes 0; at 2 it keeps its value.
    if (r.zeraPrecificacaoOrdemCompra) campo("INFORMAR_PRECO_TABELA_OC")->SetAsInteger(0);
}

// Removes the row's payment forms first, so that none is left pointing at a deleted parameter row.
// The key is read from the current row, which still exists at this point.
void TF_Parametro::MainTableBeforeDelete(erp::db::DataSet& DataSet) {
    // Run inside the editor's delete transaction: a failing delete of the row rolls this back too.
    erp::db::Query formas;
    // Takes the database name from MainTable, so both deletes go to the same database, as sharing
    // the editor's transaction requires.
    formas.DatabaseName = MainTable.DatabaseName;
    formas.SetSQL(sql::ExcluiFormasDoParametro);
    formas.ParamByName(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"))
        .SetValue(DataSet.FieldByName(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"))->Value());
    formas.ExecSQL();
}
