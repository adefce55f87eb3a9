/*
 * Checks a supplier update before touching the database, then writes either the PIX key or the
 * bank account, never both, to the supplier's record. One list of column and new value pairs
 * drives the whole run: it is filled by the validation, bound by position into the update, and
 * compared by column name with the old values for the log. Validation failures return before any
 * statement runs, and database failures leave before the commit. Every refusal goes through the
 * same lambda, so the caller gets the failure box and `recusada` together.
 */
#include "payment_modalities/favoured_account/AtualizaFornecedor.h"

#include <QRegularExpression>
#include <vector>

#include "frame/U_Funcoes.h"
#include "payment_modalities/pix/ChavePix.h"
#include "platform/db/Database.h"

namespace erp::payment_modalities {

namespace {

// One read serves both paths, so it brings account and key columns alike. FOR UPDATE holds the
// supplier's row until the transaction ends, so the old values logged are the ones the update
// really replaces.
const char* const kSqlAtualValores =
    "SELECT /*PRG #6018 */ codigo_banco, codigo_agencia, digito_agencia, conta_corrente_fornecedor,"
    "       digito_conta_corrente, tipo_chave, chave_pix"
    "  FROM torqa_mat.fornecedor WHERE codigo_fornecedor = :fornecedor FOR UPDATE";
const char* const kSqlAtualizaConta = "UPDATE /*PRG #6018 */ torqa_mat.fornecedor "
                                      "   SET codigo_banco = :banco, "
                                      "       codigo_agencia = :agencia, "
                                      "       digito_agencia = :digito_agencia, "
                                      "       conta_corrente_fornecedor = :conta, "
                                      "       digito_conta_corrente = :digito_conta "
                                      " WHERE codigo_fornecedor = :fornecedor ";
const char* const kSqlAtualizaPix = "UPDATE /*PRG #6018 */ torqa_mat.fornecedor "
                                    "   SET tipo_chave = :tipo_chave, "
                                    "       chave_pix  = :chave_pix "
                                    " WHERE codigo_fornecedor = :fornecedor ";
// The id, the database user and the time come from the server; only the station name is supplied
// by the program.
const char* const kSqlLog =
    "INSERT /*PRG #6018 */ INTO TORQA_MAT.FORNECEDOR_CONTA_LOG (ID_FORNECEDOR_CONTA_LOG, CODIGO_FORNECEDOR,"
    " COLUNA, VALOR_ANTERIOR, VALOR_NOVO, ID_TITULO_PAGAR_MODALIDADE, USUARIO, ESTACAO, DATA_ALTERACAO)"
    " VALUES (TORQA_MAT.SQ_FORNECEDOR_CONTA_LOG.NEXTVAL, :fornecedor, :coluna, :anterior, :novo,"
    " :modalidade, USER, :estacao, SYSDATE)";

QString falha() {
    return QStringLiteral("Não foi possível atualizar os dados no cad. do forncedor!");
}

// A stored value as the log writes it: whole numbers without decimals, Null as empty.
QString textoLog(const QVariant& v) {
    // Old and new values are compared through this text. A bank read as 341.0 and a new 341 both
    // give "341" and count as unchanged, while an account held as the text "00123" stays as it is,
    // so a change in leading zeros is logged.
    if (v.isNull()) return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok && v.typeId() != QMetaType::QString && d == double(qint64(d))) return QString::number(qint64(d));
    return v.toString();
}

QVariant textoOuNulo(const QString& t) {
    return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed());
}

// Decides which columns are written. Bank 237 with code "45" updates the key; bank 1 with the same
// code, or 237 with any code but 45 and 47, updates the account.
bool pixDoBanco(const DadosAtualizacao& d) {
    const bool banco =
        d.bancoPagador == 341 || d.bancoPagador == 237 || d.bancoPagador == 41 || d.bancoPagador == 637;
    return banco && (d.modalidade == QLatin1String("45") || d.modalidade == QLatin1String("47"));
}

} // namespace

QString perguntaAtualizaFornecedor() {
    return QStringLiteral(
        "Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no "
        "cadastro do fornecedor?");
}

bool atualizaFornecedorPermitido(const DadosAtualizacao& d) {
    return !d.somenteLeitura && !d.travado && (d.favorecido.isNull() || d.favorecido.toDouble() == 0);
}

