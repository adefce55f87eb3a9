#include "forms/C_EntryGrid2.h"

#include <QCoreApplication>

#include "forms/BrowseEditRules.h"
#include "forms/C_FiltroGlobal.h"
#include "forms/C_Global_Form5.h"
#include "forms/EditorGenerations.h"
#include "forms/EditorSupport.h"
#include "forms/FiltroSql.h"
#include "forms/FormParts.h"
#include "forms/U_Listagem.h"
#include "forms/U_Listagem5.h"
#include "frame/U_Funcoes.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"

using erp::forms::addMenuItem;

TF_EntryGrid2::TF_EntryGrid2(QWidget* parent) : erp::ui::TForm(parent) {
    m_client = erp::forms::buildList(this, erp::forms::kEntryGrid2);
    PopupMenu1->addSeparator();
    Permisses1 = addMenuItem(PopupMenu1, QStringLiteral("Permisses1"), QStringLiteral("Permissões"));
    erp::forms::attachPopup(this, this, PopupMenu1);
}

// MainTable is the descendant's and is gone by now: the descendant calls FormDestroy from its own destructor.
TF_EntryGrid2::~TF_EntryGrid2() = default;

void TF_EntryGrid2::FormCreate() {
    FlagAuditoria = true;
}

void TF_EntryGrid2::FormShow() {
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->SQL().Text();
    QCoreApplication::processEvents();
    const erp::forms::Direitos d = erp::forms::readRights(NO_Insert, NO_Update, NO_Delete);
    const erp::forms::BotoesLista2 b = erp::forms::botoesEntryGrid2(d);
    B_Novo->setEnabled(b.novo);
    B_Altera->setText(b.legendaAltera);
    B_Exclui->setEnabled(b.exclui);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    if (MainTable) MainTable->Open();
}

void TF_EntryGrid2::FormDestroy() {
    if (MainTable) MainTable->Close();
}

void TF_EntryGrid2::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    FormKeyPress(key);
}

void TF_EntryGrid2::FormKeyPress(int& Key) {
    erp::forms::handleEnterKey(this, erp::forms::kEntryGrid2.enter, Key);
}

void TF_EntryGrid2::B_AlteraClick() {}
void TF_EntryGrid2::B_ExcluiClick() {}
void TF_EntryGrid2::B_SairClick() {
    Close();
}

// A menu item runs its button's handler whatever the button's own state: only the item's counts.
void TF_EntryGrid2::Novo1Click() {
    emit B_Novo->clicked();
}
void TF_EntryGrid2::Altera1Click() {
    emit B_Altera->clicked();
}
void TF_EntryGrid2::Exclui1Click() {
    emit B_Exclui->clicked();
}
void TF_EntryGrid2::Filtro1Click() {
    emit B_Filtro->clicked();
}
void TF_EntryGrid2::Imprime1Click() {
    emit B_Print->clicked();
}
void TF_EntryGrid2::Sair1Click() {
    emit B_Sair->clicked();
}

void TF_EntryGrid2::B_FiltroClick() {
    filtra(false, {});
}

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao) {
    filtra(true, Condicao);
}

void TF_EntryGrid2::filtra(bool oculto, const QString& condicao) {
    if (!MainTableFiltro) return;
    const QString atual = MainTableFiltro->SQL().Text();
    TF_FiltroGlobal construtor(this);
    construtor.SQL_MAINTABLE = SQL_INICIAL_Filtro;
    construtor.MemoWhere->setPlainText(ULTIMO_CRITERIO_Filtro);
    construtor.CONDICAO_EXTRA = oculto ? condicao : ULTIMA_CONDICAO_EXTRA;
    construtor.ListFieldOrderSelect->addItems(erp::forms::itensTextoVirgulas(ULTIMO_ORDER_BY_Filtro));
    const QString novo = construtor.Filtro(*MainTableFiltro, oculto);
    const auto parametros = construtor.ParametersValues;
    const QString criterio = construtor.MemoWhere->toPlainText();
    const QString ordem = construtor.OrdemEscolhida();
    // The statement's lines end in a line break; the builder's text does not.
    if (novo.trimmed().compare(atual.trimmed(), Qt::CaseInsensitive) == 0) return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    if (oculto) ULTIMA_CONDICAO_EXTRA = construtor.CONDICAO_EXTRA;
    erp::forms::WaitCursor ampulheta;
    MainTableFiltro->SetSQL(novo);
    for (const auto& p : parametros)
        if (erp::db::Param* alvo = MainTableFiltro->GetParams().FindParam(p.Nome)) {
            alvo->DataType = p.Tipo;
            alvo->SetValue(p.Valor);
        }
    MainTableFiltro->ReadOnly = true;
    MainTableFiltro->Limits = construtor.Query1.Limits;
    erp::forms::abreCriterio(*MainTableFiltro);
}

