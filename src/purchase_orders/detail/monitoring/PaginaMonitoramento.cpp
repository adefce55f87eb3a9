// The order detail's socio-environmental monitoring: requests for the order's property or its receiving
// property, their consultation, the requests kept per order and property, and the monitoring numbers the
// answered ones give the order.
#include "purchase_orders/detail/monitoring/PaginaMonitoramento.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "forms/ScreenKit.h"
#include "frame/U_Funcoes.h"
#include "integrations/U_NicePlanetAPI.h"
#include "integrations/U_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "purchase_orders/detail/C_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/DetalheOrdemCompra.h"
#include "purchase_orders/detail/monitoring/OrdemCompraMonitoramentoRegras.h"
#include "purchase_orders/detail/monitoring/OrdemCompraMonitoramentoSql.h"
#include "purchase_orders/list/U_OrdemCompra.h"

using namespace erp::purchase_orders;
using erp::db::DataSetState;
using erp::forms::gridColumn;
namespace sqlm = erp::purchase_orders::sql::monitoramento;

namespace {

// Also shown when the request dialog has no property at all, since that case ends with an empty
// CAR too.
const QString kSemCar =
    QStringLiteral("É Necessário informar o número do car, verifique o cadastro da propriedade rural!");
const QString kPendente = QStringLiteral("Operação não permitida! Já existe uma Solicitação Pendente");

// Prints a numeric key in full. The default format would turn 1234567 into "1.23457e+06".
QString texto(double numero) {
    return QString::number(numero, 'f', 0);
}

// The dataset must already be in edit or insert; callers see to that, and the AfterInsert handler
// runs inside an insert.
void poe(erp::db::DataSet& q, const char* campo, const QVariant& valor) {
    q.FieldByName(QString::fromLatin1(campo))->SetValue(valor);
}

// An absent date is stored as null, not as an invalid date value.
QVariant dataOuNulo(const QDateTime& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

// The monitoring answer's own columns.
void gravaResposta(erp::db::DataSet& q, const TMonitoramento& r) {
    // Shared by a new request and an answered consultation. The monitoring number is left out on
    // purpose of this set, because a new request must stay without one until it is answered.
    poe(q, "BIOMA", r.bioma);
    poe(q, "LATITUDE", r.latitude);
    poe(q, "LONGITUDE", r.longitude);
    poe(q, "LATITUDE_DECIMAL", r.latitudeDecimal);
    poe(q, "LONGITUDE_DECIMAL", r.longitudeDecimal);
    poe(q, "COORDENADAS_ALTERADAS", r.coordenadas_alteradas);
    poe(q, "PARECER", r.parecer);
    poe(q, "TIPO_MONITORAMENTO", r.tipo_monitoramento);
    poe(q, "DATA_MONITORAMENTO", dataOuNulo(r.data_monitoramento));
    poe(q, "ANOTACOES", r.anotacoes);
    poe(q, "STATUS", r.status);
    poe(q, "ID_SMBA", r.id_smba);
    poe(q, "COMERCIALIZACAO", r.nao_teve_comercializacao);
    poe(q, "DATA_CADASTRO_PARTIDA", dataOuNulo(r.data_cadastro_partida));
    poe(q, "USUARIO_ALTERACAO_PERTIDA", r.user_alteracao_partida);
    poe(q, "BLOCKCHAINHASH", r.blockChainHash);
    poe(q, "ANALISE_CARTOGRAFICA_COMPL", r.analise_cartografica_complemento);
    poe(q, "ANALISE_CARTOGRAFICA_PARECER", r.analise_cartografica_parecer);
    poe(q, "LINK_PDF_RESULTADO", r.pdf);
}

// Overwrites the monitoring number and its situation, so it must be called only after respondida
// has accepted the answer.
void gravaMonitoramento(erp::db::DataSet& q, const TMonitoramento& r) {
    poe(q, "DATA_CONCLUSAO", dataOuNulo(r.data_conclusao));
    poe(q, "ID_MONITORAMENTO", r.monitoramento);
    poe(q, "SITUACAO_MONITORAMENTO", r.status_monitoramento);
    poe(q, "DESCRICAO_MONITORAMENTO", r.status_monitoramento_descricao);
    gravaResposta(q, r);
}

// An answered request whose monitoring was read whole; a failed reading brings no number and must not
// overwrite what the order already holds.
bool respondida(const TMonitoramento& r) {
    // Both parts are needed: status "2" with a blank number gives false, and the caller then
    // updates the request's situation but leaves the number alone.
    return r.status_solicitacao == QLatin1String("2") && !r.monitoramento.trimmed().isEmpty();
}

// The rows as read, without moving the list (its scroll reopens the history).
std::vector<SolicitacaoMonitoramento> lista(const erp::db::Query& q) {
    std::vector<SolicitacaoMonitoramento> l;
    // A closed query gives an empty list, which the rules read as no request to consult and none
    // pending.
    if (!q.Active()) return l;
    // The column positions are looked up once, and the rows are then read by number without
    // touching the current record.
    const int propriedade = q.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->Index();
    const int situacao = q.FieldByName(QStringLiteral("SITUACAO_SOLICITACAO"))->Index();
    const int monitoramento = q.FieldByName(QStringLiteral("ID_MONITORAMENTO"))->Index();
    for (int i = 0; i < q.RecordCount(); ++i) {
        // The situation goes through a whole number so that it becomes exactly "0" or "1", the
        // texts the rules compare with. A null becomes an empty text and so does not count as
        // open.
        const QVariant sit = q.valueAt(i, situacao);
        const QVariant mon = q.valueAt(i, monitoramento);
        l.push_back({q.valueAt(i, propriedade).toDouble(),
                     sit.isNull() ? QString() : QString::number(sit.toLongLong()),
                     mon.isNull() ? QString() : mon.toString()});
    }
    return l;
}

} // namespace

// Sets up the datasets first, then the grids and buttons, and last the dialog and the click
// handlers that use them. Nothing is opened here; AbreSolicitacoesMonitoramento does that once the
// order is known.
PaginaMonitoramento::PaginaMonitoramento(DetalheOrdemCompra& detalhe) : m_d(detalhe), t(detalhe.tela()) {
    Q_OrdemCompraMonitoramento.DatabaseName = QStringLiteral("Data_Base");
    Q_OrdemCompraMonitoramento.SetSQL(sqlm::Solicitacoes);
    // With cached updates a Post stays in memory, so the three statements below run only when the
    // updates are applied, which the AfterPost handler does.
    Q_OrdemCompraMonitoramento.CachedUpdates = true;
    Q_OrdemCompraMonitoramento.UpdateObject = &Upd_OrdemCompraMonitoramento;
    Upd_OrdemCompraMonitoramento.InsertSQL.SetText(sqlm::Inclui);
    Upd_OrdemCompraMonitoramento.ModifySQL.SetText(sqlm::Altera);
    Upd_OrdemCompraMonitoramento.DeleteSQL.SetText(sqlm::Exclui);
    Q_OrdemCompraMonitoramento.AfterInsert = [this](erp::db::DataSet& d) {
        Q_OrdemCompraMonitoramentoAfterInsert(d);
    };
    Q_OrdemCompraMonitoramento.AfterPost = [this](erp::db::DataSet& d) {
        Q_OrdemCompraMonitoramentoAfterPost(d);
    };
    // This handler is the link between the two grids: each move in the request list reopens the
    // history for the row reached.
    Q_OrdemCompraMonitoramento.AfterScroll = [this](erp::db::DataSet& d) {
        Q_OrdemCompraMonitoramentoAfterScroll(d);
    };
    DS_OrdemCompraMonitoramento.SetDataSet(&Q_OrdemCompraMonitoramento);
    Q_Monitoramento.DatabaseName = QStringLiteral("Data_Base");
    Q_Monitoramento.SetSQL(sqlm::Historico);
    DS_Monitoramento.SetDataSet(&Q_Monitoramento);

    // The requests grid of the page "Monitoramento", the buttons above it and the history below.
    t.DBGridMonitoramento->setDataSource(&DS_OrdemCompraMonitoramento);
    t.DBGridMonitoramento->setColumns(
        {gridColumn("ID_SOLICITACAO", "Solicitação", 90),
         gridColumn("DATA_SOLICITACAO", "Data Solicitação", 130),
         gridColumn("PROPRIEDADE_RURAL", "Propriedade Rural", 180),
         gridColumn("PECUARISTA", "Pecuarista", 180),
         gridColumn("DESCRICAO_SOLICITACAO", "Situação Solicitação", 130),
         gridColumn("ID_MONITORAMENTO", "Monitoramento", 100),
         gridColumn("DESCRICAO_MONITORAMENTO", "Situação Monitoramento", 140),
         gridColumn("DATA_CONCLUSAO", "Conclusão", 130), gridColumn("USUARIO_SOLICITACAO", "Usuário", 100),
         gridColumn("MENSAGEM", "Mensagem", 260), gridColumn("PARECER", "Parecer", 220),
         gridColumn("LINK_PDF_RESULTADO", "Resultado (PDF)", 220)});
    grdMonitoramento = erp::forms::named(new erp::ui::DbGrid(t.tabMonitoramento), "grdMonitoramento");
    // The history is for reading only; its rows come from a query without update statements.
    grdMonitoramento->setReadOnly(true);
    grdMonitoramento->setDataSource(&DS_Monitoramento);
    grdMonitoramento->setColumns({gridColumn("ID_SOLICITACAO", "Solicitação", 90),
                                  gridColumn("DATA_SOLICITACAO", "Data Solicitação", 130),
                                  gridColumn("DESCRICAO_SOLICITACAO", "Situação Solicitação", 130),
                                  gridColumn("DATA_MONITORAMENTO", "Data Monitoramento", 130),
                                  gridColumn("DESCRICAO_MONITORAMENTO", "Situação Monitoramento", 140),
                                  gridColumn("PARECER", "Parecer", 260),
                                  gridColumn("MENSAGEM", "Mensagem", 260)});
    bNovaSolicitacao = new QToolButton(t.tabMonitoramento);
    bNovaSolicitacao->setObjectName(QStringLiteral("bNovaSolicitacao"));
    bNovaSolicitacao->setText(QStringLiteral("Inserir Solicitação de Monitoramento"));
    bNovaSolicitacao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnAtualizaSolicitacao = new QToolButton(t.tabMonitoramento);
    btnAtualizaSolicitacao->setObjectName(QStringLiteral("btnAtualizaSolicitacao"));
    btnAtualizaSolicitacao->setText(QStringLiteral("Consultar Solicitação de Monitoramento"));
    // The buttons go in at position 0, above the requests grid already on the page, and the
    // history is added at the end. With another kind of layout the controls would exist but would
    // not be placed.
    if (auto* pagina = qobject_cast<QBoxLayout*>(t.tabMonitoramento->layout())) {
        auto* botoes = new QHBoxLayout;
        botoes->addWidget(bNovaSolicitacao);
        botoes->addWidget(btnAtualizaSolicitacao);
        botoes->addStretch(1);
        pagina->insertLayout(0, botoes);
        pagina->addWidget(new QLabel(QStringLiteral("Histórico do Monitoramento"), t.tabMonitoramento));
        pagina->addWidget(grdMonitoramento, 1);
    }
    // The receiving property's request beside its monitoring number.
    btnSolicitacaoReceb = erp::forms::pushButton(t.tbPropriedadeRecebimento, "btnSolicitacaoReceb",
                                                 QStringLiteral("Solicitar Monitoramento"));
    // Row 2, column 3, both counted from zero.
    if (auto* grade = qobject_cast<QGridLayout*>(t.tbPropriedadeRecebimento->layout()))
        grade->addWidget(btnSolicitacaoReceb, 2, 3);

    // Created once with the page and reused by each new request, so its fields must be set again
    // before it is shown.
    F_OrdemCompraDetalhePrioridadeMonitoramento = new TF_OrdemCompraDetalhePrioridadeMonitoramento(&t);
    F_OrdemCompraDetalhePrioridadeMonitoramento->AfterConstruction();

    // The three buttons share one handler. Each connection captures its own button and passes it
    // as the sender, and that is how the handler knows which kind of request is meant.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{t.btnIntegracaoNicePlanet,
                                                                      btnSolicitacaoReceb, bNovaSolicitacao})
        erp::ui::connectHandler(b, &QAbstractButton::clicked, this,
                                [this, b] { btnIntegracaoNicePlanetClick(b); });
    erp::ui::connectHandler(btnAtualizaSolicitacao, &QToolButton::clicked, this,
                            &PaginaMonitoramento::btnAtualizaSolicitacaoClick);
}

