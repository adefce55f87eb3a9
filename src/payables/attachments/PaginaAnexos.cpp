/*
 * Lists the files attached to a title, lets the user add, change, delete and open them, and stores
 * their contents. The grid shows a query keyed by the title, and changes go through a separate
 * editor whose commit callback writes the file's bytes. Opening a file takes the opposite path:
 * the bytes are read from the database into a local copy, which is handed to the desktop. The page
 * must be built by cria before the title can be reached, because that is where the owning detail
 * window is found.
 */
#include "payables/attachments/PaginaAnexos.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/EditorSupport.h"
#include "forms/ScreenKit.h"
#include "frame/U_Funcoes.h"
#include "payables/attachments/AnexoRegras.h"
#include "payables/attachments/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/detail/ConsultasTitulo.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "platform/os/Os.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"

namespace erp::payables {

namespace {
// The file's contents (ARQUIVO) are left out, so listing a title's attachments does not load them;
// AfterPost writes them and AbreArquivo reads them one row at a time.
const QString kAnexos = QStringLiteral(
    "SELECT ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO"
    "  FROM TORQA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
const QString kInsere = QStringLiteral(
    "INSERT INTO TORQA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO,"
    " NOME_ARQUIVO) VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)");
// The row is found by its OLD_ key while the SET list writes the current one.
const QString kAltera = QStringLiteral(
    "UPDATE TORQA_FIN.TITULO_PAGAR_ANEXOS SET ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS,"
    " SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DESCRICAO = :DESCRICAO, NOME_ARQUIVO = "
    ":NOME_ARQUIVO"
    " WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS");
const QString kExclui = QStringLiteral(
    "DELETE FROM TORQA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS");

// The search starts at the widget itself and climbs its parents. The page has to sit somewhere
// beneath the detail window, since cria and Titulo use the result directly.
TF_Titulo_Pagar_Detalhe* detalheDe(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* d = qobject_cast<TF_Titulo_Pagar_Detalhe*>(w)) return d;
    return nullptr;
}
} // namespace

PaginaAnexos::PaginaAnexos() : DS_TituloPagarAnexos(&Q_TituloPagarAnexos) {
    forms::setUpQuery(Q_TituloPagarAnexos, "Q_TituloPagarAnexos", kAnexos, &DS_TituloPagarAnexos);
    forms::setUpCachedUpdates(Q_TituloPagarAnexos, UPD_TituloPagarAnexos, kInsere, kAltera, kExclui);
    Q_TituloPagarAnexos.AfterOpen = [this](db::DataSet&) { botoes(); };
    Q_TituloPagarAnexos.AfterInsert = [this](db::DataSet&) { AfterInsert(); };
    Q_TituloPagarAnexos.BeforePost = [this](db::DataSet&) { BeforePost(); };
}

db::Query& PaginaAnexos::Titulo() const {
    return *m_detalhe->TituloDataset();
}

// The data source passed in is not used, because the grid has its own over the attachments. The
// handlers are connected with corpo as context, so they end when that widget is destroyed.
QWidget* PaginaAnexos::cria(QWidget* pai, db::DataSource&) {
    m_detalhe = detalheDe(pai);
    m_pagina = pai;
    auto* corpo = new QWidget(pai);
    auto* coluna = new QVBoxLayout(corpo);
    coluna->setContentsMargins(0, 0, 0, 0);
    auto* barra = new QHBoxLayout;
    auto botao = [&](const char* nome, const QString& texto, const QString& dica) {
        auto* b = forms::named(new QToolButton(corpo), nome);
        b->setText(texto);
        b->setToolTip(dica);
        barra->addWidget(b);
        return b;
    };
    B_AdicionaAnexos =
        botao("B_AdicionaAnexos", QStringLiteral("&Adiciona"), QStringLiteral("Adiciona Anexo"));
    B_ModificaAnexos =
        botao("B_ModificaAnexos", QStringLiteral("&Modifica"), QStringLiteral("Modifica Anexo"));
    B_ExcluiAnexos = botao("B_ExcluiAnexos", QStringLiteral("E&xclui   "), QStringLiteral("Exclui Anexo"));
    barra->addStretch(1);
    coluna->addLayout(barra);
    cxGridAnexosDBTV = forms::named(new ui::DbGrid(corpo), "cxGridAnexosDBTV");
    cxGridAnexosDBTV->setDataSource(&DS_TituloPagarAnexos);
    cxGridAnexosDBTV->setColumns({forms::gridColumn("DESCRICAO", "Descrição", 420, true),
                                  forms::gridColumn("NOME_ARQUIVO", "Arquivo", 260, true)});
    // The file's cell opens it.
    cxGridAnexosDBTV->setColumnButton(1, [this] { ui::runHandler([this] { AbreArquivo(); }); });
    coluna->addWidget(cxGridAnexosDBTV, 1);
    ui::connectHandler(B_AdicionaAnexos, &QToolButton::clicked, corpo, [this] { B_AdicionaAnexosClick(); });
    ui::connectHandler(B_ModificaAnexos, &QToolButton::clicked, corpo, [this] { B_ModificaAnexosClick(); });
    ui::connectHandler(B_ExcluiAnexos, &QToolButton::clicked, corpo, [this] { B_ExcluiAnexosClick(); });
    ui::connectHandler(cxGridAnexosDBTV, &ui::DbGrid::recordDoubleClicked, corpo,
                       [this](int) { B_ModificaAnexosClick(); });
    // The tab's current widget is compared with pai, so pai must be the tab page itself and not a
    // widget inside it.
    if (auto* abas = m_detalhe->PageControl1)
        QObject::connect(abas, &QTabWidget::currentChanged, corpo, [this, abas] {
            if (abas->currentWidget() == m_pagina) tabAnexosShow();
        });
    Editor = new TF_Titulo_Pagar_Detalhe_Anexos(m_detalhe);
    Editor->LigaAnexos(this);
    Editor->AfterConstruction();
    // Only action 0 stores the file; other actions leave the contents alone.
    Editor->OnCommit = [this](int acao) {
        if (acao == 0) AfterPost();
    };
    return corpo;
}

// The query is closed before the key changes, so that Open runs it for the new title; AfterOpen
// then refreshes the buttons.
void PaginaAnexos::abre(double chaveTitulo) {
    Q_TituloPagarAnexos.Close();
    Q_TituloPagarAnexos.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(chaveTitulo);
    Q_TituloPagarAnexos.Open();
}

void PaginaAnexos::reabre() {
    abre(Titulo().FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat());
}

// The mode is ignored: whether a row can be changed or deleted here depends only on there being
// one.
void PaginaAnexos::aplicaModo(int) {
    botoes();
}

void PaginaAnexos::botoes() {
    // The query's AfterOpen can call this before cria has made the buttons.
    if (!B_ModificaAnexos) return;
    const bool tem = Q_TituloPagarAnexos.Active() && !Q_TituloPagarAnexos.IsEmpty();
    B_ModificaAnexos->setEnabled(tem);
    B_ExcluiAnexos->setEnabled(tem);
}

void PaginaAnexos::tabAnexosShow() {
    B_AdicionaAnexos->setEnabled(true);
    botoes();
}

// The key is drawn from the sequence at insert time and not left to the database, so AfterPost
// already knows which row receives the file.
void PaginaAnexos::AfterInsert() {
    Q_TituloPagarAnexos.FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))
        ->SetValue(ProximoValorSequencia(QStringLiteral("TORQA_FIN.SQ_TITULO_PAGAR_ANEXOS")));
    Q_TituloPagarAnexos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetValue(Titulo().FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
}

