// The stored functions the order list calls inside its queries: state descriptions, CNPJ formatting,
// property distances, the slaughter-schedule forecast state and the monitoring state of an order.
// Also the state procedures of an order (close, cancel, calculate, approve and their undo).
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

using db::Session;
using db::StoredArgs;

namespace {

// Returns the first column of the first row. A null result can mean no row or an empty column, so
// the queries below wrap the column in NVL where the two must be told apart.
QVariant first(Session& s, const QString& sql, const db::Binds& b) {
    db::ResultSet rs;
    s.execute(sql, b, &rs);
    return rs.rows.empty() ? QVariant() : rs.rows.front().front();
}

} // namespace

// The match is exact, so the caller trims the code first. recusaSituacao also uses these names, in
// lower case, inside its messages.
QString descricaoSituacaoOrdemCompra(const QString& situacao) {
    static const std::pair<const char*, const char*> nomes[] = {
        {"PE", "Pendente"},  {"FE", "Fechada"},  {"RE", "Recebida"},
        {"AC", "Calculada"}, {"AP", "Aprovada"}, {"CA", "Cancelada"},
    };
    for (const auto& [sigla, nome] : nomes)
        if (situacao == QLatin1String(sigla)) return QString::fromUtf8(nome);
    // An unknown code comes back as it is, so a new state shows its code instead of a blank.
    return situacao;
}