// ---- dataset events -------------------------------------------------------------------------------------

void PaginaMonitoramento::Q_OrdemCompraMonitoramentoAfterInsert(erp::db::DataSet& DataSet) {
    // The key is taken from the sequence at insert, so the row has its identity before it is
    // posted. Code that inserts a request need not set the key, the order or the user.
    poe(DataSet, "ID_ORDEM_COMPRA_MONITORAMENTO",
        ProximoValorSequencia(QStringLiteral("torqa_pec.sq_ordem_compra_monitoramento")));
    poe(DataSet, "ID_ORDEM_COMPRA_GADO", m_d.ordem());
    poe(DataSet, "USUARIO_SOLICITACAO", RetornaUsuarioBanco());
}

void PaginaMonitoramento::Q_OrdemCompraMonitoramentoAfterPost(erp::db::DataSet& DataSet) {
    // Sends the posted row out at once and then clears it from the cache, so a request does not
    // wait for the order to be saved.
    DataSet.ApplyUpdates();
    DataSet.CommitUpdates();
}

void PaginaMonitoramento::Q_OrdemCompraMonitoramentoAfterScroll(erp::db::DataSet& DataSet) {
    // The query is closed before its parameter changes and then opened again. An empty request
    // list passes null, so the history does not keep showing the rows of an earlier request.
    Q_Monitoramento.Close();
    Q_Monitoramento.ParamByName(QStringLiteral("ID_MONITORAMENTO"))
        .SetValue(DataSet.IsEmpty() ? QVariant()
                                    : DataSet.FieldByName(QStringLiteral("ID_MONITORAMENTO"))->Value());
    Q_Monitoramento.Open();
}