Resposta atualizaFornecedor(db::Database& db, const DadosAtualizacao& d) {
    Resposta r;
    auto recusa = [&] {
        r.mostra(Mensagem::Tipo::Aviso, falha());
        r.recusada = true;
        return r;
    };
    bool ok = false;
    const double fornecedor = d.fornecedor.toDouble(&ok);
    // The button's condition is tested again here, so a caller that skipped it is still refused
    // before the database is used.
    if (!atualizaFornecedorPermitido(d) || d.fornecedor.isNull() || !ok) return recusa();

    // Column, new value.
    std::vector<std::pair<QString, QVariant>> novos;
    const bool pix = pixDoBanco(d);
    if (pix) {
        // The check works on a local copy, and what it leaves in `chave` is what gets stored, not
        // `d.chavePix`.
        QString chave = d.chavePix;
        Resposta checa = saiChavePix(d.itemTipoChave, chave);
        if (checa.recusada) {
            // The check's messages must be taken over before recusa() runs, because recusa()
            // appends the general failure box to them.
            r.mensagens = checa.mensagens;
            return recusa();
        }
        // The order of the pairs matters: the binds below pick them by index. The names must match
        // the columns of kSqlAtualValores, or the old value would read as Null in the log.
        novos = {{QStringLiteral("TIPO_CHAVE"), textoOuNulo(d.tipoChave)},
                 {QStringLiteral("CHAVE_PIX"), textoOuNulo(chave)}};
    } else {
        // Agency and account are texts of digits: leading zeros are kept, anything else is refused.
        static const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
        // An empty text passes and is stored as Null. "0012" passes, "12-3" is refused. The check
        // digits are not tested here, so a letter such as X is accepted in them.
        if (!digitos.match(d.agencia.trimmed()).hasMatch() || !digitos.match(d.conta.trimmed()).hasMatch())
            return recusa();
        QVariant banco;
        if (!d.banco.isNull() && !d.banco.toString().trimmed().isEmpty()) {
            // "237" becomes the number 237; "237.5" or a word is refused. A blank bank never gets
            // here and stays Null, which clears the supplier's bank.
            const double b = d.banco.toDouble(&ok);
            if (!ok || b != double(qint64(b))) return recusa();
            banco = qint64(b);
        }
        novos = {{QStringLiteral("CODIGO_BANCO"), banco},
                 {QStringLiteral("CODIGO_AGENCIA"), textoOuNulo(d.agencia)},
                 {QStringLiteral("DIGITO_AGENCIA"), textoOuNulo(d.digitoAgencia)},
                 {QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), textoOuNulo(d.conta)},
                 {QStringLiteral("DIGITO_CONTA_CORRENTE"), textoOuNulo(d.digitoConta)}};
    }

    try {
        // The guard must exist before the locking read, so that the read, the update and the log
        // inserts belong to one transaction. Every return between here and commit() leaves without
        // committing.
        db::TransactionGuard transacao(db, db::TransactionMode::JoinOwnerCommits);
        db::Binds chave;
        chave.set(QStringLiteral("FORNECEDOR"), qint64(fornecedor));
        db::ResultSet atual;
        db.Execute(QString::fromUtf8(kSqlAtualValores), chave, &atual);
        if (atual.rows.empty()) return recusa();
        // Finds the old value by column name without regard to case, so it depends neither on the
        // order of the SELECT nor on how the driver spells the names.
        auto anterior = [&](const QString& coluna) {
            for (size_t i = 0; i < atual.columns.size(); ++i)
                if (atual.columns[i].name.compare(coluna, Qt::CaseInsensitive) == 0)
                    return atual.rows.front()[i];
            return QVariant();
        };

        // Starts from the supplier key already bound, then adds just the placeholders of the
        // chosen statement.
        db::Binds b = chave;
        if (pix) {
            b.set(QStringLiteral("TIPO_CHAVE"), novos[0].second);
            b.set(QStringLiteral("CHAVE_PIX"), novos[1].second);
        } else {
            b.set(QStringLiteral("BANCO"), novos[0].second);
            b.set(QStringLiteral("AGENCIA"), novos[1].second);
            b.set(QStringLiteral("DIGITO_AGENCIA"), novos[2].second);
            b.set(QStringLiteral("CONTA"), novos[3].second);
            b.set(QStringLiteral("DIGITO_CONTA"), novos[4].second);
        }
        // Exactly one supplier must be hit; any other count leaves before the commit, with no log
        // row written.
        if (db.Execute(QString::fromUtf8(pix ? kSqlAtualizaPix : kSqlAtualizaConta), b) != 1) return recusa();

        const QString estacao = RetornaNomeEstacao();
        // The update sets all columns of its path, but only real changes are logged. Going from
        // bank 237 to 341 with the same agency, account and digits gives one row, for
        // CODIGO_BANCO. Null and empty text compare as equal, so they give none.
        for (const auto& [coluna, novo] : novos) {
            const QString antes = textoLog(anterior(coluna));
            const QString depois = textoLog(novo);
            if (antes == depois) continue;
            db::Binds log = chave;
            log.set(QStringLiteral("COLUNA"), coluna);
            log.set(QStringLiteral("ANTERIOR"), antes.isEmpty() ? QVariant() : QVariant(antes));
            log.set(QStringLiteral("NOVO"), depois.isEmpty() ? QVariant() : QVariant(depois));
            log.set(QStringLiteral("MODALIDADE"), d.idModalidade);
            log.set(QStringLiteral("ESTACAO"), estacao);
            db.Execute(QString::fromUtf8(kSqlLog), log);
        }
        transacao.commit();
    } catch (const std::exception&) {
        // An exception from any statement, or from the commit itself, ends in the same refusal as
        // a failed check, with the failure box alone.
        r.mensagens.clear();
        return recusa();
    }
    if (!pix) r.mostra(Mensagem::Tipo::Aviso, QStringLiteral("Dados atualizados!"));
    return r;
}

} // namespace erp::payment_modalities
