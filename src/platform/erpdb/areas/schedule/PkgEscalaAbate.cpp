// The slaughter schedule's stored routines: the forecast of a line and day, the order of the day's lots,
// the pens and species a lot shows, and the order procedures that move an order to another day, tie it to
// a receiving order and record its modification. Each refuses with an ORA-20xxx error before it writes.
#include <QDate>

#include "platform/core/Format.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"
#include "platform/erpdb/areas/DemoRows.h"

namespace erp::erpdb {

using demo::binds;

using db::Session;
using db::StoredArgs;

namespace {

// Implements the schedule's stored routines in C++ and registers them under their package names. A
// handler gets the caller's session and its arguments by position, looks up what it needs, throws
// an application error to refuse, and otherwise writes through that same session. No state is kept
// between calls: everything lives in the tables, and the handlers share only the query helpers and
// the statement listing a day's lots. Closing and reopening a forecast go through marcaPrevisao,
// and both lot moves go through moveLote.
db::ResultSet consulta(Session& s, const QString& sql, const db::Binds& b) {
    db::ResultSet rs;
    s.execute(sql, b, &rs);
    return rs;
}

// Gives the first column of the first row. No row and a NULL in that column both come back as a
// null QVariant, so a caller cannot tell them apart; the existence checks therefore ask for
// COUNT(*), which returns a row even when nothing matches.
QVariant primeiro(Session& s, const QString& sql, const db::Binds& b) {
    const db::ResultSet rs = consulta(s, sql, b);
    return rs.rows.empty() ? QVariant() : rs.rows.front().front();
}

// Nothing is handed back, so an UPDATE that matches no row looks the same as one that changed
// something. A routine that has to refuse an unknown key must query for it first.
void executa(Session& s, const QString& sql, const db::Binds& b) {
    s.execute(sql, b, nullptr);
}

// Goes through double because numbers may arrive in that form; whole numbers are exact up to 2^53,
// far above a NUMBER(10) key. A null or non-numeric value becomes 0 and a fraction is cut off, so
// callers test isNull() where a missing argument needs its own answer.
qlonglong id(const QVariant& v) {
    return qlonglong(v.toDouble());
}

// Formats a date argument for the error messages. A number is taken as a day count and converted,
// while QDate and QDateTime are kept out of that branch and read directly. The statements bind the
// original argument, not this text.
QString data(const QVariant& v) {
    if (v.canConvert<double>() && v.typeId() != QMetaType::QDateTime && v.typeId() != QMetaType::QDate)
        return core::DaysToDateTime(v.toDouble()).date().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// (line, date) → the company of the line; refuses an unknown line or an empty date.
QVariant empresaDaLinha(Session& s, const StoredArgs& a) {
    // Tested before the lookup because id() turns a null line into 0, which would then be reported
    // as a line not found instead of a missing argument.
    if (a[0].isNull() || a[1].isNull())
        throw db::RaiseApplicationError(
            20101, QStringLiteral("Linha de produção e data de abate são obrigatórias."));
    const QVariant empresa =
        primeiro(s,
                 QStringLiteral(
                     "SELECT CODIGO_EMPRESA FROM TORQA_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = :LINHA"),
                 binds({{"LINHA", id(a[0])}}));
    // A line that exists but has no company ends here too, since primeiro returns null for both.
    if (empresa.isNull())
        throw db::RaiseApplicationError(20102, QStringLiteral("Linha de produção não encontrada."));
    return empresa;
}

// Moves the forecast of a company, line and day to situacao, 'F' or 'P', after checking that the
// step is allowed: closing needs a forecast that is not closed, reopening one that is. A day
// without a row counts as open. TRUNC drops the time of day, so a date with 10:30 finds the same
// row as midnight.
void marcaPrevisao(Session& s, const StoredArgs& a, const char* situacao) {
    const QVariant empresa = empresaDaLinha(s, a);
    const db::Binds b = binds({{"EMPRESA", empresa}, {"LINHA", id(a[0])}, {"DATA", a[1]}});
    const QString atual =
        primeiro(s,
                 QStringLiteral("SELECT SITUACAO FROM TORQA_PEC.ESCALA_PREVISAO_ABATE"
                                " WHERE CODIGO_EMPRESA = :EMPRESA AND ID_LINHA_PRODUCAO = :LINHA"
                                " AND DATA_ABATE = TRUNC(:DATA)"),
                 b)
            .toString();
    const bool fechar = QLatin1String(situacao) == QLatin1String("F");
    if (fechar && atual == QLatin1String("F"))
        throw db::RaiseApplicationError(
            20103, QStringLiteral("A previsão de abate de %1 já está fechada.").arg(data(a[1])));
    if (!fechar && atual != QLatin1String("F"))
        throw db::RaiseApplicationError(
            20104, QStringLiteral("A previsão de abate de %1 não está fechada.").arg(data(a[1])));
    db::Binds e = b;
    e.set(QStringLiteral("SITUACAO"), QString::fromLatin1(situacao));
    // Only a first closing gets here, because reopening a day without a row was refused above. So
    // the first closing inserts 'F', a reopening updates that row to 'P', and the next closing
    // updates it back to 'F'.
    if (atual.isEmpty())
        executa(
            s,
            QStringLiteral("INSERT INTO TORQA_PEC.ESCALA_PREVISAO_ABATE (CODIGO_EMPRESA, ID_LINHA_PRODUCAO,"
                           " DATA_ABATE, SITUACAO) VALUES (:EMPRESA, :LINHA, TRUNC(:DATA), :SITUACAO)"),
            e);
    else
        executa(s,
                QStringLiteral("UPDATE TORQA_PEC.ESCALA_PREVISAO_ABATE SET SITUACAO = :SITUACAO"
                               " WHERE CODIGO_EMPRESA = :EMPRESA AND ID_LINHA_PRODUCAO = :LINHA"
                               " AND DATA_ABATE = TRUNC(:DATA)"),
                e);
}

// The lots of a day for a company and line (0: every line) in their sequence.
const QString kLotesDoDia =
    QStringLiteral("SELECT L.ID_LOTE_ABATE, L.SEQUENCIA FROM TORQA_PEC.LOTE_ABATE L"
                   "  JOIN TORQA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
                   " WHERE L.DATA = TRUNC(:DATA) AND O.CODIGO_EMPRESA = :EMPRESA"
                   "   AND (:LINHA = 0 OR O.ID_LINHA_PRODUCAO = :LINHA)"
                   " ORDER BY L.SEQUENCIA, L.NUMERO_LOTE, L.ID_LOTE_ABATE");

// Swaps the lot's place with its neighbour (-1 earlier, +1 later); the day is renumbered 1..n.
void moveLote(Session& s, const StoredArgs& a, int passo) {
    // A null line is read as 0, which selects the lots of all the company's lines. The renumbering
    // below then gives them one common sequence, whereas with a line given only that line's lots
    // are numbered.
    const db::ResultSet rs =
        consulta(s, kLotesDoDia,
                 binds({{"DATA", a[1]}, {"EMPRESA", id(a[2])}, {"LINHA", a[3].isNull() ? 0 : id(a[3])}}));
    std::vector<qlonglong> lotes;
    for (const auto& linha : rs.rows)
        lotes.push_back(id(linha.front()));
    const auto it = std::find(lotes.begin(), lotes.end(), id(a[0]));
    // A null lot became 0 in id() and is refused here as well, unless a lot has that key. So is a
    // lot that belongs to another day, company or line.
    if (it == lotes.end())
        throw db::RaiseApplicationError(20111,
                                        QStringLiteral("Lote de abate não encontrado na escala do dia."));
    const auto pos = std::distance(lotes.begin(), it);
    // The position stays signed, so stepping back from the first lot gives -1 and is caught by the
    // test below before the casts to size_t.
    const auto outro = pos + passo;
    if (outro < 0 || outro >= qsizetype(lotes.size())) return; // already first or last
    std::swap(lotes[size_t(pos)], lotes[size_t(outro)]);
    // Writes every lot, not just the two swapped, because stored places may repeat or leave gaps.
    // With lots A, B and C at 1, 1 and 4, delaying A gives B 1, A 2 and C 3; exchanging the two
    // equal numbers would have changed nothing.
    for (size_t i = 0; i < lotes.size(); ++i)
        executa(s,
                QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET SEQUENCIA = :SEQ WHERE ID_LOTE_ABATE = :ID"),
                binds({{"SEQ", qlonglong(i + 1)}, {"ID", lotes[i]}}));
}

// An empty list becomes a null QVariant, so the SQL caller sees NULL rather than an empty text.
QVariant texto(const QStringList& partes, const QString& separador) {
    return partes.isEmpty() ? QVariant() : QVariant(partes.join(separador));
}

} // namespace

// Binds the routines to their names. The number after a name is its argument count and has to
// cover the positions the handler reads, as with 4 for one that reads up to a[3]. Procedures
// return a null QVariant because they have no result.
void registerEscalaAbatePackages() {
    auto& r = db::StoredPackages::instance();

    // (line, date): the day's forecast closed ('F') or open again ('P').
    r.registerProcedure("TORQA_PEC.PKG_ESCALA_ORDEM_COMPRA.FECHAR_PREVISAO_ESCALA", 2,
                        [](Session& s, const StoredArgs& a) {
                            marcaPrevisao(s, a, "F");
                            return QVariant();
                        });
    r.registerProcedure("TORQA_PEC.PKG_ESCALA_ORDEM_COMPRA.REABRIR_PREVISAO_ESCALA", 2,
                        [](Session& s, const StoredArgs& a) {
                            marcaPrevisao(s, a, "P");
                            return QVariant();
                        });

    // (lot, date, company, line): one place earlier or later in the day's sequence.
    r.registerProcedure("TORQA_PEC.PKG_LOTE_ABATE.ADIANTA_ABATE", 4, [](Session& s, const StoredArgs& a) {
        moveLote(s, a, -1);
        return QVariant();
    });
    r.registerProcedure("TORQA_PEC.PKG_LOTE_ABATE.RETARDA_ABATE", 4, [](Session& s, const StoredArgs& a) {
        moveLote(s, a, +1);
        return QVariant();
    });
    // (lot) → its pens, "C01, C02"; NULL without any.
    r.registerFunction("TORQA_PEC.PKG_LOTE_ABATE.CURRAIS", 1, [](Session& s, const StoredArgs& a) {
        if (a[0].isNull()) return QVariant();
        QStringList currais;
        // The ResultSet is a temporary, but the loop binds directly to its rows member, which
        // keeps it alive until the loop ends. DISTINCT shows a pen once even if it holds several
        // species.
        for (const auto& linha :
             consulta(s,
                      QStringLiteral("SELECT DISTINCT CURRAL FROM TORQA_PEC.LOTE_ABATE_CURRAL"
                                     " WHERE ID_LOTE_ABATE = :ID AND CURRAL IS NOT NULL ORDER BY CURRAL"),
                      binds({{"ID", id(a[0])}}))
                 .rows)
            currais << linha.front().toString();
        return texto(currais, QStringLiteral(", "));
    });
    // (order, lot) → the species in the lot's pens, else those of the order's items, "Boi/Vaca".
    r.registerFunction("TORQA_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO", 2, [](Session& s, const StoredArgs& a) {
        QStringList especies;
        // Appends the names found for one key to especies. A null key adds nothing, so a call
        // without a lot moves on to the order's items, and one without either key returns NULL.
        auto junta = [&](const QString& sql, const QVariant& chave) {
            if (chave.isNull()) return;
            for (const auto& linha : consulta(s, sql, binds({{"ID", id(chave)}})).rows)
                especies << linha.front().toString();
        };
        junta(QStringLiteral("SELECT DISTINCT E.DESCRICAO FROM TORQA_PEC.LOTE_ABATE_CURRAL C"
                             "  JOIN TORQA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO"
                             " WHERE C.ID_LOTE_ABATE = :ID ORDER BY E.DESCRICAO"),
              a[1]);
        // The items are a fallback and are not merged in. A lot whose pens hold only Vaca shows
        // "Vaca" even if the order also lists Boi. Pens without a matching species drop out of the
        // join, so a lot with only such pens falls back as well.
        if (especies.isEmpty())
            junta(QStringLiteral("SELECT DISTINCT E.DESCRICAO FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO I"
                                 "  JOIN TORQA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO"
                                 " WHERE I.ID_ORDEM_COMPRA_GADO = :ID ORDER BY E.DESCRICAO"),
                  a[0]);
        return texto(especies, QStringLiteral("/"));
    });

    // (order, slaughter date, loading date, allowance in use): the order, its lots not yet slaughtered (at
    // the end of the new day's sequence) and, with the daily purchase allowance, the day it is charged to.
    // The allowance's day must exist; that check comes last, as the server's reprocessing does, and its
    // refusal takes back what the call already moved (the block's statement-level rollback).
    r.registerProcedure(
        "TORQA_PEC.PKG_ORDEM_COMPRA_GADO.ATUALIZA_ORDEM_COMPRA_REPROC", 4,
        [](Session& s, const StoredArgs& a) {
            if (a[1].isNull() || a[2].isNull())
                throw db::RaiseApplicationError(
                    20121, QStringLiteral("Datas de abate e embarque são obrigatórias."));
            const db::ResultSet ordem =
                consulta(s,
                         QStringLiteral("SELECT CODIGO_EMPRESA, NVL(ID_LINHA_PRODUCAO, 0) FROM"
                                        " TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID"),
                         binds({{"ID", id(a[0])}}));
            if (ordem.rows.empty())
                throw db::RaiseApplicationError(20122, QStringLiteral("Ordem de compra não encontrada."));
            const QVariant empresa = ordem.rows.front().at(0);
            // An order without a line gets 0 here, and its lots are then placed after those of all
            // the company's lines on the new day.
            const QVariant linha = ordem.rows.front().at(1);
            executa(s,
                    QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET DATA_ABATE = TRUNC(:ABATE),"
                                   " DATA_EMBARQUE = TRUNC(:EMBARQUE) WHERE ID_ORDEM_COMPRA_GADO = :ID"),
                    binds({{"ABATE", a[1]}, {"EMBARQUE", a[2]}, {"ID", id(a[0])}}));
            // Lots with a DATA_INICIO keep their day and place. The others are taken in their
            // present sequence, so they keep their order among themselves after the move.
            const db::ResultSet lotes =
                consulta(s,
                         QStringLiteral(
                             "SELECT ID_LOTE_ABATE FROM TORQA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :ID"
                             " AND DATA_INICIO IS NULL ORDER BY SEQUENCIA, ID_LOTE_ABATE"),
                         binds({{"ID", id(a[0])}}));
            for (const auto& lote : lotes.rows) {
                // Read again for each lot, because the previous round has just added one to the
                // day: if the day ends at 4, two lots get 5 and 6. A lot already on that day
                // counts in the maximum too, so calling this with an unchanged date still sends it
                // to the end.
                const QVariant ultima =
                    primeiro(s,
                             QStringLiteral(
                                 "SELECT NVL(MAX(L.SEQUENCIA), 0) FROM TORQA_PEC.LOTE_ABATE L"
                                 "  JOIN TORQA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO ="
                                 " L.ID_ORDEM_COMPRA_GADO WHERE L.DATA = TRUNC(:ABATE) AND O.CODIGO_EMPRESA ="
                                 " :EMPRESA AND (:LINHA = 0 OR O.ID_LINHA_PRODUCAO = :LINHA)"),
                             binds({{"ABATE", a[1]}, {"EMPRESA", empresa}, {"LINHA", linha}}));
                executa(
                    s,
                    QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET DATA = TRUNC(:ABATE), SEQUENCIA = :SEQ"
                                   " WHERE ID_LOTE_ABATE = :LOTE"),
                    binds({{"ABATE", a[1]},
                           {"SEQ", qlonglong(ultima.toDouble()) + 1},
                           {"LOTE", lote.front()}}));
            }
            // Only a value of 1 asks for the allowance; null or another number skips the check. It
            // looks for a row of the order's company on the new day and writes nothing to the
            // allowance itself.
            if (!a[3].isNull() && a[3].toDouble() == 1 &&
                primeiro(s,
                         QStringLiteral(
                             "SELECT COUNT(*) FROM TORQA_PEC.ALCADA_COMPRA_DIARIA WHERE CODIGO_EMPRESA ="
                             " :EMPRESA AND DATA = TRUNC(:ABATE)"),
                         binds({{"EMPRESA", empresa}, {"ABATE", a[1]}}))
                        .toDouble() == 0)
                throw db::RaiseApplicationError(
                    20123, QStringLiteral("Não existe alçada de compra diária para %1.").arg(data(a[1])));
            return QVariant();
        });

