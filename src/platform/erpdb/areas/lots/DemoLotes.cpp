// Demo rows of the slaughter lots, after the schedule: typifications, ages and currency symbols; the lots
// of the past days weighed carcass by carcass and priced per weight band, typification and quality; the lots
// in every state (in the pens, slaughtered, closed, released, settled, cancelled); on one order of each
// company the live-weight negotiation with its price rows; the employees allowed to change lot prices.
#include <QDate>

#include "platform/core/Format.h"
#include "platform/db/Session.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/areas/DemoRows.h"

namespace erp::erpdb {

using demo::binds;
using demo::dia;
using demo::linhas;

namespace {

// One carcass price row per band, typification, quality and species of the lot's weighings, at the
// order's price of the species.
void inserePrecosCarcaca(db::Session& s, const QVariant& lote, const QVariant& ordem) {
    s.execute(
        QStringLiteral(
            "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE,"
            " ID_CLASSIFICACAO_PESAGEM, ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, "
            "ID_IDADE,"
            " TIPO_PESO, QUANTIDADE, QUANTIDADE_ACERTO, PESO, DESCONTO, DESCONTO_PESO, PESO_LIQUIDO,"
            " VALOR_UNITARIO_ORIGINAL, VALOR_UNITARIO, UNITARIO_CALCULADO, VALOR_DESCONTO_FUNRURAL,"
            " RASTREADO, TIPO_BONUS, VALOR_BONUS)"
            " SELECT TORQA_PEC.SQ_LOTE_ABATE_PRECO.NEXTVAL, G.ID_LOTE_ABATE, G.ID_CLASSIFICACAO_PESAGEM,"
            " G.ID_ESPECIE_GADO, G.ID_TIPIFICACAO_GADO, G.ID_QUALIDADE_CARCACA, 2, 'M', G.QTD, G.QTD, "
            "G.PESO,"
            " 0, 0, G.PESO, G.PRECO, G.PRECO, G.PRECO, 0, 0, 'P', 0 FROM (SELECT C.ID_LOTE_ABATE,"
            " C.ID_CLASSIFICACAO_PESAGEM, C.ID_ESPECIE_GADO, C.ID_TIPIFICACAO_GADO, "
            "C.ID_QUALIDADE_CARCACA,"
            " COUNT(*) QTD, SUM(C.PESO1 + NVL(C.PESO2, 0)) PESO, NVL((SELECT MAX(I.VALOR_ARROBA) FROM"
            " TORQA_PEC.ITEM_ORDEM_COMPRA_GADO I WHERE I.ID_ORDEM_COMPRA_GADO = :OC AND "
            "I.ID_ESPECIE_GADO ="
            " C.ID_ESPECIE_GADO), 0) PRECO FROM TORQA_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = :LOTE"
            " AND C.ID_CLASSIFICACAO_PESAGEM IS NOT NULL GROUP BY C.ID_LOTE_ABATE, "
            "C.ID_CLASSIFICACAO_PESAGEM,"
            " C.ID_ESPECIE_GADO, C.ID_TIPIFICACAO_GADO, C.ID_QUALIDADE_CARCACA) G"),
        binds({{"OC", ordem}, {"LOTE", lote}}));
}

} // namespace

void generateDemoLotes(db::Session& s) {
    const QDate hoje = QDate::currentDate();
    for (const char* sql : {
             "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, "
             "PERCENTUAL_APROVEITAMENTO,"
             " DESCONTO) VALUES (1, 'Macho inteiro', 54, 0)",
             "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, "
             "PERCENTUAL_APROVEITAMENTO,"
             " DESCONTO) VALUES (2, 'Castrado', 53, 0)",
             "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, "
             "PERCENTUAL_APROVEITAMENTO,"
             " DESCONTO) VALUES (3, 'Fêmea', 50, 2.5)",
             "INSERT INTO TORQA_PEC.IDADE (ID_IDADE, DESCRICAO) VALUES (1, 'Dente de leite')",
             "INSERT INTO TORQA_PEC.IDADE (ID_IDADE, DESCRICAO) VALUES (2, 'Até 4 dentes')",
             "INSERT INTO TORQA_PEC.IDADE (ID_IDADE, DESCRICAO) VALUES (3, 'Até 8 dentes')",
             "UPDATE TORQA_FIN.INDICE SET CIFRA = 'R$' WHERE CODIGO_INDICE = 1",
             "UPDATE TORQA_FIN.INDICE SET CIFRA = 'US$' WHERE CODIGO_INDICE = 2",
             // Company 1 discounts its light bands by percentage; the others by a value per currency.
             "UPDATE TORQA_PEC.CLASSIFICACAO_PESAGEM SET TIPO_DESCONTO = 'P', PERCENTUAL_DESCONTO ="
             " DECODE(PESO_INICIAL, 0, 1.5, 0) WHERE CODIGO_EMPRESA = 1",
             "UPDATE TORQA_PEC.CLASSIFICACAO_PESAGEM SET TIPO_DESCONTO = 'V' WHERE CODIGO_EMPRESA <> 1",
             "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM_INDICE (ID_CLASSIFICACAO_PESAGEM, CODIGO_INDICE,"
             " VALOR_DESCONTO) SELECT ID_CLASSIFICACAO_PESAGEM, 1, DECODE(PESO_INICIAL, 0, 4.5, 0)"
             " FROM TORQA_PEC.CLASSIFICACAO_PESAGEM WHERE CODIGO_EMPRESA <> 1",
             "UPDATE TORQA_PEC.PROPRIEDADE_RURAL SET HABILITADO_UE = MOD(ID_PROPRIEDADE_RURAL, 2)",
             "UPDATE TORQA_RH.FUNCIONARIO SET PERMITE_ALTERAR_PRECOS_LOTE = 1 WHERE USERNAME IN"
             " ('COMPRADOR', 'SUPERVISOR')",
         })
        s.execute(QString::fromUtf8(sql), {});

    // The lots of the past days: every head of the pens weighed, then one price row per band,
    // typification and quality; their states in turn.
    const db::ResultSet lotes =
        linhas(s,
               QStringLiteral("SELECT L.ID_LOTE_ABATE, L.ID_ORDEM_COMPRA_GADO, O.CODIGO_EMPRESA, L.DATA"
                              " FROM TORQA_PEC.LOTE_ABATE L, TORQA_PEC.ORDEM_COMPRA_GADO O"
                              " WHERE O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND L.DATA < :HOJE"
                              " ORDER BY L.DATA, L.ID_LOTE_ABATE"),
               binds({{"HOJE", dia(hoje)}}));
    int pesagem = 1000000, acerto = 0, n = 0;
    QVariant vivoEmpresa[4];
    for (const auto& l : lotes.rows) {
        const QVariant lote = l.at(0), ordem = l.at(1), empresa = l.at(2);
        s.execute(QStringLiteral("DELETE FROM TORQA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :LOTE"),
                  binds({{"LOTE", lote}}));
        const db::ResultSet currais =
            linhas(s,
                   QStringLiteral("SELECT ID_ESPECIE_GADO, QUANTIDADE FROM TORQA_PEC.LOTE_ABATE_CURRAL"
                                  " WHERE ID_LOTE_ABATE = :LOTE ORDER BY ID_LOTE_ABATE_CURRAL"),
                   binds({{"LOTE", lote}}));
        for (const auto& c : currais.rows) {
            const int especie = c.at(0).toInt();
            for (int cabeca = 0; cabeca < c.at(1).toInt(); ++cabeca) {
                // Halves of 110 to 150 kg; one in six bruised, females typified as such.
                const double meia = 110 + (cabeca * 7 % 41);
                const double peso = meia + (meia - 1.5); // the band of the carcass's kilograms
                s.execute(
                    QStringLiteral(
                        "INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE,"
                        " LIBERADO_ENTRADA, PESO1, PESO2, ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM,"
                        " ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, ID_QUALIDADE_CARCACA_B, MODIFICADO)"
                        " SELECT :ID, :LOTE, 1, :P1, :P2, :ESPECIE, MIN(ID_CLASSIFICACAO_PESAGEM), "
                        ":TIPIFICACAO,"
                        " 1, :QUALIDADE_B, 0 FROM TORQA_PEC.CLASSIFICACAO_PESAGEM WHERE CODIGO_EMPRESA = "
                        ":EMPRESA"
                        " AND ID_ESPECIE_GADO = :ESPECIE AND :PESO BETWEEN PESO_INICIAL AND PESO_FINAL"),
                    binds({{"ID", ++pesagem},
                           {"LOTE", lote},
                           {"P1", meia},
                           {"P2", meia - 1.5},
                           {"ESPECIE", especie},
                           {"TIPIFICACAO", especie % 2 == 0 ? 3 : 1 + cabeca % 2},
                           {"QUALIDADE_B", cabeca % 6 == 0 ? QVariant(2) : QVariant()},
                           {"EMPRESA", empresa},
                           {"PESO", peso}}));
            }
        }
        inserePrecosCarcaca(s, lote, ordem);
        // Slaughtered (not closed), closed, released, settled, in turn.
        const int estado = n++ % 4;
        const QVariant dataLote = l.at(3);
        if (estado >= 1)
            s.execute(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = :DATA,"
                                     " USUARIO_ENCERRAMENTO = 'SUPERVISOR' WHERE ID_LOTE_ABATE = :LOTE"),
                      binds({{"DATA", dataLote.toDouble() + 0.7}, {"LOTE", lote}}));
        if (estado >= 2)
            s.execute(
                QStringLiteral(
                    "UPDATE TORQA_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = :DATA WHERE ID_LOTE_ABATE = :LOTE"),
                binds({{"DATA", dataLote.toDouble() + 1}, {"LOTE", lote}}));
        if (estado == 3) {
            ++acerto;
            s.execute(
                QStringLiteral("INSERT INTO TORQA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO,"
                               " VALOR_ADIANTAMENTO, ENCERRADO, VALOR_FUNRURAL, VALOR_DESPESAS) VALUES"
                               " (:ID, :OC, 0, 0, 1, 0, 0)"),
                binds({{"ID", 800000 + acerto}, {"OC", ordem}}));
            s.execute(
                QStringLiteral("INSERT INTO TORQA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (:ID,"
                               " :LOTE)"),
                binds({{"ID", 800000 + acerto}, {"LOTE", lote}}));
        }
        // The first closed, unreleased lot of each company is negotiated by live weight.
        const int e = empresa.toInt();
        if (estado == 1 && e >= 1 && e <= 3 && vivoEmpresa[e].isNull()) {
            vivoEmpresa[e] = lote;
            s.execute(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET PESO_MORTO = 0 WHERE"
                                     " ID_ORDEM_COMPRA_GADO = :OC"),
                      binds({{"OC", ordem}}));
            s.execute(QStringLiteral(
                          "UPDATE TORQA_PEC.LOTE_ABATE SET PESO_FAZENDA = (SELECT ROUND(SUM(PESO1 +"
                          " NVL(PESO2, 0)) / 0.53, 0) FROM TORQA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE ="
                          " :LOTE), RENDIMENTO_NEGOCIADO = 53 WHERE ID_LOTE_ABATE = :LOTE"),
                      binds({{"LOTE", lote}}));
            s.execute(QStringLiteral(
                          "BEGIN TORQA_PEC.PKG_ORDEM_COMPRA_GADO.GERAR_LOTE_ABATE_PRECO_LOTE(:LOTE); END;"),
                      binds({{"LOTE", lote}}));
        }
    }

    // Lots without animals: one cancelled for invoicing and one active on an order of each company that
    // uses the purchase budget, so both lot buttons have something to do.
    const db::ResultSet ordens =
        linhas(s,
               QStringLiteral("SELECT MIN(O.ID_ORDEM_COMPRA_GADO) FROM TORQA_PEC.ORDEM_COMPRA_GADO O,"
                              " TORQA_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO"
                              " AND L.DATA >= :HOJE GROUP BY O.CODIGO_EMPRESA"),
               binds({{"HOJE", dia(hoje)}}));
    for (const auto& o : ordens.rows)
        for (const char* situacao : {"C", "A"})
            s.execute(
                QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA,"
                               " SEQUENCIA, NUMERO_LOTE, SITUACAO, RASTREADO, ORIGEM) SELECT"
                               " TORQA_PEC.SQ_LOTE_ABATE.NEXTVAL, :OC, DATA_ABATE, 90, :BASE +"
                               " ID_ORDEM_COMPRA_GADO, :SITUACAO, 0, 'N' FROM TORQA_PEC.ORDEM_COMPRA_GADO"
                               " WHERE ID_ORDEM_COMPRA_GADO = :OC"),
                binds({{"OC", o.at(0)},
                       {"SITUACAO", QString::fromLatin1(situacao)},
                       // Numbered apart, so that the buyer tells them by their number.
                       {"BASE", *situacao == 'C' ? 9000 : 9500}}));
}

