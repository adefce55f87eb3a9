#include "forms/C_EntryGrid5.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <memory>

#include "forms/BrowseEditRules.h"
#include "forms/C_FiltroGlobal2.h"
#include "forms/C_Global_Form5.h"
#include "forms/EditorGenerations.h"
#include "forms/EditorSupport.h"
#include "forms/EnterKeyRules.h"
#include "forms/FiltroSql.h"
#include "forms/FormParts.h"
#include "forms/ScreenKit.h"
#include "forms/U_Listagem5.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_Funcoes.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"

using erp::forms::queryDaGrade;
using erp::ui::connectHandler;

TF_EntryGrid5::TF_EntryGrid5(QWidget* parent) : erp::ui::TForm(parent) {
    m_client = erp::forms::buildList(this, erp::forms::kEntryGrid5);
    erp::forms::attachPopup(this, this, PopupMenu1);

    using erp::forms::setUpCachedUpdates;
    using erp::forms::setUpQuery;
    setUpQuery(MainTable, "MainTable", {}, &DS_MainTable);
    MainTable.CachedUpdates = true;
    MainTable.UpdateObject = &UPD_MainTable;
    MainTable.AfterOpen = [this](erp::db::DataSet& d) { MainTableAfterOpen(d); };
    MainTable.AfterPost = [this](erp::db::DataSet& d) { MainTableAfterPost(d); };
    MainTable.AfterDelete = [this](erp::db::DataSet& d) { MainTableAfterDelete(d); };
    DS_MainTable.Name = QStringLiteral("DS_MainTable");

    setUpQuery(Q_Criterio_Filtro2, "Q_Criterio_Filtro2", erp::forms::kSqlLinhasCriterio);
    setUpCachedUpdates(Q_Criterio_Filtro2, Upd_Criterio, erp::forms::kUpdCriterioInserir,
                       erp::forms::kUpdCriterioAlterar, erp::forms::kUpdCriterioExcluir);

    siLang_F_EntryGrid5 = new erp::ui::TsiLang(this);
    siLang_F_EntryGrid5->setObjectName(QStringLiteral("siLang_F_EntryGrid5"));
    struct Traducao {
        const char* componente;
        const char* pt;
        const char* es;
        const char* en;
    };
    for (const Traducao& t :
         std::initializer_list<Traducao>{{"B_Novo", "&Novo", "&Nuevo", "&New"},
                                         {"Novo1", "&Novo", "&Nuevo", "&New"},
                                         {"B_Altera", "&Altera", "&Edita", "&Edit"},
                                         {"Altera1", "&Altera", "&Edita", "&Edit"},
                                         {"B_Exclui", "&Exclui", "&Borra", "&Delete"},
                                         {"Exclui1", "&Exclui", "&Borra", "&Delete"},
                                         {"B_Localiza", "&Localiza", "En&contra", "&Find"},
                                         {"B_Filtro", "&Filtro", "&Filtro", "&Filter"},
                                         {"Filtro1", "&Filtro", "&Filtro", "&Filter"},
                                         {"B_Print", "&Imprime", "&Imprime", "&Print"},
                                         {"Imprime1", "&Imprime", "&Imprime", "&Print"},
                                         {"B_Sair", "&Sair", "&Salir", "E&xit"},
                                         {"Sair1", "&Sair", "&Salir", "E&xit"}})
        siLang_F_EntryGrid5->AddCaption(QString::fromLatin1(t.componente), QString::fromUtf8(t.pt),
                                        QString::fromUtf8(t.es), QString::fromUtf8(t.en));
    siLang_F_EntryGrid5->AddString(QStringLiteral("IDS_0"), QStringLiteral("Listagem "),
                                   QStringLiteral("Listado"), QStringLiteral("Report"));
    if (DataModule_Library) siLang_F_EntryGrid5->SetLangDispatcher(DataModule_Library->siLangDispatcher_Main);

    connectHandler(B_Localiza, &QToolButton::clicked, this, [this] {
        struct Esquece {
            std::optional<LinhaGuardada>& linha;
            ~Esquece() { linha.reset(); }
        } esquece{m_linhaGuardada};
        B_LocalizaClick();
    });
}

TF_EntryGrid5::~TF_EntryGrid5() {
    FormDestroy();
}

void TF_EntryGrid5::FormCreate() {
    FlagAuditoria = true;
}

void TF_EntryGrid5::FormShow() {
    Q_Criterio_Filtro2.Open();
    QCoreApplication::processEvents();
    erp::forms::readRights(NO_Insert, NO_Update, NO_Delete);
    MainTable.Open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(erp::ui::TCloseAction&) {
    Q_Criterio_Filtro2.Close();
}

void TF_EntryGrid5::FormDestroy() {
    MainTable.Close();
}

void TF_EntryGrid5::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    FormKeyPress(key);
}