// A routine is registered under its name and its number of arguments. DISTANCIA_PROPRIEDADE_RURAL
// appears twice, with 2 and with 3 arguments, so the count must match what the SQL passes.
void registerOrdemCompraPackages() {
    auto& r = db::StoredPackages::instance();
    r.registerFunction(
        "TORQA_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO", 1, [](Session&, const StoredArgs& a) {
            return a[0].isNull() ? QVariant()
                                 : QVariant(descricaoSituacaoOrdemCompra(a[0].toString().trimmed()));
        });
    // "12345678000195" → "12.345.678/0001-95"; anything but 14 digits unchanged.
    r.registerFunction("TORQA.FORMATA_CNPJ", 1, [](Session&, const StoredArgs& a) {
        if (a[0].isNull()) return QVariant();
        const QString d = a[0].toString();
        if (d.size() != 14) return QVariant(d);
        // The pieces start at 0, 2, 5, 8 and 12. Passing all five to one arg call fills the
        // markers in a single pass, so no piece is searched for further markers.
        return QVariant(QStringLiteral("%1.%2.%3/%4-%5")
                            .arg(d.left(2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2)));
    });
    // (property, 'T' dirt road | 'A' paved road) → kilometres, 0 when unknown.
    r.registerFunction("TORQA_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL", 2,
                       [](Session& s, const StoredArgs& a) {
                           if (a[0].isNull()) return QVariant(0.0);
                           db::Binds b;
                           // Going through double also accepts a key that arrives as the text
                           // "12.0", which a direct integer conversion of the text would turn into
                           // 0.
                           b.set(QStringLiteral("ID"), qlonglong(a[0].toDouble()));
                           // Only an exact "T" picks the dirt road; any other value, NULL
                           // included, reads the paved distance. A column name cannot be a bind,
                           // so one of two fixed names is put into the SQL and the argument itself
                           // never is.
                           const bool terra = a[1].toString() == QLatin1String("T");
                           const QVariant v =
                               first(s,
                                     QStringLiteral("SELECT NVL(%1, 0) FROM TORQA_PEC.PROPRIEDADE_RURAL"
                                                    " WHERE ID_PROPRIEDADE_RURAL = :ID")
                                         .arg(terra ? QStringLiteral("DISTANCIA_TERRA")
                                                    : QStringLiteral("DISTANCIA_ASFALTO")),
                                     b);
                           // NVL already turns an empty distance into 0, so v is null only when
                           // the property has no row.
                           return QVariant(v.isNull() ? 0.0 : v.toDouble());
                       });
    // (property, company, 'T' | 'A') → kilometres to that company's plant, 0 when unknown.
    r.registerFunction(
        "TORQA_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL", 3,
        [](Session& s, const StoredArgs& a) {
            if (a[0].isNull()) return QVariant(0.0);
            db::Binds b;
            b.set(QStringLiteral("ID"), qlonglong(a[0].toDouble()));
            b.set(QStringLiteral("EMPRESA"), qlonglong(a[1].toDouble()));
            const QString coluna = a[2].toString() == QLatin1String("T")
                                       ? QStringLiteral("DISTANCIA_TERRA")
                                       : QStringLiteral("DISTANCIA_ASFALTO");
            // The company's own distance wins, then the property's general one, then 0. With 35
            // for the company and 50 on the property the result is 35; without a company row it is
            // 50. Selecting from PROPRIEDADE_RURAL outside keeps a result row even when the
            // company has none.
            const QVariant v = first(
                s,
                QStringLiteral("SELECT NVL((SELECT D.%1 FROM TORQA_PEC.PROPRIEDADE_RURAL_DISTANCIA D"
                               " WHERE D.ID_PROPRIEDADE_RURAL = P.ID_PROPRIEDADE_RURAL AND D.CODIGO_EMPRESA ="
                               " :EMPRESA), NVL(P.%1, 0)) FROM TORQA_PEC.PROPRIEDADE_RURAL P"
                               " WHERE P.ID_PROPRIEDADE_RURAL = :ID")
                    .arg(coluna),
                b);
            return QVariant(v.isNull() ? 0.0 : v.toDouble());
        });
    // (company, line, slaughter date) → 'F' when the day's forecast is closed, else 'P'.
    r.registerFunction(
        "TORQA_PEC.PKG_ESCALA_ORDEM_COMPRA.SITUACAO_PREVISAO_EMPRESA", 3,
        [](Session& s, const StoredArgs& a) {
            // A missing argument counts as an open forecast, and no query is run.
            if (a[0].isNull() || a[1].isNull() || a[2].isNull()) return QVariant(QStringLiteral("P"));
            db::Binds b;
            b.set(QStringLiteral("EMPRESA"), qlonglong(a[0].toDouble()));
            b.set(QStringLiteral("LINHA"), qlonglong(a[1].toDouble()));
            // The date is bound with its time of day and TRUNC cuts it in the query. DATA_ABATE is
            // compared as stored, so its rows must hold midnight to be found.
            b.set(QStringLiteral("DATA"), a[2]);
            const QVariant v = first(s,
                                     QStringLiteral("SELECT SITUACAO FROM TORQA_PEC.ESCALA_PREVISAO_ABATE"
                                                    " WHERE CODIGO_EMPRESA = :EMPRESA AND ID_LINHA_PRODUCAO"
                                                    " = :LINHA AND DATA_ABATE = TRUNC(:DATA)"),
                                     b);
            // A day without a row gives an empty text here and so counts as open.
            return QVariant(v.toString() == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("P"));
        });
    // The monitoring state of the order's newest request: "Liberado", "Bloqueado", "Em Análise" while it is
    // open, unanswered or in alert; NULL without a request.
    r.registerFunction("TORQA_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO", 1,
                       [](Session& s, const StoredArgs& a) {
                           if (a[0].isNull()) return QVariant();
                           db::Binds b;
                           b.set(QStringLiteral("ID"), qlonglong(a[0].toDouble()));
                           // The descending key puts the newest request first, and only that row
                           // is used. NVL makes an unanswered request 0, which leaves null to mean
                           // that the order has no request: a newest row with an empty state
                           // yields "Em Análise", no row yields NULL.
                           const QVariant v =
                               first(s,
                                     QStringLiteral("SELECT NVL(SITUACAO_MONITORAMENTO, 0)"
                                                    " FROM TORQA_PEC.ORDEM_COMPRA_MONITORAMENTO"
                                                    " WHERE ID_ORDEM_COMPRA_GADO = :ID"
                                                    " ORDER BY ID_ORDEM_COMPRA_MONITORAMENTO DESC"),
                                     b);
                           if (v.isNull()) return QVariant();
                           const QString st = v.toString();
                           if (st == QLatin1String("1")) return QVariant(QStringLiteral("Liberado"));
                           if (st == QLatin1String("3")) return QVariant(QStringLiteral("Bloqueado"));
                           return QVariant(QStringLiteral("Em Análise"));
                       });
    r.registerProcedure("TORQA_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC", 2,
                        [](Session&, const StoredArgs&) { return QVariant(); });
    // The approval workflow of a modified order lives outside this module.
    r.registerProcedure("TORQA_PEC.PKG_ORDEM_COMPRA_GADO.GERA_APROV_MODIFICACAO_OC", 1,
                        [](Session&, const StoredArgs&) { return QVariant(); });
}

// ---- the order's life cycle ---------------------------------------------------------------------------