void PaginaMonitoramento::AbreSolicitacoesMonitoramento() {
    // The list is emptied and refilled before the query opens, so that properties of an order
    // shown earlier do not remain in it. The receiving property is optional and is left out when
    // it is 0.
    LimpaClausulaIn(25);
    const double propriedade = t.MainTable->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->AsFloat();
    const double recebimento =
        t.MainTable->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"))->AsFloat();
    InsereClausulaIn(25, propriedade);
    if (recebimento != 0) InsereClausulaIn(25, recebimento);
    Q_OrdemCompraMonitoramento.Close();
    Q_OrdemCompraMonitoramento.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(m_d.ordem());
    Q_OrdemCompraMonitoramento.ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).SetAsFloat(propriedade);
    Q_OrdemCompraMonitoramento.ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"))
        .SetAsFloat(recebimento);
    Q_OrdemCompraMonitoramento.Open();
    // Called directly so that the history is refreshed even if opening the list brings no scroll,
    // as may happen with an empty result.
    Q_OrdemCompraMonitoramentoAfterScroll(Q_OrdemCompraMonitoramento);
    AtualizaBotoesMonitoramento();
}

void PaginaMonitoramento::AtualizaBotoesMonitoramento() {
    // Without an open list there is nothing to judge by, and the captions stay as they are.
    if (!Q_OrdemCompraMonitoramento.Active()) return;
    SolicitacaoMonitoramento atual;
    const bool vazia = Q_OrdemCompraMonitoramento.IsEmpty();
    if (!vazia)
        atual = {Q_OrdemCompraMonitoramento.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->AsFloat(),
                 Q_OrdemCompraMonitoramento.FieldByName(QStringLiteral("SITUACAO_SOLICITACAO"))->AsString(),
                 Q_OrdemCompraMonitoramento.FieldByName(QStringLiteral("ID_MONITORAMENTO"))->AsString()};
    // An empty list is passed as a null pointer, which gives both buttons the request caption.
    // Otherwise the current row decides, so the captions depend on where the list stands.
    const LegendasMonitoramento l = legendasMonitoramento(
        vazia ? nullptr : &atual, t.MainTable->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->AsFloat(),
        t.MainTable->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"))->AsFloat());
    // Only a caption that was set is applied. With the current row on property 10 and a receiving
    // property 20, the first button changes and the second keeps its text.
    if (l.propriedade) t.btnIntegracaoNicePlanet->setText(*l.propriedade);
    if (l.recebimento && btnSolicitacaoReceb) btnSolicitacaoReceb->setText(*l.recebimento);
}

// An unknown property and a blank number both come back as an empty text, so callers need a single
// test. A local query is used, which leaves the page's datasets where they are.
QString PaginaMonitoramento::carDaPropriedade(double propriedade) {
    erp::db::Query q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SetSQL(sqlm::CarDaPropriedade);
    q.ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).SetAsFloat(propriedade);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NUMERO_CAR"))->AsString().trimmed();
}