// The weighings' typifications and qualities as the later demo areas leave them (the romaneio's grades
// every carcass): the carcass price rows are made again from them, so that a price row's net weight read
// from its weighings is the weight it shows, and company 1's discount tables cover those grades.
void regeneraPrecosCarcaca(db::Session& s) {
    const db::ResultSet lotes =
        linhas(s, QStringLiteral("SELECT DISTINCT P.ID_LOTE_ABATE, L.ID_ORDEM_COMPRA_GADO FROM"
                                 " TORQA_PEC.LOTE_ABATE_PRECO P, TORQA_PEC.LOTE_ABATE L WHERE"
                                 " L.ID_LOTE_ABATE = P.ID_LOTE_ABATE AND P.TIPO_PESO = 'M'"
                                 " ORDER BY P.ID_LOTE_ABATE"));
    for (const auto& l : lotes.rows) {
        s.execute(QStringLiteral("DELETE FROM TORQA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :LOTE"
                                 " AND TIPO_PESO = 'M'"),
                  binds({{"LOTE", l.at(0)}}));
        inserePrecosCarcaca(s, l.at(0), l.at(1));
    }
    // Company 1 negotiates discounts per order: its tables cover every band, typification and quality its
    // carcasses were graded with, linked to no order yet, for the buyer to link from the order detail.
    const db::ResultSet faixas =
        linhas(s, QStringLiteral("SELECT DISTINCT C.ID_CLASSIFICACAO_PESAGEM, C.ID_TIPIFICACAO_GADO,"
                                 " C.ID_QUALIDADE_CARCACA, DECODE(F.PESO_INICIAL, 0, 1.5, 0.5) +"
                                 " DECODE(C.ID_QUALIDADE_CARCACA, 13, 3, 0) FROM TORQA_PEC.CARCACA_PESAGEM C,"
                                 " TORQA_PEC.CLASSIFICACAO_PESAGEM F WHERE F.ID_CLASSIFICACAO_PESAGEM ="
                                 " C.ID_CLASSIFICACAO_PESAGEM AND F.CODIGO_EMPRESA = 1 ORDER BY 1, 2, 3"));
    int tabela = linhas(s, QStringLiteral("SELECT NVL(MAX(ID_TABELA_DESCONTO), 0) FROM"
                                          " TORQA_PEC.TABELA_DESCONTO"))
                     .rows.front()
                     .front()
                     .toInt();
    for (const auto& f : faixas.rows)
        s.execute(QStringLiteral("INSERT INTO TORQA_PEC.TABELA_DESCONTO (ID_TABELA_DESCONTO, CODIGO_EMPRESA,"
                                 " ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA,"
                                 " PERCENTUAL_DESCONTO) VALUES (:ID, 1, :FAIXA, :TIPIFICACAO, :QUALIDADE,"
                                 " :PERCENTUAL)"),
                  binds({{"ID", ++tabela},
                         {"FAIXA", f.at(0)},
                         {"TIPIFICACAO", f.at(1)},
                         {"QUALIDADE", f.at(2)},
                         {"PERCENTUAL", f.at(3)}}));
}

} // namespace erp::erpdb