namespace {

// What leOrdem read of an order at one moment. The read takes no lock, so the state may be out of
// date by the time of an update; muda checks it again for that reason.
struct OrdemEstado {
    QString situacao;
    double empresa = 0;
};

// Throws 20101 for a null key and 20102 for an order that does not exist, so a returned value
// always comes from a real row. A NULL state reads as PE, the same rule the update in muda
// applies.
OrdemEstado leOrdem(Session& s, const QVariant& id) {
    if (id.isNull()) throw db::RaiseApplicationError(20101, QStringLiteral("Ordem de compra não informada."));
    db::Binds b;
    b.set(QStringLiteral("ID"), qlonglong(id.toDouble()));
    db::ResultSet rs;
    s.execute(QStringLiteral("SELECT NVL(SITUACAO, 'PE'), CODIGO_EMPRESA FROM TORQA_PEC.ORDEM_COMPRA_GADO"
                             " WHERE ID_ORDEM_COMPRA_GADO = :ID"),
              b, &rs);
    if (rs.rows.empty())
        throw db::RaiseApplicationError(
            20102, QStringLiteral("Ordem de compra %1 não encontrada.").arg(qlonglong(id.toDouble())));
    return {rs.rows.front()[0].toString().trimmed(), rs.rows.front()[1].toDouble()};
}

// Always throws, so callers need no return after it. Cancelling order 57 in state RE gives "Não é
// possível cancelar a ordem de compra 57: ela está recebida."
[[noreturn]] void recusaSituacao(const QVariant& id, const QString& situacao, const QString& acao) {
    throw db::RaiseApplicationError(20103,
                                    QStringLiteral("Não é possível %1 a ordem de compra %2: ela está %3.")
                                        .arg(acao)
                                        .arg(qlonglong(id.toDouble()))
                                        .arg(descricaoSituacaoOrdemCompra(situacao).toLower()));
}

// Moves the order from one of `de` to `para`; `extra` are further "COLUMN = expression" of the update.
// The update itself checks the state: a second workstation that read the same state before the first
// committed waits on the row, then finds it moved on and changes nothing.
void muda(Session& s, const QVariant& id, const QStringList& de, const QString& para, const QString& acao,
          const QString& extra = {}) {
    // Reading first gives a missing order its own error and refuses a wrong state before anything
    // is written.
    const OrdemEstado o = leOrdem(s, id);
    if (!de.contains(o.situacao)) recusaSituacao(id, o.situacao, acao);
    db::Binds b;
    b.set(QStringLiteral("ID"), qlonglong(id.toDouble()));
    b.set(QStringLiteral("PARA"), para);
    // Each allowed state gets its own bind: the three states of CANCELAR become IN (:DE0, :DE1,
    // :DE2). An empty list cannot reach this point, because the check above has already refused
    // it.
    QStringList esperadas;
    for (int i = 0; i < de.size(); ++i) {
        esperadas << QStringLiteral(":DE%1").arg(i);
        b.set(QStringLiteral("DE%1").arg(i), de[i]);
    }
    // `extra` goes into the statement as SQL text, so it must be a literal from this code and
    // never a value from a caller. The comma is added only when there is something to append. The
    // state and the extra columns change in one update, so neither is stored without the other.
    const int mudou =
        s.execute(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = :PARA%1"
                                 " WHERE ID_ORDEM_COMPRA_GADO = :ID AND NVL(TRIM(SITUACAO), 'PE') IN (%2)")
                      .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra,
                           esperadas.join(QStringLiteral(", "))),
                  b);
    // No row changed means that the state moved after the first read. It is read again so that the
    // message names the state the order has now; if the order was deleted meanwhile, leOrdem
    // throws 20102 instead.
    if (mudou == 0) recusaSituacao(id, leOrdem(s, id).situacao, acao);
}

// Only the users allowed for the order's own company approve it or undo an approval.
void exigePermissaoAprovacao(Session& s, const QVariant& id) {
    // The company is taken from the order's row, not from an argument, so a caller cannot name
    // another one.
    const OrdemEstado o = leOrdem(s, id);
    db::Binds b;
    b.set(QStringLiteral("EMPRESA"), qlonglong(o.empresa));
    // Both sides are put in upper case and the stored name is trimmed, so "user01 " in the table
    // matches a session opened as "User01".
    b.set(QStringLiteral("USUARIO"), s.user().toUpper());
    db::ResultSet rs;
    s.execute(QStringLiteral("SELECT 1 FROM TORQA_PEC.PERMISSAO_APROVACAO WHERE CODIGO_EMPRESA = :EMPRESA"
                             " AND UPPER(TRIM(USUARIO)) = :USUARIO"),
              b, &rs);
    if (rs.rows.empty())
        throw db::RaiseApplicationError(
            20104, QStringLiteral("Usuário %1 sem permissão de aprovação de ordens de compra da empresa %2.")
                       .arg(s.user())
                       .arg(qlonglong(o.empresa)));
}

} // namespace