// ---- the request buttons --------------------------------------------------------------------------------

void PaginaMonitoramento::btnIntegracaoNicePlanetClick(QObject* Sender) {
    // Pending changes of the order are posted before the request is made, so that it works on
    // stored data, and editing is then resumed for the user. An order that is only being viewed is
    // not touched.
    if (t.MainTable->State() == DataSetState::Edit || t.MainTable->State() == DataSetState::Insert) {
        t.MainTable->Post();
        t.MainTable->Edit();
    }
    const double propriedade = t.MainTable->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->AsFloat();
    const double recebimento =
        t.MainTable->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"))->AsFloat();
    LimpaClausulaIn(25);
    InsereClausulaIn(25, propriedade);
    if (recebimento != 0) InsereClausulaIn(25, recebimento);
    erp::db::Database* banco = erp::db::Database::FindByAlias(QStringLiteral("Data_Base"));
    auto api = std::make_unique<tNicePlanetAPI>(*banco);
    // Whatever happens, the client goes and the list and captions show what is stored.
    struct Fim {
        // Holds the client by reference, so the guard releases the very object used below. It is
        // declared after the client and is therefore destroyed before it, on an early return or an
        // exception as well.
        PaginaMonitoramento& f;
        std::unique_ptr<tNicePlanetAPI>& api;
        ~Fim() {
            api.reset();
            // An exception leaving a destructor would end the program, above all while another one
            // is already on its way, so a failed refresh is dropped here.
            try {
                f.AbreSolicitacoesMonitoramento();
            } catch (...) {
            }
        }
    } fim{*this, api};
    // The list is read again before the decision, so that the choice between consulting and
    // requesting rests on the stored requests.
    AbreSolicitacoesMonitoramento();

    // Any sender other than the two buttons created here counts as the order's own property.
    const BotaoMonitoramento botao = Sender == bNovaSolicitacao      ? BotaoMonitoramento::Inserir
                                     : Sender == btnSolicitacaoReceb ? BotaoMonitoramento::Recebimento
                                                                     : BotaoMonitoramento::Propriedade;
    LimpaClausulaIn(26);
    // Stays 0 for a free insertion. The rule answers that case before it looks at the target, and
    // the dialog supplies the property later.
    double alvo = 0;
    switch (botao) {
    case BotaoMonitoramento::Inserir:
        // A free insertion offers both properties of the order, while a property button narrows
        // the list to its own.
        InsereClausulaIn(26, propriedade);
        if (recebimento != 0) InsereClausulaIn(26, recebimento);
        break;
    case BotaoMonitoramento::Propriedade:
        InsereClausulaIn(26, propriedade);
        alvo = propriedade;
        break;
    case BotaoMonitoramento::Recebimento:
        InsereClausulaIn(26, recebimento);
        alvo = recebimento;
        break;
    }

    const std::optional<int> consultar =
        solicitacaoAConsultar(lista(Q_OrdemCompraMonitoramento), botao, alvo);
    if (consultar) {
        // The rule counts from 0 and the dataset from 1, so index 0 is record 1. The move is
        // needed because consultaMonitoramento reads and updates the current row.
        Q_OrdemCompraMonitoramento.SetRecNo(*consultar + 1);
        consultaMonitoramento(alvo, *api);
    } else {
        novaSolicitacaoMonitoramento(*api);
    }
}