void TF_EntryGrid2::OnCliqueTitulo(erp::ui::DbGrid* Grid, const QString& FieldName) {
    erp::forms::WaitCursor ampulheta;
    erp::db::Query* query = erp::forms::queryDaGrade(Grid);
    if (!query) return;
    query->SetSQL(erp::forms::alternaOrdemTitulo(query->SQL().Text(), FieldName));
    query->Open();
    // The next filter keeps the clicked column as its ordering.
    if (query == MainTableFiltro) ULTIMO_ORDER_BY_Filtro = erp::forms::nomeEntreAspas(FieldName);
}

void TF_EntryGrid2::AtualizaValueFields(const QString& CampoChave) {
    erp::db::UpdateSQL* atualizacao = MainTable->UpdateObject;
    const QString modificacao = atualizacao ? atualizacao->ModifySQL.Text() : QString();
    struct Restaura {
        erp::db::UpdateSQL* u;
        QString texto;
        ~Restaura() {
            if (u) u->ModifySQL.SetText(texto);
        }
    } restaura{atualizacao, modificacao};

    erp::db::Query consulta;
    consulta.DatabaseName = QStringLiteral("Data_Base");
    consulta.SQL().Add(QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" )"));
    consulta.SQL().Add(QStringLiteral(" WHERE ") + CampoChave + QStringLiteral(" = :pChaveUnica"));
    const erp::db::Field* chave = MainTable->FieldByName(CampoChave);
    for (int i = 0; i < consulta.ParamCount(); ++i) {
        erp::db::Param& p = consulta.GetParams()[i];
        if (p.Name().compare(QStringLiteral("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            p.DataType = chave->DataType();
            p.SetValue(chave->Value());
        } else if (i < MainTable->ParamCount()) {
            const erp::db::Param& origem = MainTable->GetParams()[i];
            p.DataType = origem.DataType;
            p.SetValue(origem.Value());
        }
    }
    consulta.Open();
    if (consulta.IsEmpty()) return;
    // Only a harmless statement runs: the fresh values are the database's own already.
    if (atualizacao) atualizacao->ModifySQL.SetText(QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY"));
    MainTable->Edit();
    const int n = std::min(MainTable->FieldCount(), consulta.FieldCount());
    for (int i = 0; i < n; ++i)
        MainTable->Fields(i)->SetValue(consulta.Fields(i)->Value());
    MainTable->ApplyUpdates();
    MainTable->CommitUpdates();
}

void TF_EntryGrid2::B_PrintClick() {
    const QString titulo = QStringLiteral("Listagem ") + Caption();
    if (Grid) {
        TF_Listagem listagem;
        listagem.CriaRelatorio(Grid);
        listagem.QRLabel1->setText(titulo);
        listagem.Preview();
    } else if (cxGridTV || cxGridBandTV) {
        TF_Listagem5 listagem;
        if (cxGridTV)
            listagem.CriaRelatorio(cxGridTV, TF_Listagem5::TGridView::TableView);
        else
            listagem.CriaRelatorio(cxGridBandTV, TF_Listagem5::TGridView::BandedView);
        listagem.QRLabel1->setText(titulo);
        listagem.Preview();
    }
}
