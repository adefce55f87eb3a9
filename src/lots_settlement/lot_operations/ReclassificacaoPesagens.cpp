/*
 * Holds the logic of two dialogs: the dead-animal counts of a lot, and the reclassification and
 * closing of its weighings. `FormShow` loads the weighings into a cached dataset, where edits stay
 * until `GravaReclassificacao` writes the rows and recalculates the lot. `btnEncerrarLoteClick`
 * may first require the dead-animal dialog, fed from the same weighings, and closes the lot only
 * when that was confirmed. `idLoteAbate` must be set before the weighings are opened; `parametro`,
 * `mostraMortos`, `mostraAguarde` and `fecha` are tested before use. A refusal is shown first and
 * then raised as `EAbort`.
 */
#include "lots_settlement/lot_operations/ReclassificacaoPesagens.h"

#include <QHash>
#include <stdexcept>

#include "forms/ScreenKit.h"
#include "lots_settlement/lot_operations/ReclassificacaoSql.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace erp::lots_settlement {

using db::DataSet;

namespace {

// Turns a missing connection into an exception, so callers can use the reference without a check.
db::Database& banco() {
    db::Database* d = db::Database::FindByAlias(QStringLiteral("Data_Base"));
    if (!d) throw std::runtime_error("Data_Base is not open");
    return *d;
}

QVariant campo(const DataSet& d, const char* nome) {
    return d.FieldByName(QString::fromLatin1(nome))->Value();
}

double numero(const DataSet& d, const char* nome) {
    return d.FieldByName(QString::fromLatin1(nome))->AsFloat();
}

void aviso(const QString& texto) {
    ui::dialogs().MessageDlg(texto, ui::MsgDlgType::Warning, ui::MsgDlgButtons::Ok);
}

bool pergunta(const QString& texto) {
    return ui::dialogs().MessageDlg(texto, ui::MsgDlgType::Confirmation, ui::MsgDlgButtons::YesNo) ==
           ui::DialogResult::Yes;
}

bool editando(const DataSet& d) {
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

} // namespace

// ---- dead animals ---------------------------------------------------------------------------------------

QString recusaMortos(const EntradaMortos& e) {
    // The first failing check decides the message: both destinations must be set before any
    // quantity is compared. An empty result means accepted.
    if (e.tipificacaoMortos == 0)
        return QStringLiteral("Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos "
                              "Parametros de Compra Gado! Verifique!");
    if (e.tipificacaoSequestro == 0)
        return QStringLiteral(
            "Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos "
            "Parametros de Compra Gado! Verifique!");
    // The count must match exactly in both directions: 2 declared against 1 weighed is refused,
    // and so is 1 against 2.
    if (e.mortosSequestro != e.pesagensSequestro)
        return QStringLiteral("\"Atenção! A quantidade de animais mortos em sequestro não confere com as "
                              "pesagens cadastradas para este Lote! Verifique!");
    if (e.mortosViagem != e.pesagensViagem)
        return QStringLiteral(
            "\"Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens "
            "cadastradas para este Lote! Verifique!");
    // Equal quantities pass: 40 weighed of 40 received is accepted, 41 of 40 is refused. A null
    // received quantity compares as 0, so one weighed animal is enough to refuse, and the message
    // then shows empty parentheses rather than 0.
    if (e.recebida.toDouble() < e.pesadas)
        return QStringLiteral("\"Operação não permitida! Quantidade de animais Pesadas(") +
               QString::number(e.pesadas, 'g', 15) + QStringLiteral(") ultrapassou a quantidade Recebida(") +
               (e.recebida.isNull() ? QString() : QString::number(e.recebida.toDouble(), 'g', 15)) +
               QStringLiteral(")!");
    return {};
}

TLoteAbateQuantidadeMortos::TLoteAbateQuantidadeMortos() {
    forms::setUpQuery(MainTable, "MainTable", sql::LoteMortos);
    forms::setUpCachedUpdates(MainTable, UpdMainTable, {}, sql::GravaMortos, {});
    // Validation hangs on the post itself, so no caller can post the row without passing it.
    MainTable.BeforePost = [this](DataSet&) { MainTableBeforePost(); };
}

// Loads the lot's row and fills it from the current row of `p`, the weighings. The row is left in
// edit, so the values stay proposals until `B_GravaClick` posts them.
void TLoteAbateQuantidadeMortos::abre(double idLoteAbate, const DataSet& p) {
    MainTable.Close();
    MainTable.ParamByName(QStringLiteral("ID_LOTE_ABATE")).SetValue(idLoteAbate);
    MainTable.Open();
    MainTable.Edit();
    auto poe = [this](const char* nome, const QVariant& v) {
        MainTable.FieldByName(QString::fromLatin1(nome))->SetValue(v);
    };
    // With no weighings the quantities, weights and company start at 0 instead of being read from
    // a row that does not exist.
    const bool tem = p.Active() && !p.IsEmpty();
    const double viagem = tem ? numero(p, "quantidade_morto") : 0;
    const double sequestro = tem ? numero(p, "QUANTIDADE_MORTOS_SEQUESTRO") : 0;
    const double pesoViagem = tem ? numero(p, "PESO_MORTOS_VIAGEM") : 0;
    const double pesoSequestro = tem ? numero(p, "PESO_MORTOS_SEQUESTRO") : 0;
    poe("QTDE_MORTOS_VIAGEM", viagem);
    poe("QTDE_MORTOS_SEQUESTRO", sequestro);
    // The totals are derived here: 2 dead in transit and 1 in `QUANTIDADE_MORTOS_SEQUESTRO` give
    // 3.
    poe("TOTAL_MORTOS", viagem + sequestro);
    poe("PESO_MORTOS_VIAGEM", pesoViagem);
    poe("PESO_MORTOS_SEQUESTRO", pesoSequestro);
    poe("PESO_TOTAL_MORTOS", pesoViagem + pesoSequestro);
    poe("CODIGO_EMPRESA", tem ? campo(p, "CODIGO_EMPRESA") : QVariant(0));
    poe("QTDE_PESADAS", tem ? campo(p, "Pesadas") : QVariant(0));
    // Cleared on each opening, so a confirmation has to come from a post made afterwards.
    vConfirmado = false;
}

void TLoteAbateQuantidadeMortos::DBEdit9Exit() {
    // Keeps the total in step with the two counts after typing; the weight total is not touched
    // here.
    MainTable.FieldByName(QStringLiteral("TOTAL_MORTOS"))
        ->SetAsFloat(numero(MainTable, "QTDE_MORTOS_VIAGEM") + numero(MainTable, "QTDE_MORTOS_SEQUESTRO"));
}

void TLoteAbateQuantidadeMortos::MainTableBeforePost() {
    // Set optimistically and taken back on refusal. The closing of the lot reads this flag after
    // the dialog ends.
    vConfirmado = true;
    db::Binds b;
    b.set(QStringLiteral("ID_LOTE_ABATE"), campo(MainTable, "ID_LOTE_ABATE"));
    b.set(QStringLiteral("CODIGO_EMPRESA"), campo(MainTable, "CODIGO_EMPRESA"));
    db::ResultSet rs;
    // Compares against the database at the moment of posting, not against values read when the
    // dialog opened. The columns are taken by position, so their order in `sql::ValidaDados`
    // matters.
    banco().Execute(sql::ValidaDados, b, &rs);
    EntradaMortos e;
    if (!rs.rows.empty()) {
        const auto& r = rs.rows.front();
        e.tipificacaoMortos = r.at(0).toDouble();
        e.tipificacaoSequestro = r.at(1).toDouble();
        e.pesagensSequestro = r.at(2).toDouble();
        e.pesagensViagem = r.at(3).toDouble();
        // Kept as a `QVariant` so that `recusaMortos` can tell a null from 0 in its message.
        e.recebida = r.at(4);
    }
    e.mortosSequestro = numero(MainTable, "QTDE_MORTOS_SEQUESTRO");
    e.mortosViagem = numero(MainTable, "QTDE_MORTOS_VIAGEM");
    e.pesadas = numero(MainTable, "QTDE_PESADAS");
    const QString recusa = recusaMortos(e);
    if (!recusa.isEmpty()) {
        vConfirmado = false;
        aviso(recusa);
        // The abort stops the post; `B_GravaClick` catches it, and the user has already seen the
        // reason.
        throw core::EAbort();
    }
}

bool TLoteAbateQuantidadeMortos::B_GravaClick() {
    db::TransactionGuard guarda(banco(), db::TransactionMode::Join);
    try {
        // Post runs the validation before anything is sent. The cache is cleared only after the
        // commit, so a failed commit does not discard the edits.
        MainTable.Post();
        MainTable.ApplyUpdates();
        guarda.commit();
        MainTable.CommitUpdates();
        return true;
    } catch (const core::EAbort&) {
        vConfirmado = false;
        // Puts the row back in edit after a refusal, so the user can correct the counts and try
        // again. Errors other than `EAbort` pass on to the caller.
        if (!editando(MainTable)) MainTable.Edit();
        return false;
    }
}

// ---- reclassification -----------------------------------------------------------------------------------

TReclassificacaoPesagens::TReclassificacaoPesagens() {
    forms::setUpQuery(Q_Pesagens, "Q_Pesagens", sql::Pesagens);
    // No statements are given for the cache: changed rows are written by the explicit commands in
    // `GravaReclassificacao`.
    forms::setUpCachedUpdates(Q_Pesagens, UpdPesagens, {}, {}, {});
    // Rows can be changed but not added or removed; the attempt is dropped without a message.
    Q_Pesagens.BeforeInsert = [](DataSet&) { throw core::EAbort(); };
    Q_Pesagens.BeforeDelete = [](DataSet&) { throw core::EAbort(); };
    Q_Pesagens.AfterOpen = [this](DataSet&) { Q_PesagensAfterOpen(); };
    forms::setUpQuery(Q_ClassifPesagem, "Q_ClassifPesagem", sql::ClassifPesagem);
}

QVariant TReclassificacaoPesagens::empresa() const {
    // Depends on an open, non-empty dataset: once the weighings are closed this gives null, so it
    // must be read before a reload.
    return Q_Pesagens.Active() && !Q_Pesagens.IsEmpty() ? campo(Q_Pesagens, "CODIGO_EMPRESA") : QVariant();
}

void TReclassificacaoPesagens::ConfiguraColunasBandaB(double empresaAtual) {
    db::Binds b;
    b.set(QStringLiteral("CODIGO_EMPRESA"), empresaAtual);
    db::ResultSet rs;
    banco().Execute(sql::UtilizaDesclassificacaoBanda, b, &rs);
    // The B columns show only when the query returns 1; no row for the company hides them.
    bandaBVisivel = !rs.rows.empty() && rs.rows.front().front().toInt() == 1;
}

void TReclassificacaoPesagens::AbrePesagens() {
    Q_Pesagens.Close();
    Q_Pesagens.ParamByName(QStringLiteral("ID_LOTE_ABATE")).SetValue(idLoteAbate());
    Q_Pesagens.Open();
    // An empty dataset stays out of edit, since there is no row to change.
    if (!Q_Pesagens.IsEmpty()) Q_Pesagens.Edit();
}

void TReclassificacaoPesagens::Q_PesagensAfterOpen() {
    for (const char* c : {"PESO_A", "PESO_B", "PESO_TOTAL"})
        Q_Pesagens.FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral("##,###,##0.00");
    // An empty lot is open for closing.
    encerrarHabilitado =
        Q_Pesagens.IsEmpty() || Q_Pesagens.FieldByName(QStringLiteral("DATA_ENCERRAMENTO"))->IsNull();
}

void TReclassificacaoPesagens::FormShow(double empresaAtual) {
    ConfiguraColunasBandaB(empresaAtual);
    AbrePesagens();
}

QString TReclassificacaoPesagens::validaCelula(const QString& coluna, const QVariant& valor) const {
    // Only blank values are judged; a filled cell passes whatever it holds.
    if (!valor.isNull() && !valor.toString().isEmpty()) return {};
    const QString c = coluna.toUpper();
    if (c == QLatin1String("ESPECIE_A"))
        return QStringLiteral("Espécie é um campo obrigatório. Por favor, verifique!");
    if (c == QLatin1String("TIPIFICACAO_A"))
        return QStringLiteral("Tipificação é um campo obrigatório. Por favor, verifique!");
    // The B columns are mandatory only while shown: a blank `QUALIDADE_B` is refused with the band
    // visible and accepted with it hidden, where the user could not fill it in.
    if (c == QLatin1String("QUALIDADE_A") || (c == QLatin1String("QUALIDADE_B") && bandaBVisivel))
        return QStringLiteral("Qualidade é um campo obrigatório. Por favor, verifique!");
    if (c == QLatin1String("TIPIFICACAO_B") && bandaBVisivel)
        return QStringLiteral("Tipificação é campo obrigatório. Por favor, verifique!");
    return {};
}

bool TReclassificacaoPesagens::alteracoesPendentes() const {
    if (!Q_Pesagens.Active()) return false;
    // Edit state alone proves nothing, because `AbrePesagens` puts the row in edit at once.
    // `Modified` tells whether something was typed, and `UpdatesPending` covers rows already left.
    return (editando(Q_Pesagens) && Q_Pesagens.Modified()) || Q_Pesagens.UpdatesPending();
}

bool TReclassificacaoPesagens::FormCloseQuery() {
    // Rows already posted into the cache count as much as the row being edited.
    if (!alteracoesPendentes()) return true;
    return pergunta(QStringLiteral("As alterações realizadas não serão salvas. Deseja realmente sair?"));
}

void TReclassificacaoPesagens::B_ConfirmaClick() {
    GravaReclassificacao();
}

void TReclassificacaoPesagens::GravaReclassificacao() {
    // Posts the row still being edited, so that the loop reads its new values.
    if (Q_Pesagens.State() == db::DataSetState::Edit) Q_Pesagens.Post();
    Q_Pesagens.DisableControls();
    // Runs on success and failure alike: reloads the weighings from the database, gives the grid
    // back and hides the wait notice. It is declared before the transaction guard and so destroyed
    // after it, which makes the reload see the finished outcome.
    struct Fim {
        TReclassificacaoPesagens& r;
        ~Fim() {
            r.Q_Pesagens.Close();
            r.AbrePesagens();
            r.Q_Pesagens.EnableControls();
            if (r.mostraAguarde) r.mostraAguarde(false);
        }
    } fim{*this};
    db::Database& d = banco();
    db::TransactionGuard guarda(d, db::TransactionMode::Join);
    db::Binds faixa, linha, registro;
    // Weighings of one weight, species and company share their band: looked up once per confirmation.
    QHash<QString, QVariant> faixas;
    d.Execute(sql::HabilitaReplicacao);
    struct Replicacao {
        db::Database& d;
        // Undoes the enabling on every exit. The error is swallowed because an exception leaving a
        // destructor, above all while another is in flight, would end the program.
        ~Replicacao() {
            try {
                d.Execute(sql::DesabilitaReplicacao);
            } catch (...) {
            }
        }
    } replicacao{d};
    // The row's fields, found once: the loop reads them for every weighing.
    auto f = [this](const char* nome) { return Q_Pesagens.FieldByName(QString::fromLatin1(nome)); };
    const db::Field *peso = f("PESO_TOTAL"), *especie = f("ESPECIE_A"), *empresaLinha = f("CODIGO_EMPRESA"),
                    *tipA = f("TIPIFICACAO_A"), *qualA = f("QUALIDADE_A"), *tipBCampo = f("TIPIFICACAO_B"),
                    *qualBCampo = f("QUALIDADE_B"), *chavePesagem = f("ID_CARCACA_PESAGEM"),
                    *descricao = f("DESCRICAO_ESPECIE");
    // Goes through every weighing of the lot, changed or not, since the band is looked up anew for
    // all of them.
    for (Q_Pesagens.First(); !Q_Pesagens.Eof(); Q_Pesagens.Next()) {
        const QVariant pesoTotal = peso->Value(), idEspecie = especie->Value(),
                       codigoEmpresa = empresaLinha->Value();
        // The separators keep different rows apart: weight 1 with species 23 and weight 12 with
        // species 3 would both read "123" without them.
        const QString chave = pesoTotal.toString() + QLatin1Char('/') + idEspecie.toString() +
                              QLatin1Char('/') + codigoEmpresa.toString();
        auto achada = faixas.constFind(chave);
        if (achada == faixas.constEnd()) {
            faixa.set(QStringLiteral("PESO_TOTAL"), pesoTotal);
            faixa.set(QStringLiteral("ID_ESPECIE_GADO"), idEspecie);
            faixa.set(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
            db::ResultSet rs;
            d.Execute(sql::ClassifPesagem, faixa, &rs);
            // A lookup without a row is stored as null, which the next check turns into an error.
            achada = faixas.insert(chave, rs.rows.empty() ? QVariant() : rs.rows.front().front());
        }
        if (achada->isNull())
            throw db::EDatabaseError(
                QStringLiteral("Atenção! Classificação Pesagem não localizada! Espécie: ") +
                descricao->AsString() + QStringLiteral(" Peso: ") + peso->AsString() +
                QStringLiteral(" Empresa: ") + empresaLinha->AsString());
        // With the band hidden, null is sent for both B values, whatever the row holds.
        const QVariant tipB = bandaBVisivel ? tipBCampo->Value() : QVariant();
        const QVariant qualB = bandaBVisivel ? qualBCampo->Value() : QVariant();
        const QVariant tipificacao = tipA->Value(), qualidade = qualA->Value(), id = chavePesagem->Value();
        linha.set(QStringLiteral("ID_CLASSIFICACAO_PESAGEM"), *achada);
        linha.set(QStringLiteral("ID_QUALIDADE_CARCACA"), qualidade);
        linha.set(QStringLiteral("ID_TIPIFICACAO_GADO"), tipificacao);
        linha.set(QStringLiteral("ID_ESPECIE_GADO"), idEspecie);
        linha.set(QStringLiteral("ID_TIPIFICACAO_GADO_B"), tipB);
        linha.set(QStringLiteral("ID_QUALIDADE_CARCACA_B"), qualB);
        linha.set(QStringLiteral("ID_CARCACA_PESAGEM"), id);
        d.Execute(sql::Reclassifica, linha);
        registro.set(QStringLiteral("ID_ESPECIE"), idEspecie);
        registro.set(QStringLiteral("ID_QUALIDADE_CARCACA"), qualidade);
        registro.set(QStringLiteral("ID_QUALIDADE_CARCACA_B"), qualB);
        registro.set(QStringLiteral("ID_TIPIFICACAO_GADO"), tipificacao);
        registro.set(QStringLiteral("ID_TIPIFICACAO_GADO_B"), tipB);
        registro.set(QStringLiteral("ID_CARCACA_PESAGEM"), id);
        // The second statement repeats the classification for the same weighing, so both must get
        // the same values within one transaction.
        d.Execute(sql::AtualizaRegistro, registro);
    }
    if (mostraAguarde) mostraAguarde(true);
    db::Binds b;
    b.set(QStringLiteral("p_id_lote_abate"), idLoteAbate());
    // Read while the dataset is still open; after `Fim` closes it, `empresa()` could not be relied
    // on for this lot's row.
    b.set(QStringLiteral("p_codigo_empresa"), empresa());
    d.Execute(sql::RecalculaLote, b);
    guarda.commit();
    // Hidden before the message, which waits for the user; the call in `Fim` covers the paths that
    // fail.
    if (mostraAguarde) mostraAguarde(false);
    ui::dialogs().MessageDlg(QStringLiteral("Carcaças Abatidas atualizadas com Sucesso!"),
                             ui::MsgDlgType::Information, ui::MsgDlgButtons::Ok);
}

void TReclassificacaoPesagens::btnEncerrarLoteClick() {
    if (!pergunta(QStringLiteral("Deseja Encerrar o Lote?"))) return;
    // Judged on the loaded row, so it reflects the closing date as of the last opening.
    if (Q_Pesagens.Active() && !Q_Pesagens.IsEmpty() &&
        !Q_Pesagens.FieldByName(QStringLiteral("DATA_ENCERRAMENTO"))->IsNull()) {
        ui::dialogs().MessageDlg(QStringLiteral("Atenção!\rEste Lote já foi encerrado."),
                                 ui::MsgDlgType::Warning, ui::MsgDlgButtons::Ok, QStringLiteral("Atenção"));
        throw core::EAbort();
    }
    // Weighings changed in the grid and not confirmed would be dropped by the closing.
    if (alteracoesPendentes() &&
        !pergunta(QStringLiteral("As alterações realizadas não serão salvas. Deseja realmente sair?")))
        return;
    bool confirmado = true;
    if (parametro && parametro(QStringLiteral("INFORMAR_ANIMAIS_MORTOS")).toInt() == 1) {
        TLoteAbateQuantidadeMortos mortos;
        mortos.abre(idLoteAbate(), Q_Pesagens);
        // With the parameter on but no `mostraMortos` set, the answer is no and the lot stays
        // open.
        confirmado = mostraMortos ? mostraMortos(mortos) : false;
        // A dialog left without saving leaves the row in edit; the proposals are dropped before
        // the object goes away.
        if (editando(mortos.MainTable)) mortos.MainTable.Cancel();
        // Both are needed: a dialog that returns true without an accepted post still leaves
        // `vConfirmado` false, and the lot is not closed.
        confirmado = confirmado && mortos.vConfirmado;
    }
    if (!confirmado) return;
    db::Binds b;
    b.set(QStringLiteral("p_id_lote_abate"), idLoteAbate());
    b.set(QStringLiteral("p_codigo_empresa"), empresa());
    banco().Execute(sql::EncerraLote, b);
    // Reached only when the procedure did not throw, so a failed closing keeps the form open.
    if (fecha) fecha();
}

} // namespace erp::lots_settlement