// Asks for the state of the request on the current row and stores the answer there. `propriedade`
// must be the property of that row, since the CAR sent is looked up from it.
void PaginaMonitoramento::consultaMonitoramento(double propriedade, tNicePlanetAPI& api) {
    const QString car = carDaPropriedade(propriedade);
    // Ends before the service is called, and the stored request stays unchanged.
    if (car.isEmpty()) {
        erp::ui::dialogs().MessageDlg(kSemCar, erp::ui::MsgDlgType::Warning, erp::ui::MsgDlgButtons::Ok);
        return;
    }
    erp::db::Query& q = Q_OrdemCompraMonitoramento;
    const TMonitoramento r = api.obterMonitoramento(
        car,
        m_d.listaOrdens()
            .Q_Parametro_Compra.FieldByName(QStringLiteral("NICEPLANET_CODIGO_UNIDADE"))
            ->AsString(),
        texto(m_d.ordem()), q.FieldByName(QStringLiteral("ID_SOLICITACAO"))->AsString(), true,
        t.MainTable->FieldByName(QStringLiteral("PRIORIDADE_SOLICITACAO"))->AsString(), QStringLiteral(" "),
        texto(propriedade));
    // An answer without a request number is taken as no answer: neither the request nor the order
    // is edited.
    if (r.idSolicitacao.isEmpty()) return;
    m_d.editaLinha();
    q.Edit();
    poe(q, "SITUACAO_SOLICITACAO", r.status_solicitacao);
    poe(q, "DESCRICAO_SOLICITACAO", r.status_solicitacao_descricao);
    poe(q, "ID_SOLICITACAO", r.idSolicitacao);
    poe(q, "MENSAGEM", r.smessage);
    // A listed request may have no order yet; it is then tied to this one. A request that already
    // names an order keeps it.
    if (q.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->IsNull())
        poe(q, "ID_ORDEM_COMPRA_GADO", m_d.ordem());
    // Until the request is answered only its situation and message change, and the monitoring
    // columns keep their values.
    if (respondida(r)) {
        gravaMonitoramento(q, r);
        // The property of the row picks the order's column. In an order with property 10 and
        // receiving property 20, a row of 20 fills NUMERO_MONIT_TAC_RECEB.
        const bool principal = q.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->AsFloat() ==
                               t.MainTable->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->AsFloat();
        t.MainTable
            ->FieldByName(principal ? QStringLiteral("NUMERO_MONITORAMENTO_TAC")
                                    : QStringLiteral("NUMERO_MONIT_TAC_RECEB"))
            ->SetAsString(r.monitoramento);
        m_d.gravaEAltera();
    }
    // The post comes after the monitoring columns are filled, because its AfterPost handler writes
    // the row out immediately.
    q.Post();
}

