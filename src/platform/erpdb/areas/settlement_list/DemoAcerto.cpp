// Demo rows of the settlements, after the lots: the settled lots' settlements with their values, entry
// and producer invoices, withheld IRRF and CSLL and ICMS demonstration; the commitments of the cattle
// payments in their group; the instalments of every other settlement; one contract order's settlement
// left open, without instalments.
#include <QDate>

#include "platform/core/Format.h"
#include "platform/db/Session.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/areas/DemoRows.h"

namespace erp::erpdb {

using demo::binds;
using demo::linhas;

// Fills existing settlements with figures rather than creating them: fixed commitments and
// parameters go in first, then one query pairs each settlement with its lot, and a loop derives
// amounts, invoices, taxes and instalments from each pair. The settlements, their lots, orders and
// price lines must therefore already be stored. The running position in the loop decides the
// generated keys and which variant a settlement gets, so the same data in the same order gives the
// same rows. The settlement report's demo builds on the entry invoice numbers and links written
// here.
void generateDemoAcerto(db::Session& s) {
    // The statements run in list order and take no binds. Commitments 4105 and 4106 must keep
    // their codes, because the instalments at the end are charged to them. All five share group 1,
    // but 4190 is inactive and 4191 has TIPO_EMPENHO_FINANCEIRO 0, so a search has rows to leave
    // out. The keys are fixed, so a second run on the same database would collide with the primary
    // key of EMPENHO.
    for (const char* sql : {
             "INSERT INTO TORQA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_EMPRESA, ATIVO,"
             " TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (4105, 'COMPRA DE GADO À VISTA', 1, 1, "
             "1, 1)",
             "INSERT INTO TORQA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_EMPRESA, ATIVO,"
             " TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (4106, 'COMPRA DE GADO A PRAZO', 1, 1, "
             "1, 1)",
             "INSERT INTO TORQA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_EMPRESA, ATIVO,"
             " TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (4109, 'COMPRA DE GADO TRANSFERÊNCIA', "
             "1, 1,"
             " 1, 1)",
             "INSERT INTO TORQA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_EMPRESA, ATIVO,"
             " TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (4190, 'COMPRA DE GADO (ANTIGO)', 1, 0, "
             "1, 1)",
             "INSERT INTO TORQA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_EMPRESA, ATIVO,"
             " TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (4191, 'PROVISÃO DE ABATE', 1, 1, 0, 1)",
             // The cattle payments' commitments by these codes: cash, term and transfer purchase.
             "UPDATE TORQA.CONFIG_TORQA SET GRUPO_EMPENHO = '1', EMPENHO_A_VISTA = '4105', EMPENHO_A_PRAZO ="
             " '4106'",
             "UPDATE TORQA_PEC.PARAMETROS SET EMPENHO_TRANSFERENCIA = '4109'",
             "UPDATE TORQA_FIN.PARAMETROS_EMPENHO SET CODIGO_EMPENHO = '4106' WHERE CODIGO_EMPENHO = "
             "'2.1.1.02'",
             "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS, TIPO) VALUES "
             "(99,"
             " 'Data informada', NULL, 'PR')",
         })
        s.execute(QString::fromUtf8(sql), {});

    db::ResultSet acertos;
    // Columns are read by position in the loop, so their order matters. Prices are per 15 kg of
    // net weight: 300 kg at 310 gives 300 / 15 * 310 = 6200. A lot without price lines yields 0
    // instead of NULL, and ORDER BY keeps the numbering below stable.
    s.execute(
        QStringLiteral("SELECT A.ID_ACERTO, A.ID_ORDEM_COMPRA_GADO, AL.ID_LOTE_ABATE, O.ID_PROPRIEDADE_RURAL,"
                       " O.ID_ENTIDADE_PROPRIETARIO, L.DATA, NVL((SELECT SUM(P.PESO_LIQUIDO / 15 *"
                       " P.VALOR_UNITARIO) FROM TORQA_PEC.LOTE_ABATE_PRECO P WHERE P.ID_LOTE_ABATE ="
                       " AL.ID_LOTE_ABATE), 0) FROM TORQA_PEC.ACERTO A, TORQA_PEC.ACERTO_LOTE AL,"
                       " TORQA_PEC.ORDEM_COMPRA_GADO O, TORQA_PEC.LOTE_ABATE L WHERE AL.ID_ACERTO ="
                       " A.ID_ACERTO AND O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO AND L.ID_LOTE_ABATE"
                       " = AL.ID_LOTE_ABATE ORDER BY A.ID_ACERTO"),
        {}, &acertos);
    // The first contract order's settlement, not released, is still open: finance splits it by hand.
    const QVariant aberto =
        linhas(s,
               QStringLiteral("SELECT MIN(A.ID_ACERTO) FROM TORQA_PEC.ACERTO A, TORQA_PEC.ORDEM_COMPRA_GADO O"
                              " WHERE O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO AND O.ID_CONTRATO_MP ="
                              " 1 AND O.LIBERADO_PARA_ACERTO = 0 AND O.ID_ORDEM_COMPRA_GADO = (SELECT"
                              " MIN(X.ID_ORDEM_COMPRA_GADO) FROM TORQA_PEC.ORDEM_COMPRA_GADO X,"
                              " TORQA_PEC.ACERTO Y WHERE Y.ID_ORDEM_COMPRA_GADO = X.ID_ORDEM_COMPRA_GADO"
                              " AND X.ID_CONTRATO_MP = 1 AND X.LIBERADO_PARA_ACERTO = 0)"))
            .rows.front()
            .front();
    // MIN without GROUP BY returns one row even when nothing matches, so front() is valid and a
    // NULL here means no settlement is reopened.
    if (!aberto.isNull())
        s.execute(QStringLiteral("UPDATE TORQA_PEC.ACERTO SET ENCERRADO = 0 WHERE ID_ACERTO = :ID"),
                  binds({{"ID", aberto}}));
    // Position of the row, counted from 1; it feeds the invoice keys and picks who has withheld
    // taxes (multiples of 3) and instalments (odd numbers).
    int n = 0;
    for (const auto& a : acertos.rows) {
        ++n;
        const QVariant acerto = a.at(0), ordem = a.at(1), lote = a.at(2);
        // Rounded to cents before any tax is taken, so the taxes are computed from the same gross
        // value that is stored.
        const double bruto = core::RoundHalfAway(a.at(6).toDouble(), 2);
        // In per cent, as the column stores it, hence the division by 100 below; the IRRF and CSLL
        // factors are already fractions.
        const double aliquota = 1.5;
        const double funrural = core::RoundHalfAway(bruto * aliquota / 100, 2);
        const double irrf = n % 3 == 0 ? core::RoundHalfAway(bruto * 0.015, 2) : 0;
        const double csll = n % 3 == 0 ? core::RoundHalfAway(bruto * 0.01, 2) : 0;
        // For a gross value of 10000 on the third row: Funrural 150, IRRF 150 and CSLL 100 leave
        // 9600. On the first row only Funrural comes off, leaving 9850.
        const double liquido = core::RoundHalfAway(bruto - funrural - irrf - csll, 2);
        // Must stay at 900000 or above: the report's demo selects entry invoices from there and
        // subtracts 800000 for the printed number, so 900001 becomes 100001.
        const qlonglong nota = 900000 + n;
        // The owner's entity id serves as supplier code, the two being the same number in the
        // supplier record.
        s.execute(
            QStringLiteral("INSERT INTO TORQA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR,"
                           " ID_ORDEM_COMPRA_GADO, SITUACAO) VALUES (:NOTA, :PRODUTOR, :OC, 'N')"),
            binds({{"NOTA", nota}, {"PRODUTOR", a.at(4)}, {"OC", ordem}}));
        // The lot link is what the report's demo uses to set this invoice's total. The number,
        // 4527 for the first row, is computed again for DOCUMENTO_ICMS below, so both expressions
        // must change together.
        s.execute(
            QStringLiteral("INSERT INTO TORQA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR,"
                           " ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, ID_ENTIDADE, NUMERO, ID_LOTE_ABATE)"
                           " VALUES (:ID, :OC, :PROP, :PRODUTOR, :NUMERO, :LOTE)"),
            binds({{"ID", 700000 + n},
                   {"OC", ordem},
                   {"PROP", a.at(3)},
                   {"PRODUTOR", a.at(4)},
                   {"NUMERO", QString::number(4520 + n * 7)},
                   {"LOTE", lote}}));
        // Tax type 5 takes the IRRF and 11 the CSLL; a zero amount writes no row, so two of three
        // invoices have none.
        for (const auto& [tipo, valor] : {std::pair{5, irrf}, std::pair{11, csll}})
            if (valor > 0)
                s.execute(
                    QStringLiteral("INSERT INTO TORQA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA,"
                                   " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO) VALUES"
                                   " (:NOTA, :TIPO, 1, :VALOR)"),
                    binds({{"NOTA", nota}, {"TIPO", tipo}, {"VALOR", valor}}));
        // Dates are handled as day numbers, so adding 2 dates the settlement two days after the
        // lot. SITUACAO_ACERTO 'C' makes the list show it, and a filled SEQUENCIAL_NOTA_ENTRADA is
        // how the report's demo recognises the settlements to extend.
        s.execute(
            QStringLiteral("UPDATE TORQA_PEC.ACERTO SET DATA = :DATA, USUARIO = 'FINANCEIRO',"
                           " ID_PROPRIEDADE_RURAL = :PROP, SEQUENCIAL_NOTA_ENTRADA = :NOTA, VALOR_BRUTO ="
                           " :BRUTO, ICMS_ORIGEM = 0, ALIQUOTA_FUNRURAL = :ALIQUOTA, VALOR_FUNRURAL ="
                           " :FUNRURAL, VALOR_LIQUIDO = :LIQUIDO, SITUACAO_ACERTO = 'C', DATA_ICMS = :DATA,"
                           " CIDADE_ICMS = 'Rio Verde', ESPECIE_ICMS = 'NFP', SERIE_ICMS = '1',"
                           " DOCUMENTO_ICMS = :DOCUMENTO WHERE ID_ACERTO = :ID"),
            binds({{"DATA", a.at(5).toDouble() + 2},
                   {"PROP", a.at(3)},
                   {"NOTA", nota},
                   {"BRUTO", bruto},
                   {"ALIQUOTA", aliquota},
                   {"FUNRURAL", funrural},
                   {"LIQUIDO", liquido},
                   {"DOCUMENTO", QStringLiteral("NFP %1 - Nota de entrada %2").arg(4520 + n * 7).arg(nota)},
                   {"ID", acerto}}));
        // Even rows and the open settlement keep their computed values but get no instalments,
        // which leaves some to be split by hand.
        if (n % 2 == 0 || (!aberto.isNull() && acerto.toLongLong() == aberto.toLongLong())) continue;
        // 60 % in cash, 40 % in 30 days.
        const double vista = core::RoundHalfEven(liquido * 0.6, 2);
        // Serves only to tell the first instalment, with title species 4, from the second, with
        // species 1.
        int parcela = 0;
        // The second value is what remains of the net value, so both add up to it: 9600 splits
        // into 5760 and 3840. The first falls due on the settlement's date, the second 30 days
        // later.
        for (const auto& [forma, empenho, percentual, valor, dias] :
             {std::tuple{1, 4105, 60.0, vista, 0},
              std::tuple{3, 4106, 40.0, core::RoundHalfAway(liquido - vista, 2), 30}})
            s.execute(
                QStringLiteral("INSERT INTO TORQA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO,"
                               " ID_ACERTO, CODIGO_FORMA_PAGAMENTO, SEQUENCIAL_ESPECIE_TITULO, DATA,"
                               " PERCENTAGEM, VALOR, CODIGO_EMPENHO, SITUACAO_PAGAMENTO) VALUES"
                               " (TORQA_PEC.SQ_ACERTO_FORMA_PAGAMENTO.NEXTVAL, :ID, :FORMA, :ESPECIE, :DATA,"
                               " :PERCENTUAL, :VALOR, :EMPENHO, 'C')"),
                binds({{"ID", acerto},
                       {"FORMA", forma},
                       {"ESPECIE", ++parcela == 1 ? 4 : 1},
                       {"DATA", a.at(5).toDouble() + 2 + dias},
                       {"PERCENTUAL", percentual},
                       {"VALOR", valor},
                       {"EMPENHO", empenho}}));
    }
}

} // namespace erp::erpdb