// Both texts are trimmed, so a value of blanks alone counts as missing. The file is checked before
// the description.
void PaginaAnexos::BeforePost() {
    if (Q_TituloPagarAnexos.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString().trimmed().isEmpty())
        recusa(
            QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."),
            Erro);
    if (Q_TituloPagarAnexos.FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty())
        recusa(
            QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor "
                           "verifique."),
            Erro);
}

// The editor's arquivoAnexado holds the path of a file waiting to be stored. When it is empty, as
// after a change of description alone, the contents already in the database stay as they are.
void PaginaAnexos::AfterPost() {
    // Inside the editor's save, once the row is written: the row and the file's bytes are committed
    // together, or neither.
    if (!Editor || Editor->arquivoAnexado.isEmpty()) return;
    auto q = std::make_unique<db::Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(QStringLiteral("UPDATE TORQA_FIN.TITULO_PAGAR_ANEXOS\n   SET ARQUIVO = :ARQUIVO\n"
                             "WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS"));
    // The file is read from disk at this moment, not when it was chosen, so it must still be at
    // that path when the row is saved.
    q->ParamByName(QStringLiteral("ARQUIVO")).LoadFromFile(Editor->arquivoAnexado);
    q->ParamByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))
        .SetValue(Q_TituloPagarAnexos.FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))->Value());
    q->ExecSQL();
    // Reached only once the update has run. Without clearing it, the next save would write the
    // same file into whichever row was then current.
    Editor->arquivoAnexado.clear();
}