void TF_EntryGrid5::FormKeyPress(int& Key) {
    erp::forms::handleEnterKey(this, erp::forms::kEntryGrid5.enter, Key);
}

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    using erp::forms::EstadoBotao;
    auto estado = [](const QToolButton* b) { return EstadoBotao{!b->isHidden(), b->isEnabled()}; };
    erp::forms::BotoesLista atual{estado(B_Novo), estado(B_Altera), estado(B_Exclui), estado(B_Print)};
    const erp::forms::Direitos direitos{NO_Insert, NO_Update, NO_Delete};
    const auto b = erp::forms::botoesEntryGrid5(atual, direitos, MainTable.Active() && !MainTable.IsEmpty());
    B_Novo->setEnabled(b.novo.habilitado);
    B_Altera->setEnabled(b.altera.habilitado);
    B_Exclui->setEnabled(b.exclui.habilitado);
    B_Print->setEnabled(b.imprime.habilitado);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::MainTableAfterOpen(erp::db::DataSet&) {
    voltaParaLinhaGuardada();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::guardaLinhaAtual() {
    m_linhaGuardada.reset();
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    QStringList campos =
        erp::forms::camposChaveLinha(UPD_MainTable.ModifySQL.Text(), UPD_MainTable.DeleteSQL.Text());
    campos.removeIf([this](const QString& c) { return !MainTable.FindField(c); });
    if (campos.isEmpty()) campos << MainTable.Fields(0)->FieldName();
    LinhaGuardada linha;
    linha.campos = campos.join(QLatin1Char(';'));
    for (const QString& c : campos)
        linha.valores.push_back(MainTable.FieldByName(c)->Value());
    linha.recNo = MainTable.RecNo();
    m_linhaGuardada = std::move(linha);
}

void TF_EntryGrid5::voltaParaLinhaGuardada() {
    if (!m_linhaGuardada || MainTable.IsEmpty()) return;
    const LinhaGuardada linha = *std::exchange(m_linhaGuardada, std::nullopt);
    // A row that is gone (deleted) leaves the list at the same place.
    if (!MainTable.Locate(linha.campos, linha.valores))
        MainTable.SetRecNo(std::min(linha.recNo, MainTable.RecordCount()));
}
void TF_EntryGrid5::MainTableAfterPost(erp::db::DataSet&) {
    Ativa_Desativa_Botoes();
}
void TF_EntryGrid5::MainTableAfterDelete(erp::db::DataSet&) {
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::B_AlteraClick() {}
void TF_EntryGrid5::B_ExcluiClick() {}

void TF_EntryGrid5::B_LocalizaClick() {
    if (QWidget* foco = focusWidget()) foco->clearFocus();
    guardaLinhaAtual();
}

void TF_EntryGrid5::B_FiltroClick() {
    const std::unique_ptr<TF_FiltroGlobal2> dialogo(new TF_FiltroGlobal2(this));
    F_FiltroGlobal2 = dialogo.get();
    CopiaDataSet(dialogo->Q_Criterio, Q_Criterio_Filtro2);
    dialogo->Filtro(MainTable);
    if (dialogo->OK) CopiaDataSet(Q_Criterio_Filtro2, dialogo->Q_Criterio);
}

QString TF_EntryGrid5::TituloListagem() const {
    return siLang_F_EntryGrid5->GetText(QStringLiteral("IDS_0")) + Caption();
}

void TF_EntryGrid5::B_PrintClick() {
    if (!Grid && !cxGridTV && !cxGridBandTV) return;
    TF_Listagem5 listagem;
    if (Grid)
        listagem.CriaRelatorio(Grid);
    else if (cxGridTV)
        listagem.CriaRelatorio(cxGridTV, TF_Listagem5::TGridView::TableView);
    else
        listagem.CriaRelatorio(cxGridBandTV, TF_Listagem5::TGridView::BandedView);
    listagem.QRLabel1->setText(TituloListagem());
    listagem.Preview();
}

void TF_EntryGrid5::B_SairClick() {
    Close();
}

// A menu item runs its button's handler whatever the button's own state: only the item's counts.
void TF_EntryGrid5::Novo1Click() {
    emit B_Novo->clicked();
}
void TF_EntryGrid5::Altera1Click() {
    emit B_Altera->clicked();
}
void TF_EntryGrid5::Exclui1Click() {
    emit B_Exclui->clicked();
}
void TF_EntryGrid5::Filtro1Click() {
    emit B_Filtro->clicked();
}
void TF_EntryGrid5::Imprime1Click() {
    emit B_Print->clicked();
}
void TF_EntryGrid5::Sair1Click() {
    emit B_Sair->clicked();
}

void TF_EntryGrid5::CliqueTitulo(erp::ui::DbGrid* Grid, const QString& FieldName) {
    erp::forms::WaitCursor ampulheta;
    erp::db::Query* query = queryDaGrade(Grid);
    if (!query) return;
    erp::forms::ordenaTituloLista(query->SQL(), FieldName);
    query->Open();
}

void TF_EntryGrid5::CliqueTituloCxGrid(erp::ui::DbGrid* View, int) {
    erp::forms::WaitCursor ampulheta;
    erp::db::Query* query = queryDaGrade(View);
    const int coluna = View ? View->currentIndex().column() : -1;
    if (!query || coluna < 0) return;
    // The view's sort state is its title bar's sort indicator.
    QHeaderView* titulos = View->horizontalHeader();
    const bool ascendente = titulos->isSortIndicatorShown() && titulos->sortIndicatorSection() == coluna &&
                            titulos->sortIndicatorOrder() == Qt::AscendingOrder;
    const QString direcao = ascendente ? QStringLiteral("DESC") : QStringLiteral("ASC");
    erp::forms::ordenaTituloLista(query->SQL(), View->columnFieldName(coluna), direcao);
    titulos->setSortIndicatorShown(true);
    titulos->setSortIndicator(coluna, ascendente ? Qt::DescendingOrder : Qt::AscendingOrder);
    query->Open();
}

void TF_EntryGrid5::CopiaDataSet(erp::db::DataSet& Destino, erp::db::DataSet& Origem) {
    Destino.Close();
    Destino.Open();
    Origem.First();
    while (!Origem.Eof()) {
        Destino.Append();
        const int n = std::min(Destino.FieldCount(), Origem.FieldCount());
        for (int i = 0; i < n; ++i)
            Destino.Fields(i)->SetValue(Origem.Fields(i)->Value());
        Origem.Next();
        Destino.Post();
    }
}
