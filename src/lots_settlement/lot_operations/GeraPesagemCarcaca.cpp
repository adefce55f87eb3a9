/*
 * Fills a lot with made-up carcass weighings scattered around a typed mean weight, rewrites
 * existing ones, or deletes an earlier batch. B_SairClick checks the typed values, the account and
 * the lot's expected head count, then in one transaction inserts or updates rows, regrades the
 * lightest share and writes a log row. SpeedButton2Click works back from that log to find what to
 * delete. Members carry data between steps: autorizado leaves the account that registra writes,
 * and B_SairClick sets the weight range, company and starting carcass number that the row writers
 * read.
 */
#include "lots_settlement/lot_operations/GeraPesagemCarcaca.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

namespace erp::lots_settlement {

namespace {

const QString kExcede = QStringLiteral("Valor ultrapassa a Quantidade de Cabeças existente no Lote!");
const QString kConcluido = QStringLiteral("Processamento Concluído com Sucesso! ");

db::Database& banco() {
    db::Database* d = db::Database::FindByAlias(QStringLiteral("Data_Base"));
    if (!d) throw std::runtime_error("Data_Base is not open");
    return *d;
}

db::Binds binds(std::initializer_list<std::pair<const char*, QVariant>> p) {
    db::Binds b;
    for (const auto& [nome, valor] : p)
        b.set(QString::fromLatin1(nome), valor);
    return b;
}

db::ResultSet consulta(const QString& sql, const db::Binds& b = {}) {
    db::ResultSet rs;
    banco().Execute(sql, b, &rs);
    return rs;
}

// With no row the result is an invalid QVariant, which converts to 0 or an empty string; that is
// how an unknown species ends up with an empty description.
QVariant primeiro(const QString& sql, const db::Binds& b = {}) {
    const db::ResultSet rs = consulta(sql, b);
    return rs.rows.empty() ? QVariant() : rs.rows.front().front();
}

bool pergunta(const QString& texto) {
    return ui::dialogs().MessageDlg(texto, ui::MsgDlgType::Confirmation, ui::MsgDlgButtons::YesNo) ==
           ui::DialogResult::Yes;
}

void erro(const QString& texto) {
    ui::dialogs().MessageDlg(texto, ui::MsgDlgType::Error, ui::MsgDlgButtons::Ok);
}

void informa(const QString& texto) {
    ui::dialogs().MessageDlg(texto, ui::MsgDlgType::Information, ui::MsgDlgButtons::Ok);
}

} // namespace

// Worked values: 180.0 stays as it is, 180.2 and 180.5 give 180.5, and 180.7 gives 181.0.
// nearbyint is reached only with a fraction above one half, so a positive weight goes up there.
double arredondaMeioQuilo(double v) {
    const double inteiro = std::trunc(v);
    const double f = v - inteiro;
    if (f == 0) return v;
    if (f <= 0.5) return inteiro + 0.5;
    return std::nearbyint(v); // halves to the even neighbour, as the screen rounds
}

TGeraPesagemCarcaca::TGeraPesagemCarcaca(ContextoGeraPesagem contexto) : m_c(std::move(contexto)) {
    // A source supplied by the caller is kept. The default answers 0 for a limit of zero or less,
    // because bounded needs a positive one.
    if (!m_c.aleatorio)
        m_c.aleatorio = [](int n) { return n <= 0 ? 0 : int(QRandomGenerator::global()->bounded(n)); };
    cabecas = m_c.quantidadePrevista ? m_c.quantidadePrevista() : 0;
}

QString TGeraPesagemCarcaca::descricaoEspecie() const {
    if (especie == 0) return {};
    return primeiro(
               QStringLiteral("SELECT DESCRICAO FROM TORQA_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :ID"),
               binds({{"ID", especie}}))
        .toString();
}

bool TGeraPesagemCarcaca::NumEdit1Exit() {
    if (cabecas <= m_c.quantidadePrevista()) return true;
    erro(kExcede);
    if (focaCabecas) focaCabecas();
    return false;
}

// Must run before registra, since the account stored here is what the log row records. The
// permission is read from the database again on each call.
bool TGeraPesagemCarcaca::autorizado() {
    m_conta = m_c.contaAutorizada ? m_c.contaAutorizada().trimmed().toUpper() : QString();
    // An empty account is refused without a query. MAX with no GROUP BY returns a row even when
    // nobody matches, and NVL turns its null into 0, so an unknown account and one with a
    // DATA_DEMISSAO fail alike.
    const bool pode =
        !m_conta.isEmpty() &&
        primeiro(QStringLiteral("SELECT NVL(MAX(PERMITE_ALTERAR_PRECOS_LOTE), 0) FROM TORQA_RH.FUNCIONARIO"
                                " WHERE USERNAME = :USERNAME AND DATA_DEMISSAO IS NULL"),
                 binds({{"USERNAME", m_conta}}))
                .toInt() == 1;
    if (!pode)
        erro(QStringLiteral("Operação não permitida! O usuário autenticado não tem permissão para alterar os "
                            "preços do lote."));
    return pode;
}

// Needs the range set by B_SairClick. With a mean of 200 that is 160 to 240, so the first draw is
// 0 to 719, in tenths of a kilo above 160. A draw of 407 gives 200.7, and peso1 becomes 201. The
// second draw is then 0 to 199, in hundredths: 150 makes 202.2, and peso2 becomes 202.5.
void TGeraPesagemCarcaca::sorteia(double& peso1, double& peso2) {
    ValorRandomico = m_c.aleatorio(int(std::trunc(peso_maximo * 3)));
    ValorCalculado = peso_minimo + ValorRandomico / 10;
    peso1 = arredondaMeioQuilo(ValorCalculado);
    // Builds on the unrounded first weight and can only add to it, by less than one percent before
    // rounding, so the second half is never the lighter one.
    ValorRandomico = m_c.aleatorio(int(std::trunc(ValorCalculado)));
    ValorCalculado = ValorCalculado + ValorRandomico / 100;
    peso2 = arredondaMeioQuilo(ValorCalculado);
}

QVariant TGeraPesagemCarcaca::faixa(double pesoTotal) const {
    // The lot's company's bands only; overlapping bands give the first declared.
    const QVariant id = primeiro(
        QStringLiteral(
            "SELECT ID_CLASSIFICACAO_PESAGEM FROM TORQA_PEC.CLASSIFICACAO_PESAGEM WHERE :PESO_TOTAL"
            " BETWEEN PESO_INICIAL AND PESO_FINAL AND ID_ESPECIE_GADO = :ID_ESPECIE_GADO AND ATIVO = 1"
            " AND CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY ID_CLASSIFICACAO_PESAGEM"),
        binds({{"PESO_TOTAL", pesoTotal}, {"ID_ESPECIE_GADO", especie}, {"CODIGO_EMPRESA", m_empresa}}));
    // A weight outside the company's bands is stored with band 0 and does not stop the run.
    // m_empresa must be set beforehand, as the query filters by it.
    return id.isNull() ? QVariant(0) : id;
}

// Inserts one row per animal and returns the keys for UpdateCarcacas and registra. numero_carcaca
// must already hold the last number in use: from 42, the first animal gets 43 and 44.
std::vector<qlonglong> TGeraPesagemCarcaca::GeraPesagens() {
    std::vector<qlonglong> chaves;
    for (int i = 0; i < quantidade_cabecas; ++i) {
        const qlonglong id =
            primeiro(QStringLiteral("SELECT TORQA_PEC.SQ_CARCACA_PESAGEM.NEXTVAL FROM DUAL")).toLongLong();
        const int carcaca1 = ++numero_carcaca;
        const int carcaca2 = ++numero_carcaca;
        // A single animal takes the typed mean on both halves, with no draw and no rounding.
        double peso1 = media, peso2 = media;
        if (quantidade_cabecas != 1) sorteia(peso1, peso2);
        // ORIGEM 'M' is what the undo later filters on, so it must stay in this INSERT. The band
        // is searched with both halves added: 201 and 202.5 look for 403.5.
        banco().Execute(
            QStringLiteral(
                "INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_CLASSIFICACAO_PESAGEM, "
                "CARCACA1,"
                " CARCACA2, PESO1, PESO2, ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, ID_LOTE_ABATE,"
                " ID_ESPECIE_GADO, ORIGEM, MODIFICADO) VALUES (:ID_CARCACA_PESAGEM, "
                ":ID_CLASSIFICACAO_PESAGEM,"
                " :CARCACA1, :CARCACA2, :PESO1, :PESO2, 24, 54, :ID_LOTE_ABATE, :ID_ESPECIE_GADO, 'M', 0)"),
            binds({{"ID_CARCACA_PESAGEM", id},
                   {"ID_CLASSIFICACAO_PESAGEM", faixa(peso1 + peso2)},
                   {"CARCACA1", carcaca1},
                   {"CARCACA2", carcaca2},
                   {"PESO1", peso1},
                   {"PESO2", peso2},
                   {"ID_LOTE_ABATE", m_c.idLoteAbate()},
                   {"ID_ESPECIE_GADO", especie}}));
        chaves.push_back(id);
    }
    return chaves;
}

// Rewrites the lot's rows from the lowest key up; rows beyond the asked count keep their values.
// The returned list is shorter than quantidade_cabecas when the lot has fewer rows: asking for 12
// with 10 present returns 10 keys.
std::vector<qlonglong> TGeraPesagemCarcaca::SobrepoeCarcacas(qlonglong primeira, qlonglong ultima) {
    const db::ResultSet sel = consulta(
        QStringLiteral("SELECT ID_CARCACA_PESAGEM FROM TORQA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :LOTE"
                       " AND ID_CARCACA_PESAGEM BETWEEN :PRIMEIRA AND :ULTIMA ORDER BY ID_CARCACA_PESAGEM"),
        binds({{"LOTE", m_c.idLoteAbate()}, {"PRIMEIRA", primeira}, {"ULTIMA", ultima}}));
    std::vector<qlonglong> chaves;
    // Each existing row is rewritten once: the count of weighings never changes.
    const int n = std::min<int>(quantidade_cabecas, int(sel.rows.size()));
    for (int i = 0; i < n; ++i) {
        const qlonglong id = sel.rows[size_t(i)].front().toLongLong();
        const int carcaca1 = ++numero_carcaca;
        const int carcaca2 = ++numero_carcaca;
        double peso1 = 0, peso2 = 0;
        sorteia(peso1, peso2);
        // ORIGEM is left as it is, so a row without the 'M' that the undo looks for does not gain
        // it by being rewritten.
        banco().Execute(
            QStringLiteral(
                "UPDATE TORQA_PEC.CARCACA_PESAGEM SET ID_CLASSIFICACAO_PESAGEM ="
                " :ID_CLASSIFICACAO_PESAGEM, CARCACA1 = :CARCACA1, CARCACA2 = :CARCACA2, PESO1 = :PESO1,"
                " PESO2 = :PESO2, ID_QUALIDADE_CARCACA = 24, ID_TIPIFICACAO_GADO = 54, ID_ESPECIE_GADO ="
                " :ID_ESPECIE_GADO, MODIFICADO = 0 WHERE ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM"),
            binds({{"ID_CLASSIFICACAO_PESAGEM", faixa(peso1 + peso2)},
                   {"CARCACA1", carcaca1},
                   {"CARCACA2", carcaca2},
                   {"PESO1", peso1},
                   {"PESO2", peso2},
                   {"ID_ESPECIE_GADO", especie},
                   {"ID_CARCACA_PESAGEM", id}}));
        chaves.push_back(id);
    }
    return chaves;
}

void TGeraPesagemCarcaca::UpdateCarcacas(const std::vector<qlonglong>& chaves) {
    // Three in ten heads are regraded, with the fraction dropped: 25 heads give 7, and 3 heads
    // give 0, which ends here.
    const int n = int(std::trunc(cabecas * 30 / 100));
    if (n <= 0 || chaves.empty()) return;
    // The run's own rows, lightest second half first.
    const db::ResultSet pesagens = consulta(
        QStringLiteral(
            "SELECT ID_CARCACA_PESAGEM FROM TORQA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :LOTE"
            " AND ID_CARCACA_PESAGEM BETWEEN :PRIMEIRA AND :ULTIMA ORDER BY PESO2, ID_CARCACA_PESAGEM"),
        binds({{"LOTE", m_c.idLoteAbate()},
               {"PRIMEIRA", *std::min_element(chaves.begin(), chaves.end())},
               {"ULTIMA", *std::max_element(chaves.begin(), chaves.end())}}));
    const db::ResultSet qualidades = consulta(QStringLiteral(
        "SELECT ID_QUALIDADE_CARCACA FROM TORQA_PEC.QUALIDADE_CARCACA WHERE ID_QUALIDADE_CARCACA <> 24"
        " ORDER BY ID_QUALIDADE_CARCACA"));
    if (qualidades.rows.empty()) return;
    size_t q = 0;
    int feitos = 0;
    for (const auto& p : pesagens.rows) {
        if (feitos == n) break;
        // The key range may also cover rows of the lot that this run did not write, so a row is
        // regraded and counted only if its key is in the list.
        if (std::find(chaves.begin(), chaves.end(), p.front().toLongLong()) == chaves.end()) continue;
        banco().Execute(QStringLiteral(" UPDATE TORQA_PEC.CARCACA_PESAGEM "
                                       "    SET ID_QUALIDADE_CARCACA = :ID_QUALIDADE_CARCACA, "
                                       "        ID_TIPIFICACAO_GADO = :ID_TIPIFICACAO_GADO "
                                       "  WHERE ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM"),
                        binds({{"ID_QUALIDADE_CARCACA", qualidades.rows[q].front()},
                               {"ID_TIPIFICACAO_GADO", 54},
                               {"ID_CARCACA_PESAGEM", p.front()}}));
        // Qualities are handed out in key order and the last one then repeats: with three
        // qualities and five rows, the third goes to the last three rows.
        if (q + 1 < qualidades.rows.size()) ++q;
        ++feitos;
    }
}

void TGeraPesagemCarcaca::registra(const QString& operacao, const std::vector<qlonglong>& chaves) {
    // Keys are not assumed to be in ascending order, as the undo passes them descending, hence min
    // and max. An empty list logs null for both ends.
    banco().Execute(
        QStringLiteral(
            "INSERT INTO TORQA_PEC.LOG_GERACAO_PESAGEM (ID_LOG_GERACAO_PESAGEM, ID_LOTE_ABATE,"
            " ID_ESPECIE_GADO, OPERACAO, USUARIO, DATA, QUANTIDADE, PRIMEIRA, ULTIMA) VALUES"
            " (TORQA_PEC.SQ_LOG_GERACAO_PESAGEM.NEXTVAL, :LOTE, :ESPECIE, :OPERACAO, :USUARIO, SYSDATE,"
            " :QUANTIDADE, :PRIMEIRA, :ULTIMA)"),
        binds({{"LOTE", m_c.idLoteAbate()},
               {"ESPECIE", especie},
               {"OPERACAO", operacao},
               {"USUARIO", m_conta},
               {"QUANTIDADE", qlonglong(chaves.size())},
               {"PRIMEIRA",
                chaves.empty() ? QVariant() : QVariant(*std::min_element(chaves.begin(), chaves.end()))},
               {"ULTIMA",
                chaves.empty() ? QVariant() : QVariant(*std::max_element(chaves.begin(), chaves.end()))}}));
}

// Nothing is written before the questions and the limit check are through. The context must keep
// answering with the same lot during the run, because the row writers call idLoteAbate again
// instead of receiving it.
void TGeraPesagemCarcaca::B_SairClick() {
    if (cabecas == 0 || media == 0 || especie == 0) {
        erro(QStringLiteral("É necessário informar os parâmetros!"));
        return;
    }
    if (!autorizado()) return;
    ValorRandomico = 0;
    ValorCalculado = 0;
    quantidade_cabecas = int(std::trunc(cabecas));
    ValorPercentual = media * 20 / 100;
    peso_minimo = media - ValorPercentual;
    peso_maximo = media + ValorPercentual;
    const double lote = m_c.idLoteAbate();
    // The company comes from the lot's purchase order and must be read before any row is written,
    // because faixa depends on it.
    m_empresa = primeiro(QStringLiteral("SELECT O.CODIGO_EMPRESA FROM TORQA_PEC.LOTE_ABATE L,"
                                        " TORQA_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO ="
                                        " L.ID_ORDEM_COMPRA_GADO AND L.ID_LOTE_ABATE = :LOTE"),
                         binds({{"LOTE", lote}}));
    const db::ResultSet cont =
        consulta(QStringLiteral(
                     " select * from( "
                     " select count(*) quantidade, min(id_carcaca_pesagem) primeira, max(id_carcaca_pesagem) "
                     "ultima, "
                     "        max(carcaca1) ultima_carcaca1, max(carcaca2) ultima_carcaca2 "
                     "   from torqa_pec.carcaca_pesagem where id_lote_abate = :id_lote_abate )"),
                 binds({{"id_lote_abate", lote}}));
    // Aggregates without GROUP BY return a row even for a lot with no weighings, so front is
    // valid; the count is then 0 and the rest null.
    const auto& c = cont.rows.front();
    const int existentes = c.at(0).toInt();
    const double previstas = m_c.quantidadePrevista();

    // With 50 heads expected and 30 already weighed, adding 25 is refused because 55 is above 50,
    // while replacing with 25 is accepted because only the 25 are compared.
    enum class Modo { Nada, Gera, Sobrepoe } modo = Modo::Nada;
    if (pergunta(QStringLiteral("Deseja Gerar Pesagens para o Lote selecionado?"))) {
        if (existentes == 0) {
            modo = Modo::Gera;
            if (cabecas > previstas) modo = Modo::Nada;
        } else if (pergunta(QStringLiteral(
                       "Já existem Pesagens para o Lote selecionado, deseja substituí-las?"))) {
            modo = cabecas > previstas ? Modo::Nada : Modo::Sobrepoe;
        } else {
            modo = cabecas + existentes > previstas ? Modo::Nada : Modo::Gera;
        }
        // This sits inside the first yes, so declining the generation ends without an error
        // message.
        if (modo == Modo::Nada) {
            erro(kExcede);
            if (focaCabecas) focaCabecas();
        }
    }
    if (modo != Modo::Nada) {
        // The commit comes after the log row, so this run does not commit weighings without the
        // record that the undo needs.
        db::TransactionGuard guarda(banco(), db::TransactionMode::Join);
        if (m_c.dataInicio().isNull())
            banco().Execute(
                QStringLiteral(" update torqa_pec.lote_abate "
                               "    set data_inicio = :data_inicio "
                               " where id_lote_abate = :id_lote_abate "),
                binds({{"data_inicio", core::DaysToDateTime(dataAbate)}, {"id_lote_abate", lote}}));
        std::vector<qlonglong> chaves;
        if (modo == Modo::Sobrepoe) {
            const db::ResultSet prim =
                consulta(QStringLiteral(
                             "SELECT CARCACA1, CARCACA2 FROM TORQA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE ="
                             " :LOTE ORDER BY ID_CARCACA_PESAGEM"),
                         binds({{"LOTE", lote}}));
            // Numbering restarts at the first row's own pair: 7 and 8 give 6, and the two
            // increments produce 7 and 8 again. front is valid because this mode is chosen only
            // when rows exist.
            numero_carcaca = std::max(prim.rows.front().at(0).toInt(), prim.rows.front().at(1).toInt()) - 2;
            chaves = SobrepoeCarcacas(c.at(1).toLongLong(), c.at(2).toLongLong());
        } else {
            // Added rows continue after the highest number on either half: 41 and 42 give 42, so
            // the next pair starts at 43.
            numero_carcaca = existentes == 0 ? 0 : std::max(c.at(3).toInt(), c.at(4).toInt());
            chaves = GeraPesagens();
        }
        UpdateCarcacas(chaves);
        registra(modo == Modo::Gera ? QStringLiteral("G") : QStringLiteral("S"), chaves);
        guarda.commit();
        if (int(chaves.size()) < quantidade_cabecas)
            informa(
                QStringLiteral("Foram substituídas %1 pesagens das %2 pedidas: o lote não tem mais pesagens.")
                    .arg(chaves.size())
                    .arg(quantidade_cabecas));
        else
            informa(kConcluido);
    }
    desfazerHabilitado = true;
}

// Deletes at most the typed head count from one generation, highest keys first. Replacements are
// not undone here, since only log rows with operation G are looked up.
void TGeraPesagemCarcaca::SpeedButton2Click() {
    const int n = int(std::nearbyint(cabecas));
    if (!pergunta(QStringLiteral("Deseja Desfazer o Processo? "))) return;
    if (!autorizado()) return;
    const double lote = m_c.idLoteAbate();
    // The newest generation of this lot and species not undone yet.
    const db::ResultSet ultima = consulta(
        QStringLiteral("SELECT ID_LOG_GERACAO_PESAGEM, PRIMEIRA, ULTIMA FROM TORQA_PEC.LOG_GERACAO_PESAGEM"
                       " WHERE ID_LOTE_ABATE = :LOTE AND ID_ESPECIE_GADO = :ESPECIE AND OPERACAO = 'G'"
                       " AND DESFEITO IS NULL ORDER BY ID_LOG_GERACAO_PESAGEM DESC"),
        binds({{"LOTE", lote}, {"ESPECIE", especie}}));
    if (ultima.rows.empty() || ultima.rows.front().at(1).isNull()) {
        erro(QStringLiteral("Não existem pesagens geradas para desfazer neste lote e espécie."));
        return;
    }
    const auto& g = ultima.rows.front();
    db::TransactionGuard guarda(banco(), db::TransactionMode::Join);
    // The key range alone could include other rows, so lot, species and ORIGEM are tested too; a
    // row since moved to another species no longer matches.
    const db::ResultSet alvo = consulta(
        QStringLiteral(
            "SELECT ID_CARCACA_PESAGEM FROM TORQA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :LOTE"
            " AND ID_ESPECIE_GADO = :ESPECIE AND ORIGEM = 'M' AND ID_CARCACA_PESAGEM BETWEEN :PRIMEIRA"
            " AND :ULTIMA ORDER BY ID_CARCACA_PESAGEM DESC"),
        binds({{"LOTE", lote}, {"ESPECIE", especie}, {"PRIMEIRA", g.at(1)}, {"ULTIMA", g.at(2)}}));
    std::vector<qlonglong> apagadas;
    for (const auto& r : alvo.rows) {
        if (int(apagadas.size()) == n) break;
        banco().Execute(QStringLiteral("delete from torqa_pec.carcaca_pesagem "
                                       " where id_carcaca_pesagem = :id_carcaca_pesagem "),
                        binds({{"id_carcaca_pesagem", r.front()}}));
        apagadas.push_back(r.front().toLongLong());
    }
    // Once marked, this generation is not picked again, and the next undo for the lot and species
    // turns to the one before it.
    banco().Execute(QStringLiteral("UPDATE TORQA_PEC.LOG_GERACAO_PESAGEM SET DESFEITO = 1 WHERE"
                                   " ID_LOG_GERACAO_PESAGEM = :ID"),
                    binds({{"ID", g.at(0)}}));
    registra(QStringLiteral("D"), apagadas);
    guarda.commit();
    informa(kConcluido);
    desfazerHabilitado = false;
}

} // namespace erp::lots_settlement