// Places a new request for the property on which the dialog was confirmed. The checks run from the
// cheapest on, and the service is called only when there is a CAR and no pending request.
void PaginaMonitoramento::novaSolicitacaoMonitoramento(tNicePlanetAPI& api) {
    TF_OrdemCompraDetalhePrioridadeMonitoramento& dialogo = *F_OrdemCompraDetalhePrioridadeMonitoramento;
    // The order's priority preselects the choice; an empty value or anything other than 1 falls
    // back to the first entry.
    dialogo.rdgPrioridade->SetItemIndex(
        int(t.MainTable->FieldByName(QStringLiteral("PRIORIDADE_SOLICITACAO"))->AsInteger()) == 1 ? 1 : 0);
    dialogo.ShowModal();
    // The dialog's own flag tells whether the user confirmed; without it the order is not changed.
    if (!dialogo.vConfirmaSolicitacao) return;
    m_d.editaLinha();
    t.MainTable->FieldByName(QStringLiteral("PRIORIDADE_SOLICITACAO"))
        ->SetAsInteger(dialogo.rdgPrioridade->ItemIndex());
    const QString observacao = dialogo.edtObservacao->toPlainText();
    // The target is the row on which the dialog's property query stands. With no row it becomes 0,
    // which skips the CAR lookup and ends in the warning below.
    const double alvo =
        dialogo.Q_Propriedade.IsEmpty()
            ? 0
            : dialogo.Q_Propriedade.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->AsFloat();
    const QString car = alvo == 0 ? QString() : carDaPropriedade(alvo);
    if (car.isEmpty()) {
        erp::ui::dialogs().MessageDlg(kSemCar, erp::ui::MsgDlgType::Warning, erp::ui::MsgDlgButtons::Ok);
        return;
    }
    // Judged for the target alone: a request of property 20 still without a number does not stop a
    // new one for property 10.
    if (solicitacaoPendente(lista(Q_OrdemCompraMonitoramento), alvo)) {
        erp::ui::dialogs().MessageDlg(kPendente, erp::ui::MsgDlgType::Warning, erp::ui::MsgDlgButtons::Ok);
        return;
    }
    // The request number is left empty here, where a consultation passes the number it already
    // has. The priority is the one just chosen in the dialog.
    const TMonitoramento r = api.obterMonitoramento(
        car,
        m_d.listaOrdens()
            .Q_Parametro_Compra.FieldByName(QStringLiteral("NICEPLANET_CODIGO_UNIDADE"))
            ->AsString(),
        texto(m_d.ordem()), {}, true, QString::number(dialogo.rdgPrioridade->ItemIndex()), observacao,
        texto(alvo));
    // An answer without a situation, or with request number "0", leaves no row behind, so the list
    // holds only requests that were given a situation.
    if (r.status_solicitacao.isEmpty() || r.idSolicitacao == QLatin1String("0")) return;
    erp::db::Query& q = Q_OrdemCompraMonitoramento;
    // The insert fires the AfterInsert handler, which fills in the key, the order and the user
    // before the lines below run.
    q.Insert();
    poe(q, "ID_SOLICITACAO", r.idSolicitacao);
    poe(q, "DESCRICAO_SOLICITACAO", r.status_solicitacao_descricao);
    poe(q, "SITUACAO_SOLICITACAO", r.status_solicitacao);
    // The server's clock is used, so requests made from different machines can be put in order by
    // date.
    poe(q, "DATA_SOLICITACAO", RetornaDataHoraServidor());
    poe(q, "MENSAGEM", r.smessage);
    // The monitoring number is not stored even if the answer brings one. The row therefore counts
    // as pending until a later consultation fills it in.
    gravaResposta(q, r);
    poe(q, "ID_PROPRIEDADE_RURAL", alvo);
    q.Post();
}