    // (order, receiving order): a receiving order ('R') is tied to one purchase order at most.
    r.registerProcedure(
        "TORQA_PEC.PKG_ORDEM_COMPRA_GADO.VINCULAR_ORDEM_RECEBIMENTO", 2, [](Session& s, const StoredArgs& a) {
            const db::Binds b = binds({{"OC", id(a[0])}, {"RECEB", id(a[1])}});
            // The type is part of the test, so the key of an order that exists but is not of type
            // 'R' is refused as not found.
            if (primeiro(s,
                         QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE"
                                        " ID_ORDEM_COMPRA_GADO = :RECEB AND TIPO_REGISTRO = 'R'"),
                         b)
                    .toDouble() == 0)
                throw db::RaiseApplicationError(
                    20131, QStringLiteral("Ordem de recebimento %1 não encontrada.").arg(id(a[1])));
            // The order itself is left out of the count, so linking the same pair again is
            // accepted and changes nothing.
            if (primeiro(s,
                         QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE"
                                        " ID_ORDEM_RECEBIMENTO = :RECEB AND ID_ORDEM_COMPRA_GADO <> :OC"),
                         b)
                    .toDouble() > 0)
                throw db::RaiseApplicationError(
                    20132, QStringLiteral("Ordem de recebimento %1 já vinculada a outra ordem de compra.")
                               .arg(id(a[1])));
            // The link is held on the purchase order alone. If it named another receiving order
            // before, that value is overwritten, and the earlier receiving order can then be
            // linked elsewhere.
            executa(s,
                    QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET ID_ORDEM_RECEBIMENTO = :RECEB"
                                   " WHERE ID_ORDEM_COMPRA_GADO = :OC"),
                    b);
            return QVariant();
        });
    r.registerProcedure("TORQA_PEC.PKG_ORDEM_COMPRA_GADO.DESVINCULAR_ORDEM_RECEBIMENTO", 1,
                        [](Session& s, const StoredArgs& a) {
                            // Clearing this column is enough to free the receiving order, because
                            // the check for an existing link looks only here. An order without a
                            // link just gets NULL again.
                            executa(
                                s,
                                QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET ID_ORDEM_RECEBIMENTO ="
                                               " NULL WHERE ID_ORDEM_COMPRA_GADO = :OC"),
                                binds({{"OC", id(a[0])}}));
                            return QVariant();
                        });
    // (order): a new modification record; the order carries its key.
    r.registerProcedure(
        "TORQA_PEC.PKG_ORDEM_COMPRA_GADO.GERA_LOG_MODIFICAO_OC", 1, [](Session& s, const StoredArgs& a) {
            const db::Binds b = binds({{"OC", id(a[0])}});
            if (primeiro(s,
                         QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE"
                                        " ID_ORDEM_COMPRA_GADO = :OC"),
                         b)
                    .toDouble() == 0)
                throw db::RaiseApplicationError(20141, QStringLiteral("Ordem de compra não encontrada."));
            // The key is drawn only after the order is known to exist, so a refused call does not
            // use up a sequence number.
            const QVariant chave =
                primeiro(s, QStringLiteral("SELECT TORQA_PEC.SQ_MODIFICA_OC.NEXTVAL FROM DUAL"), {});
            db::Binds m = b;
            m.set(QStringLiteral("MODIFICA"), id(chave));
            // The record is written before the order points to it. Each call adds a new one: the
            // order then carries only the latest key, while the earlier records still name the
            // order.
            executa(s,
                    QStringLiteral("INSERT INTO TORQA_PEC.MODIFICA_OC (ID_MODIFICA_OC, ID_ORDEM_COMPRA_GADO)"
                                   " VALUES (:MODIFICA, :OC)"),
                    m);
            executa(s,
                    QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET ID_MODIFICA_OC = :MODIFICA"
                                   " WHERE ID_ORDEM_COMPRA_GADO = :OC"),
                    m);
            return QVariant();
        });
}

} // namespace erp::erpdb
