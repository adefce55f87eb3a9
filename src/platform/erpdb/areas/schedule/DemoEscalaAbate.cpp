// Demo rows of the slaughter schedule: a lot for every closed, approved or received order of the last week
// and the coming days, in the day's sequence, with pens for the days already received; carcass weighings on
// the past days (the first company closes its schedules once weighed); and two receiving orders to link, with
// the link offered.
#include <QDate>

#include "platform/core/Format.h"
#include "platform/db/Session.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/areas/DemoRows.h"

namespace erp::erpdb {

using demo::binds;
using demo::dia;

// Builds the demo schedule from purchase orders that already exist, in one pass over those dated
// from seven days ago to three days ahead. An order gets a lot; up to today it also gets pens, and
// before today a weighing as well. After the pass come two settings and two receiving orders. The
// settings are plain updates, so the rows of PARAMETROS and CONFIG_TORQA must be there beforehand.
void generateDemoEscalaAbate(db::Session& s) {
    const QDate hoje = QDate::currentDate();
    db::ResultSet ordens;
    s.execute(QStringLiteral("SELECT ID_ORDEM_COMPRA_GADO, DATA_ABATE, ID_LINHA_PRODUCAO, CODIGO_EMPRESA,"
                             " ID_PROPRIEDADE_RURAL FROM TORQA_PEC.ORDEM_COMPRA_GADO"
                             " WHERE TIPO_REGISTRO = 'C' AND SITUACAO IN ('FE', 'AP', 'RE')"
                             " AND DATA_ABATE BETWEEN :DE AND :ATE ORDER BY DATA_ABATE, ID_LINHA_PRODUCAO,"
                             " ID_ORDEM_COMPRA_GADO"),
              binds({{"DE", dia(hoje.addDays(-7))}, {"ATE", dia(hoje.addDays(3))}}), &ordens);
    QVariant diaAnterior, linhaAnterior;
    // Only sequencia restarts during the pass. The other three run on across days and lines,
    // because curral and pesagem also make up the keys of the rows they count.
    int sequencia = 0, numeroLote = 0, curral = 0, pesagem = 0;
    for (const auto& o : ordens.rows) {
        const QVariant ordem = o.at(0), data = o.at(1), linha = o.at(2);
        if (data != diaAnterior || linha != linhaAnterior) sequencia = 0;
        diaAnterior = data;
        linhaAnterior = linha;
        ++sequencia;
        ++numeroLote;
        db::ResultSet id;
        // The key is fetched before the insert because the pens and the weighing below refer to
        // the same lot.
        s.execute(QStringLiteral("SELECT TORQA_PEC.SQ_LOTE_ABATE.NEXTVAL FROM DUAL"), {}, &id);
        const QVariant lote = id.rows.front().front();
        // Dates are compared as day numbers. Today does not count as past, so its lots stay in 'A'
        // and have pens but no weighing.
        const bool passado = data.toDouble() < dia(hoje);
        s.execute(
            QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA,"
                           " SEQUENCIA, NUMERO_LOTE, SITUACAO_LOTE, RASTREADO, ORIGEM) VALUES (:LOTE, :OC,"
                           " :DATA, :SEQ, :NUMERO, :SITUACAO, 0, 'N')"),
            binds({{"LOTE", lote},
                   {"OC", ordem},
                   {"DATA", data},
                   {"SEQ", sequencia},
                   {"NUMERO", numeroLote},
                   {"SITUACAO", QString::fromLatin1(passado ? "F" : "A")}}));
        if (data.toDouble() > dia(hoje)) continue;
        // Received: the order's items in pens, one pen per item.
        db::ResultSet itens;
        s.execute(QStringLiteral("SELECT ID_ESPECIE_GADO, QUANTIDADE FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO"
                                 " WHERE ID_ORDEM_COMPRA_GADO = :OC"),
                  binds({{"OC", ordem}}), &itens);
        for (const auto& i : itens.rows) {
            // The counter is the row's key and also gives the pen code, which wraps after 24: 1
            // gives C02, 23 gives C24 and 24 gives C01.
            ++curral;
            s.execute(
                QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE,"
                               " CURRAL, ID_ESPECIE_GADO, QUANTIDADE, OBSERVACAO_CURRAIS) VALUES (:ID, :LOTE,"
                               " :CURRAL, :ESPECIE, :QTD, :OBS)"),
                binds(
                    {{"ID", curral},
                     {"LOTE", lote},
                     {"CURRAL", QStringLiteral("C%1").arg(1 + curral % 24, 2, 10, QLatin1Char('0'))},
                     {"ESPECIE", i.at(0)},
                     {"QTD", i.at(1)},
                     {"OBS", curral % 5 == 0 ? QVariant(QStringLiteral("Chegou com atraso")) : QVariant()}}));
        }
        if (!passado) continue;
        ++pesagem;
        // One weighing stands for the whole lot whatever its head count, with keys from 900001
        // upwards and halves of 131.5 and 129.8.
        s.execute(QStringLiteral("INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE,"
                                 " LIBERADO_ENTRADA, PESO1, PESO2) VALUES (:ID, :LOTE, 1, 131.5, 129.8)"),
                  binds({{"ID", 900000 + pesagem}, {"LOTE", lote}}));
    }
    s.execute(QStringLiteral(
                  "UPDATE TORQA_PEC.PARAMETROS SET FECHAMENTO_ESCALA_ABATE = 1 WHERE CODIGO_EMPRESA = 1"),
              {});
    // Receiving orders not linked yet, and the link offered on the order detail.
    s.execute(QStringLiteral("UPDATE TORQA.CONFIG_TORQA SET UTILIZA_ORDEM_RECEBIMENTO = 1"), {});
    // One order for today and one for tomorrow. Being of type 'R', they would not be picked up by
    // the query above, which takes only 'C', and they get no lot.
    for (int r = 0; r < 2; ++r)
        s.execute(
            QStringLiteral("INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_REGISTRO,"
                           " CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DATA_ABATE, SITUACAO, CODIGO_INDICE,"
                           " PROCEDENCIA, TIPO_PROCEDENCIA) VALUES (TORQA_PEC.SQ_ORDEM_COMPRA_GADO.NEXTVAL,"
                           " 'R', 1, 1, :DATA, 'PE', 1, :PROCEDENCIA, 'P')"),
            binds({{"DATA", dia(hoje.addDays(r))},
                   {"PROCEDENCIA", r == 0 ? QStringLiteral("Leilão Regional de Araguaína")
                                          : QStringLiteral("Fazenda Santa Luzia - retiro")}}));
}

} // namespace erp::erpdb