// Refreshes the request on the current row and then gives the order the monitoring number found in
// the database. The second part also runs when there is no request to consult.
void PaginaMonitoramento::btnAtualizaSolicitacaoClick() {
    erp::db::Database* banco = erp::db::Database::FindByAlias(QStringLiteral("Data_Base"));
    auto api = std::make_unique<tNicePlanetAPI>(*banco);
    erp::db::Query& q = Q_OrdemCompraMonitoramento;
    // The key is remembered before anything is reopened, because the record position is lost when
    // the list is read again. It is null when the list is closed or empty.
    const QVariant atual = q.Active() && !q.IsEmpty()
                               ? q.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_MONITORAMENTO"))->Value()
                               : QVariant();
    struct Fim {
        PaginaMonitoramento& f;
        std::unique_ptr<tNicePlanetAPI>& api;
        QVariant atual;
        // Releases the client, reads the list again and returns to the remembered row. Failures
        // are dropped, as an exception must not leave a destructor.
        ~Fim() {
            api.reset();
            try {
                f.AbreSolicitacoesMonitoramento();
                if (!atual.isNull())
                    f.Q_OrdemCompraMonitoramento.Locate(QStringLiteral("ID_ORDEM_COMPRA_MONITORAMENTO"),
                                                        atual);
            } catch (...) {
            }
        }
    } fim{*this, api, atual};

    // These two values stand when there is no request to consult: an empty number goes to the
    // query below, and the result goes to the order's own property.
    QString solicitacao;
    bool principal = true;
    // A row without a request number has nothing to ask the service for, so the call is skipped.
    if (q.Active() && !q.IsEmpty() &&
        !q.FieldByName(QStringLiteral("ID_SOLICITACAO"))->AsString().isEmpty()) {
        solicitacao = q.FieldByName(QStringLiteral("ID_SOLICITACAO"))->AsString();
        const TMonitoramento r = api->obterMonitoramento(
            t.MainTable->FieldByName(QStringLiteral("NUMERO_CAR"))->AsString(),
            m_d.listaOrdens()
                .Q_Parametro_Compra.FieldByName(QStringLiteral("NICEPLANET_CODIGO_UNIDADE"))
                ->AsString(),
            texto(m_d.ordem()), solicitacao, true,
            t.MainTable->FieldByName(QStringLiteral("PRIORIDADE_SOLICITACAO"))->AsString(),
            QStringLiteral(" "), QStringLiteral("0"));
        // An answer without a request number leaves the row unedited, but the search for a stored
        // number still follows.
        if (!r.idSolicitacao.isEmpty()) {
            m_d.editaLinha();
            q.Edit();
            poe(q, "SITUACAO_SOLICITACAO", r.status_solicitacao);
            poe(q, "DESCRICAO_SOLICITACAO", r.status_solicitacao_descricao);
            poe(q, "MENSAGEM", r.smessage);
            // As in the other consultation, a number already stored is not replaced by an
            // unfinished or failed answer. Here just the conclusion, the number and its situation
            // are written, without the detailed columns.
            if (respondida(r)) {
                poe(q, "DATA_CONCLUSAO", dataOuNulo(r.data_conclusao));
                poe(q, "ID_MONITORAMENTO", r.monitoramento);
                poe(q, "SITUACAO_MONITORAMENTO", r.status_monitoramento);
                poe(q, "DESCRICAO_MONITORAMENTO", r.status_monitoramento_descricao);
            }
            q.Post();
        }
        // Read while the list still stands on the consulted row, since the guard reopens it on the
        // way out.
        principal = q.FieldByName(QStringLiteral("PROPRIEDADE_PRINCIPAL"))->AsInteger() == 1;
    }
    // Runs after the post, which has already applied the answer, so a number received a moment ago
    // can be found too.
    erp::db::Query maior;
    maior.DatabaseName = QStringLiteral("Data_Base");
    maior.SetSQL(sqlm::MaiorMonitoramento);
    maior.ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(m_d.ordem());
    maior.ParamByName(QStringLiteral("id_solicitacao")).SetAsString(solicitacao);
    maior.Open();
    const QString numero =
        maior.IsEmpty() ? QString() : maior.FieldByName(QStringLiteral("id_monitoramento"))->AsString();
    // Without a number the order keeps what it has, and it is not saved either.
    if (numero.isEmpty()) return;
    // Called before the number is set and again after it, so the number is saved by the second
    // call, apart from the changes the order already had.
    m_d.gravaEAltera();
    t.MainTable
        ->FieldByName(principal ? QStringLiteral("NUMERO_MONITORAMENTO_TAC")
                                : QStringLiteral("NUMERO_MONIT_TAC_RECEB"))
        ->SetAsString(numero);
    m_d.gravaEAltera();
}
