// Demo rows of purchase prices: the reference prices per state, a price table per company with the species'
// base prices and margins, daily quotas with a release, discount tables per weight band, and the commission
// types of the assessors. Company 1 checks prices by its price table (prices per order), company 2 by the
// daily quota, so both checks can be tried from the demo.
#include <QDate>

#include "platform/core/Format.h"
#include "platform/db/Session.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/areas/DemoRows.h"

namespace erp::erpdb {

using demo::dia;

namespace {

void run(db::Session& s, const QString& sql,
         std::initializer_list<std::pair<const char*, QVariant>> binds = {}) {
    db::Binds b;
    for (const auto& [nome, valor] : binds)
        b.set(QString::fromLatin1(nome), valor);
    s.execute(sql, b);
}

} // namespace

void generateDemoPrecos(db::Session& s) {
    const char* fixed[] = {
        "INSERT INTO TORQA_MAT.ESTADO VALUES ('GO', 'Goiás')",
        "INSERT INTO TORQA_MAT.ESTADO VALUES ('MT', 'Mato Grosso')",
        "INSERT INTO TORQA_MAT.ESTADO VALUES ('MS', 'Mato Grosso do Sul')",
        "UPDATE TORQA.CONFIG_TORQA SET MOEDA_ESTRANGEIRA1 = 2",
        "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA VALUES (1, 'Padrão')",
        "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA VALUES (2, 'Contusão')",
        // Commission types: a typed value, a rate per species that the buyer may change, one rate.
        "INSERT INTO TORQA_PEC.TIPO_COMISSAO VALUES (1, 'Valor fixo por ordem', 'F', NULL, 0)",
        "INSERT INTO TORQA_PEC.TIPO_COMISSAO VALUES (2, 'Percentual por espécie', 'P', 'E', 1)",
        "INSERT INTO TORQA_PEC.TIPO_COMISSAO VALUES (3, 'Percentual único', 'P', 'U', 0)",
        "INSERT INTO TORQA_PEC.TIPO_COMISSAO_ESPECIE VALUES (2, 1, 1.5)",
        "INSERT INTO TORQA_PEC.TIPO_COMISSAO_ESPECIE VALUES (2, 2, 1.25)",
        "INSERT INTO TORQA_PEC.TIPO_COMISSAO_ESPECIE VALUES (2, 3, 1.25)",
        // Species 4 has no rate: an item of it refuses to be saved under the per-species type.
        "INSERT INTO TORQA_PEC.ASSESSOR_PECUARIO (ID_ENTIDADE, ID_TIPO_COMISSAO)"
        " SELECT ID_ENTIDADE, 1 + MOD(ID_ENTIDADE, 3) FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE BETWEEN 301 "
        "AND 330",
    };
    for (const char* sql : fixed)
        run(s, QString::fromUtf8(sql));

    // Reference prices of each state, by species.
    const char* ufs[] = {"GO", "MT", "MS"};
    int pauta = 0;
    for (int u = 0; u < 3; ++u)
        for (int especie = 1; especie <= 4; ++especie)
            run(s,
                QStringLiteral("INSERT INTO TORQA_PEC.PAUTA_COMPRA_GADO VALUES (:ID, :UF, :ESPECIE, :VALOR)"),
                {{"ID", ++pauta},
                 {"UF", QString::fromLatin1(ufs[u])},
                 {"ESPECIE", especie},
                 {"VALOR", 240 + 5 * u - 8 * (especie - 1)}});

    // One price table per company in force from three months ago to two months ahead.
    const QDate hoje = QDate::currentDate();
    for (int empresa = 1; empresa <= 3; ++empresa) {
        run(s,
            QStringLiteral(
                "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO (ID_PRECO_ORIGINACAO, CODIGO_EMPRESA, DESCRICAO,"
                " SITUACAO, ENCERRADA, VIGENCIA_INICIAL, VIGENCIA_FINAL, UTILIZA_PRECO_DIAS_PRAZO)"
                " VALUES (:ID, :EMPRESA, :DESCRICAO, 'A', 0, :INICIO, :FIM, :PRAZO)"),
            {{"ID", empresa},
             {"EMPRESA", empresa},
             {"DESCRICAO", QStringLiteral("Tabela de originação %1").arg(hoje.year())},
             {"INICIO", dia(hoje.addDays(-100))},
             {"FIM", dia(hoje.addDays(60))},
             {"PRAZO", empresa == 1 ? 1 : 0}});
        const double bases[] = {310, 285, 295, 300};
        for (int especie = 1; especie <= 4; ++especie)
            run(s,
                QStringLiteral("INSERT INTO TORQA_PEC.PRECO_ORIGINACAO_ITEM (ID_PRECO_ORIGINACAO_ITEM,"
                               " ID_PRECO_ORIGINACAO, ID_ESPECIE_GADO, VALOR_BASE, VALOR_MARGEM_NEGOCIACAO,"
                               " UNIDADE_COMPRA) VALUES (:ID, :TABELA, :ESPECIE, :BASE, 8, :UNIDADE)"),
                {{"ID", empresa * 10 + especie},
                 {"TABELA", empresa},
                 {"ESPECIE", especie},
                 {"BASE", bases[especie - 1] - 2 * (empresa - 1)},
                 {"UNIDADE", empresa == 2 ? QStringLiteral("KG") : QStringLiteral("@")}});
    }
    const char* ordens[] = {
        "UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET ID_PRECO_ORIGINACAO = CODIGO_EMPRESA",
        // The orders of company 1 carry their negotiated prices, two reais above the table.
        "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO_ITEM_OC (ID_PRECO_ORIGINACAO_ITEM_OC, ID_ORDEM_COMPRA_GADO,"
        " ID_PRECO_ORIGINACAO_ITEM, VALOR_NEGOCIADO, VALOR_TABELA, UNIDADE_COMPRA)"
        " SELECT TORQA_PEC.SQ_PRECO_ORIGINACAO_ITEM_OC.NEXTVAL, O.ID_ORDEM_COMPRA_GADO, "
        "I.ID_PRECO_ORIGINACAO_ITEM,"
        " I.VALOR_BASE + 2, I.VALOR_BASE, I.UNIDADE_COMPRA FROM TORQA_PEC.ORDEM_COMPRA_GADO O, "
        "TORQA_PEC.PRECO_ORIGINACAO_ITEM I"
        " WHERE O.CODIGO_EMPRESA = 1 AND I.ID_PRECO_ORIGINACAO = O.ID_PRECO_ORIGINACAO",
        // Every item of an order with a known breed; the price situation by the company's check.
        "UPDATE TORQA_PEC.ITEM_ORDEM_COMPRA_GADO SET CODIGO_RACA = 1 + MOD(ID_ITEM_ORDEM_COMPRA_GADO, 3)",
        "UPDATE TORQA_PEC.ITEM_ORDEM_COMPRA_GADO SET ID_RACA = (SELECT R.ID_RACA FROM TORQA_PEC.RACA R"
        " WHERE R.CODIGO_RACA = TORQA_PEC.ITEM_ORDEM_COMPRA_GADO.CODIGO_RACA)",
        "UPDATE TORQA_PEC.ITEM_ORDEM_COMPRA_GADO SET SITUACAO = (SELECT CASE"
        " WHEN I.VALOR_BASE >= TORQA_PEC.ITEM_ORDEM_COMPRA_GADO.VALOR_ARROBA THEN 'PO'"
        " WHEN I.VALOR_BASE + I.VALOR_MARGEM_NEGOCIACAO >= TORQA_PEC.ITEM_ORDEM_COMPRA_GADO.VALOR_ARROBA "
        "THEN 'DM'"
        " ELSE 'AM' END FROM TORQA_PEC.ORDEM_COMPRA_GADO O, TORQA_PEC.PRECO_ORIGINACAO_ITEM I"
        " WHERE O.ID_ORDEM_COMPRA_GADO = TORQA_PEC.ITEM_ORDEM_COMPRA_GADO.ID_ORDEM_COMPRA_GADO"
        " AND I.ID_PRECO_ORIGINACAO = O.ID_PRECO_ORIGINACAO AND I.ID_ESPECIE_GADO = "
        "TORQA_PEC.ITEM_ORDEM_COMPRA_GADO.ID_ESPECIE_GADO)"
        " WHERE ID_ORDEM_COMPRA_GADO IN (SELECT ID_ORDEM_COMPRA_GADO FROM TORQA_PEC.ORDEM_COMPRA_GADO"
        " WHERE CODIGO_EMPRESA = 1)",
        // The reference price of the state of the order's property.
        "UPDATE TORQA_PEC.ITEM_ORDEM_COMPRA_GADO SET VALOR_PAUTA = (SELECT P.VALOR"
        " FROM TORQA_PEC.ORDEM_COMPRA_GADO O, TORQA_PEC.PROPRIEDADE_RURAL PR, TORQA_FIN.CEP CP,"
        " TORQA_FIN.CIDADE C, TORQA_PEC.PAUTA_COMPRA_GADO P"
        " WHERE O.ID_ORDEM_COMPRA_GADO = TORQA_PEC.ITEM_ORDEM_COMPRA_GADO.ID_ORDEM_COMPRA_GADO"
        " AND PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL AND CP.CEP = PR.CEP"
        " AND C.ID_CIDADE = CP.CODIGO_CIDADE AND P.UF = C.UF"
        " AND P.ID_ESPECIE_GADO = TORQA_PEC.ITEM_ORDEM_COMPRA_GADO.ID_ESPECIE_GADO)",
        "UPDATE TORQA_PEC.ITEM_ORDEM_COMPRA_GADO SET SITUACAO = 'O' WHERE ID_ORDEM_COMPRA_GADO IN"
        " (SELECT ID_ORDEM_COMPRA_GADO FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA <> 1)",
    };
    for (const char* sql : ordens)
        run(s, QString::fromUtf8(sql));

    // Weight bands and discount tables of each company and species; the orders of company 1 carry theirs.
    // A band holds the carcass's total kilograms (both halves), as the weighings are classified: 16 @ is
    // 240 kg.
    int classificacao = 0, tabela = 0;
    for (int empresa = 1; empresa <= 3; ++empresa)
        for (int especie = 1; especie <= 4; ++especie) {
            const double faixas[][2] = {{0, 239.999}, {240, 600}};
            for (int f = 0; f < 2; ++f) {
                run(s,
                    QStringLiteral("INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, "
                                   "CODIGO_EMPRESA,"
                                   " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (:ID, "
                                   ":EMPRESA, :ESPECIE,"
                                   " :DESCRICAO, :INICIAL, :FINAL)"),
                    {{"ID", ++classificacao},
                     {"EMPRESA", empresa},
                     {"ESPECIE", especie},
                     {"DESCRICAO", f == 0 ? QStringLiteral("Até 16 @") : QStringLiteral("Acima de 16 @")},
                     {"INICIAL", faixas[f][0]},
                     {"FINAL", faixas[f][1]}});
                for (int qualidade = 1; qualidade <= 2; ++qualidade)
                    run(s,
                        QStringLiteral(
                            "INSERT INTO TORQA_PEC.TABELA_DESCONTO VALUES (:ID, :EMPRESA, :CLASSIFICACAO,"
                            " NULL, :QUALIDADE, :PERCENTUAL)"),
                        {{"ID", ++tabela},
                         {"EMPRESA", empresa},
                         {"CLASSIFICACAO", classificacao},
                         {"QUALIDADE", qualidade},
                         {"PERCENTUAL", (f == 0 ? 1.5 : 0.5) + (qualidade == 2 ? 3 : 0)}});
            }
        }
    run(s,
        QStringLiteral(
            "INSERT INTO TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO (ID_OC_TABELA_DESCONTO, ID_ORDEM_COMPRA_GADO,"
            " ID_TABELA_DESCONTO, PERCENTUAL_DESCONTO, DATA_CRIACAO, USUARIO_CRIACAO)"
            " SELECT TORQA_PEC.SQ_ORDEM_COMPRA_TABELA_DESCONT.NEXTVAL, I.ID_ORDEM_COMPRA_GADO, "
            "T.ID_TABELA_DESCONTO,"
            " T.PERCENTUAL_DESCONTO, O.DATA_COMPRA, 'COMPRADOR'"
            " FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO I, TORQA_PEC.ORDEM_COMPRA_GADO O,"
            " TORQA_PEC.CLASSIFICACAO_PESAGEM C, TORQA_PEC.TABELA_DESCONTO T"
            " WHERE O.ID_ORDEM_COMPRA_GADO = I.ID_ORDEM_COMPRA_GADO AND O.CODIGO_EMPRESA = 1"
            " AND C.CODIGO_EMPRESA = 1 AND C.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO"
            " AND T.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM"
            // One link per table, however many items of the species the order has.
            " AND I.ID_ITEM_ORDEM_COMPRA_GADO = (SELECT MIN(I2.ID_ITEM_ORDEM_COMPRA_GADO)"
            " FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO I2 WHERE I2.ID_ORDEM_COMPRA_GADO = I.ID_ORDEM_COMPRA_GADO"
            " AND I2.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO)"));

    // Daily quotas of company 2 for every state and species, cash and term; a release on one order.
    int cota = 0, itemCota = 0;
    for (int d = -92; d <= 45; ++d) {
        run(s, QStringLiteral("INSERT INTO TORQA_PEC.COTA_COMPRA_GADO VALUES (:ID, 2, :DATA)"),
            {{"ID", ++cota}, {"DATA", dia(hoje.addDays(d))}});
        for (int u = 0; u < 3; ++u)
            for (int especie = 1; especie <= 4; ++especie)
                run(s,
                    QStringLiteral(
                        "INSERT INTO TORQA_PEC.ITEM_COTA_COMPRA_GADO VALUES (:ID, :COTA, :ESPECIE, :UF,"
                        " :AVISTA, :APRAZO)"),
                    {{"ID", ++itemCota},
                     {"COTA", cota},
                     {"ESPECIE", especie},
                     {"UF", QString::fromLatin1(ufs[u])},
                     {"AVISTA", 300 - 6 * (especie - 1) + u},
                     {"APRAZO", 315 - 6 * (especie - 1) + u}});
    }
    db::ResultSet pendente;
    s.execute(QStringLiteral("SELECT ID_ORDEM_COMPRA_GADO, DATA_ABATE FROM TORQA_PEC.ORDEM_COMPRA_GADO"
                             " WHERE CODIGO_EMPRESA = 2 AND SITUACAO = 'PE' ORDER BY ID_ORDEM_COMPRA_GADO"),
              db::Binds(), &pendente);
    if (!pendente.rows.empty())
        run(s,
            QStringLiteral(
                "INSERT INTO TORQA_PEC.LIBERACAO_COTA (ID_LIBERACAO_COTA, CODIGO_EMPRESA,"
                " ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, FORMA_PAGAMENTO, DATA, VALOR_ARROBA_LIBERADO,"
                " USUARIO) VALUES (TORQA_PEC.SQ_LIBERACAO_COTA.NEXTVAL, 2, :OC, 1, 'VI', :DATA, 320,"
                " 'SUPERVISOR')"),
            {{"OC", pendente.rows.front().at(0)}, {"DATA", pendente.rows.front().at(1)}});
}

} // namespace erp::erpdb
