/*
 * Runs short statements on "Data_Base" for the title's screens. prepara builds and binds the
 * query, abreConsulta opens it, and primeiroValor and executaSql are built on those two.
 * emTransacao wraps several such calls in one transaction, and recusa ends an operation by
 * throwing.
 */
#include "payables/detail/ConsultasTitulo.h"

#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace erp::payables {

namespace {
std::unique_ptr<db::Query> prepara(const QString& sql, ParametrosSql parametros) {
    auto q = std::make_unique<db::Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(sql);
    // A statement takes the parameters it names; the others are left out.
    for (const auto& [nome, valor] : parametros)
        if (db::Param* p = q->GetParams().FindParam(QString::fromLatin1(nome))) p->SetValue(valor);
    return q;
}
} // namespace

std::unique_ptr<db::Query> abreConsulta(const QString& sql, ParametrosSql parametros) {
    auto q = prepara(sql, parametros);
    q->Open();
    return q;
}

QVariant primeiroValor(const QString& sql, ParametrosSql parametros) {
    auto q = abreConsulta(sql, parametros);
    // Returned by value because the query and its rows are destroyed when this call ends.
    return q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
}

void executaSql(const QString& sql, ParametrosSql parametros) {
    prepara(sql, parametros)->ExecSQL();
}

void emTransacao(const std::function<void()>& passos) {
    // This query is never opened; it only resolves the database name to the connection object the
    // guard needs.
    db::Query q;
    q.DatabaseName = QStringLiteral("Data_Base");
    db::Database* banco = q.database();
    if (!banco) throw db::EDatabaseError(QStringLiteral("Unknown database: Data_Base"));
    db::TransactionGuard transacao(*banco, db::TransactionMode::JoinOwnerCommits);
    passos();
    // Reached only when passos returns normally; an exception from it leaves the scope with the
    // guard uncommitted.
    transacao.commit();
}

void recusa(const QString& mensagem, int tipo) {
    // A kind other than Erro or Aviso is shown as information.
    const ui::MsgDlgType t = tipo == Erro    ? ui::MsgDlgType::Error
                             : tipo == Aviso ? ui::MsgDlgType::Warning
                                             : ui::MsgDlgType::Information;
    ui::dialogs().MessageDlg(mensagem, t, ui::MsgDlgButtons::Ok);
    // Thrown after the message is closed, so the caller's remaining steps do not run.
    throw core::EAbort();
}

} // namespace erp::payables