// Each procedure is one step between states, carried out by muda. The main path here is PE to FE
// to AP; calculation moves between RE and AC. RE is entered here only by undoing a calculation.
void registerOrdemCompraEstados() {
    auto& r = db::StoredPackages::instance();
    const QString pkg = QStringLiteral("TORQA_PEC.PKG_ORDEM_COMPRA_GADO.");
    // The references are used only while registering. The routines themselves capture nothing, so
    // they can outlive this function.
    auto proc = [&](const char* nome, int n, db::StoredRoutine f) {
        r.registerProcedure(pkg + QString::fromLatin1(nome), n, std::move(f));
    };
    proc("FECHAR", 1, [](Session& s, const StoredArgs& a) {
        // The closing date and user are the screen's to write.
        muda(s, a[0], {QStringLiteral("PE")}, QStringLiteral("FE"), QStringLiteral("fechar"));
        return QVariant();
    });
    proc("DESFAZER_FECHAR", 1, [](Session& s, const StoredArgs& a) {
        // The closing date and user are cleared together with the state, so a reopened order does
        // not keep them.
        muda(s, a[0], {QStringLiteral("FE")}, QStringLiteral("PE"),
             QStringLiteral("desfazer o fechamento de"),
             QStringLiteral("DATA_FECHAMENTO = NULL, USUARIO_FECHAMENTO = NULL"));
        return QVariant();
    });
    proc("CANCELAR", 1, [](Session& s, const StoredArgs& a) {
        // Orders in RE or AC are refused: once received, an order cannot be cancelled here.
        muda(s, a[0], {QStringLiteral("PE"), QStringLiteral("FE"), QStringLiteral("AP")},
             QStringLiteral("CA"), QStringLiteral("cancelar"));
        return QVariant();
    });
    proc("DESFAZER_CANCELAR", 1, [](Session& s, const StoredArgs& a) {
        // The state before the cancellation is not recorded, so the order returns to PE even if it
        // had been approved. Its approval data is cleared because it must be closed and approved
        // again.
        muda(s, a[0], {QStringLiteral("CA")}, QStringLiteral("PE"),
             QStringLiteral("desfazer o cancelamento de"),
             QStringLiteral("DATA_APROVACAO = NULL, USUARIO_APROVACAO = NULL"));
        return QVariant();
    });
    proc("CALCULAR", 2, [](Session& s, const StoredArgs& a) {
        // Only the state changes; no amount is computed here.
        muda(s, a[0], {QStringLiteral("RE")}, QStringLiteral("AC"), QStringLiteral("calcular"));
        return QVariant();
    });
    proc("DESFAZER_CALCULAR", 1, [](Session& s, const StoredArgs& a) {
        muda(s, a[0], {QStringLiteral("AC")}, QStringLiteral("RE"), QStringLiteral("desfazer o cálculo de"));
        return QVariant();
    });
    proc("APROVAR", 1, [](Session& s, const StoredArgs& a) {
        // The permission is checked before the state, so a user without it gets 20104 even for an
        // order that could not be approved anyway, and nothing is written.
        exigePermissaoAprovacao(s, a[0]);
        // SYSDATE and USER are evaluated by the database, so the approval carries the server's
        // clock and the database user.
        muda(s, a[0], {QStringLiteral("FE")}, QStringLiteral("AP"), QStringLiteral("aprovar"),
             QStringLiteral("DATA_APROVACAO = SYSDATE, USUARIO_APROVACAO = USER"));
        return QVariant();
    });
    proc("DESFAZER_APROVAR", 1, [](Session& s, const StoredArgs& a) {
        exigePermissaoAprovacao(s, a[0]);
        // The order goes back to FE, not PE, so its closing data stays valid and is left alone.
        muda(s, a[0], {QStringLiteral("AP")}, QStringLiteral("FE"), QStringLiteral("desfazer a aprovação de"),
             QStringLiteral("DATA_APROVACAO = NULL, USUARIO_APROVACAO = NULL"));
        return QVariant();
    });
}

} // namespace erp::erpdb