void PaginaAnexos::B_AdicionaAnexosClick() {
    if (!B_AdicionaAnexos->isEnabled()) return;
    db::Query& t = Titulo();
    if (forms::editando(t)) {
        // An attachment refers to its title by key, so a title still being inserted is saved
        // first. If saving ended its editing state, it is put back into edit before the attachment
        // is entered.
        if (t.State() == db::DataSetState::Insert) {
            m_detalhe->Grava();
            if (!forms::editando(t)) t.Edit();
        }
        Editor->NovoRegistro(Q_TituloPagarAnexos);
    }
    if (!forms::editando(t)) t.Edit();
    // Reads the list again from the database, so the grid shows the stored rows.
    reabre();
}

void PaginaAnexos::B_ModificaAnexosClick() {
    // A double click on the grid also leads here without passing through the button, so the
    // button's state is tested again.
    if (!B_ModificaAnexos->isEnabled() || Q_TituloPagarAnexos.IsEmpty()) return;
    db::Query& t = Titulo();
    // As when adding, a new title is saved before its attachments are touched, then returned to
    // edit.
    if (t.State() == db::DataSetState::Insert) {
        m_detalhe->Grava();
        if (!forms::editando(t)) t.Edit();
    }
    Editor->AlteraRegistro(Q_TituloPagarAnexos);
}

void PaginaAnexos::B_ExcluiAnexosClick() {
    if (!B_ExcluiAnexos->isEnabled() || Q_TituloPagarAnexos.IsEmpty()) return;
    Editor->ExcluiRegistro(Q_TituloPagarAnexos, true, 0);
    reabre();
}

// Returns the path of the local copy, or an empty string when there is no row or the user declines
// an unknown kind. A failed opening is reported, but the path is still returned.
QString PaginaAnexos::AbreArquivo() {
    if (!Q_TituloPagarAnexos.Active() || Q_TituloPagarAnexos.IsEmpty()) return {};
    // A copy of the user's own, never executable, in a folder only the user may read.
    const QString pasta = os::privateFolder(QStringLiteral("VALTORIN"));
    auto q =
        abreConsulta(QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM TORQA_FIN.TITULO_PAGAR_ANEXOS"
                                    " WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS"),
                     {{"ID_TITULO_PAGAR_ANEXOS",
                       Q_TituloPagarAnexos.FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))->Value()}});
    // The row may have been deleted elsewhere since the list was loaded.
    if (q->IsEmpty()) return {};
    const QString nome = nomeArquivoLocal(q->Fields(0)->AsString());
    // The parts are joined without a separator, so the folder has to come back with its trailing
    // one.
    const QString caminho = pasta + nome;
    os::writePrivateFile(caminho, q->Fields(1)->AsBytes());
    // Only documents of a known kind open at once; anything else the user confirms.
    if (!documentoConhecido(nome) &&
        ui::dialogs().MessageDlg(
            QStringLiteral("O arquivo \"%1\" não é de um tipo de documento conhecido. Deseja "
                           "abri-lo mesmo assim?")
                .arg(nome),
            ui::MsgDlgType::Confirmation, ui::MsgDlgButtons::YesNo) != ui::DialogResult::Yes)
        return {};
    if (!os::openWithDesktop(caminho))
        ui::dialogs().MessageDlg(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(nome),
                                 ui::MsgDlgType::Error, ui::MsgDlgButtons::Ok);
    return caminho;
}

} // namespace erp::payables
