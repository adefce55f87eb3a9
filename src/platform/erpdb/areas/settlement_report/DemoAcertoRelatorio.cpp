// Demo rows of the settlement report: companies 1 and 2 report in layout A (company 1's settled orders
// are contract orders, so in the contract layout), company 3 in C, or in the layout TORQA_ACERTO_LAYOUT
// names when the demo database is created ("B"); the settled lots' settlements carry Fundepec rates, the
// entry invoices listed for them with species items and reference values, expenses and advances, a TFSA
// discount, Fundesa per head in company 3, producer invoices with totals, a commission and a freight entry
// and a GTA fee for company 2, fetus weighings of a settled lot, personal e-mail addresses of the producers
// and the template of notification process 8.
#include "platform/db/Session.h"
#include "platform/erpdb/areas/DemoRows.h"

namespace erp::erpdb {

void generateDemoAcertoRelatorio(db::Session& s) {
    for (
        const char* sql : {
            "UPDATE TORQA_PEC.PARAMETROS SET LAYOUT_ACERTO = DECODE(CODIGO_EMPRESA, 3, 'C', 'A'),"
            " DESCRICAO_CAMPO_FUNDEPEC = 'Fundepec', DESCRICAO_CAMPO_FUNDEINFRA = 'Fundeinfra',"
            " ALIQUOTA_FUNDEPEC = 0.2, ALIQUOTA_FUNDEINFRA = DECODE(CODIGO_EMPRESA, 3, 0, 0.5),"
            " IMPR_FRETE_COMISS_DESPESA_GTA = DECODE(CODIGO_EMPRESA, 2, 1, 0),"
            " DESCRICAO_FUNRURAL = NVL(DESCRICAO_FUNRURAL, 'Funrural')",
            "UPDATE TORQA.CONFIG_TORQA SET CODIGO_PAIS_EMPRESA = 55",
            // Settled contract orders with their price build-up as the contract page last stored it.
            "UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET VALOR_BASE_MACHO = 312.4, PERCENTUAL_ACRESCIMO_FUNRURAL ="
            " 1.5, AJUSTE_MACHO_PRAZO = 2, TIPO_AJUSTE_MACHO_PRAZO = 'V' WHERE NVL(ID_CONTRATO_MP, 0) > 0 AND"
            " VALOR_BASE_MACHO IS NULL AND ID_ORDEM_COMPRA_GADO IN (SELECT ID_ORDEM_COMPRA_GADO FROM"
            " TORQA_PEC.ACERTO)",
            // The settlements of the settled lots: their rates, expenses and advances.
            "UPDATE TORQA_PEC.ACERTO SET ALIQUOTA_FUNDEPEC = 0.2, ALIQUOTA_FUNDEINFRA = 0.5,"
            " ACERTO_PESSOA_JURIDICA = 0, VALOR_DESPESAS = DECODE(MOD(ID_ACERTO, 3), 0, 150, 0),"
            " VALOR_ADIANTAMENTO = DECODE(MOD(ID_ACERTO, 2), 0, 2000, 0) WHERE SEQUENCIAL_NOTA_ENTRADA IS "
            "NOT NULL",
            "UPDATE TORQA_PEC.ACERTO SET VALOR_FUNDESA_CABECA = 1.58 WHERE ID_ORDEM_COMPRA_GADO IN (SELECT"
            " ID_ORDEM_COMPRA_GADO FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = 3)",
            "INSERT INTO TORQA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA) SELECT"
            " ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, 'N' FROM TORQA_PEC.ACERTO WHERE SEQUENCIAL_NOTA_ENTRADA "
            "IS NOT"
            " NULL",
            "UPDATE TORQA_MAT.NOTA_ENTRADA SET NUMERO_NOTA = SEQUENCIAL_NOTA_ENTRADA - 800000, "
            "DESCONTO_TFSA ="
            " DECODE(MOD(SEQUENCIAL_NOTA_ENTRADA, 4), 0, 12.5, 0) WHERE SEQUENCIAL_NOTA_ENTRADA >= 900000",
            // One item per species of the settled lot's lines, with the fund references of Goiás.
            "INSERT INTO TORQA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA,"
            " ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNIT_PAUTA_FUNDEPEC, VALOR_UNIT_PAUTA_FUNDEINFRA)"
            " SELECT A.ID_ACERTO * 10 + NVL(P.ESPECIE_PAUTA, 0), A.SEQUENCIAL_NOTA_ENTRADA,"
            " NVL(P.ESPECIE_PAUTA, 1), SUM(P.QUANTIDADE), 3.1, 10.25 FROM TORQA_PEC.ACERTO A,"
            " TORQA_PEC.ACERTO_LOTE AL, TORQA_PEC.LOTE_ABATE_PRECO P WHERE AL.ID_ACERTO = A.ID_ACERTO AND"
            " P.ID_LOTE_ABATE = AL.ID_LOTE_ABATE AND A.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL"
            " GROUP BY A.ID_ACERTO, A.SEQUENCIAL_NOTA_ENTRADA, P.ESPECIE_PAUTA",
            // Producer invoices a little short of the settlement: layout C shows the complement.
            "UPDATE TORQA_PEC.NOTA_FISCAL_PRODUTOR SET VALOR_TOTAL = (SELECT ROUND(A.VALOR_BRUTO * 0.97, 2)"
            " FROM TORQA_PEC.ACERTO A, TORQA_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = A.ID_ACERTO AND"
            " AL.ID_LOTE_ABATE = TORQA_PEC.NOTA_FISCAL_PRODUTOR.ID_LOTE_ABATE) WHERE ID_LOTE_ABATE IS NOT "
            "NULL",
            "INSERT INTO TORQA_FIN.ESPECIE_COMISSAO (ID_ESPECIE_COMISSAO, DESCRICAO, OPERACAO) VALUES (1,"
            " 'Comissão de compra', 'C')",
            "INSERT INTO TORQA_FIN.ESPECIE_COMISSAO (ID_ESPECIE_COMISSAO, DESCRICAO, OPERACAO) VALUES (2,"
            " 'Estorno de comissão', 'D')",
            "INSERT INTO TORQA_FIN.ESPECIE_COMISSAO (ID_ESPECIE_COMISSAO, DESCRICAO, OPERACAO) VALUES (3,"
            " 'Frete de gado', 'C')",
            "INSERT INTO TORQA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT)"
            " VALUES (8, 'Acerto de compra de gado', 'acerto@frigorifico-demo.com.br')",
            "INSERT INTO TORQA.AUTO_TEXTO (ID_AUTO_TEXTO, NOME, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM)"
            " VALUES (TORQA.SQ_AUTO_TEXTO.NEXTVAL, 'Acerto do pecuarista', 8, 'Acerto do abate de "
            "<DATA_ABATE> -"
            " <NOME_FANTASIA_EMPRESA>', 'Prezado(a) <NOME_PECUARISTA>,\r\n\r\nSegue em anexo o acerto do "
            "abate"
            " de <DATA_ABATE>.\r\n\r\n<NOME_FANTASIA_EMPRESA> - <CIDADE_EMPRESA>/<UF_EMPRESA>')",
            // A personal address besides the registered one; every tenth producer has only this one.
            "INSERT INTO TORQA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO, E_MAIL) SELECT"
            " ID_ENTIDADE, ID_ENTIDADE, 'PE', 'financeiro' || ID_ENTIDADE || '@fazenda-demo.com.br' FROM"
            " TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE <= 300 AND MOD(ID_ENTIDADE, 3) = 0",
        })
        s.execute(QString::fromUtf8(sql), {});
    const QString layout = qEnvironmentVariable("TORQA_ACERTO_LAYOUT").trimmed().toUpper();
    if (!layout.isEmpty())
        s.execute(
            QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET LAYOUT_ACERTO = :L WHERE CODIGO_EMPRESA = 3"),
            demo::binds({{"L", layout.left(1)}}));

    // Company 2's first settled order: a commission and a freight entry, a GTA fee, fetus weighings.
    const db::ResultSet r = demo::linhas(
        s,
        QStringLiteral("SELECT MIN(A.ID_ACERTO) FROM TORQA_PEC.ACERTO A, TORQA_PEC.ORDEM_COMPRA_GADO O"
                       " WHERE O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO AND O.CODIGO_EMPRESA = 2 AND"
                       " A.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL AND NVL(O.ID_CONTRATO_MP, 0) = 0"));
    if (r.rows.empty() || r.rows.front().front().isNull()) return;
    const QVariant acerto = r.rows.front().front();
    for (const char* sql : {
             "INSERT INTO TORQA_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE,"
             " ID_TIPO_ENTIDADE, TIPO, ID_ACERTO, ID_ESPECIE_COMISSAO, VALOR) VALUES (1, 2, 10, 'CG', :ID, 1,"
             " 350)",
             "INSERT INTO TORQA_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE,"
             " ID_TIPO_ENTIDADE, TIPO, ID_ACERTO, ID_ESPECIE_COMISSAO, VALOR) VALUES (2, 2, 10, 'CG', :ID, "
             "2, 50)",
             "INSERT INTO TORQA_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE,"
             " ID_TIPO_ENTIDADE, TIPO, DOCUMENTO, ID_ESPECIE_COMISSAO, VALOR) SELECT 3, 3, 7, 'FG',"
             " TO_CHAR(NE.NUMERO_NOTA), 3, 480 FROM TORQA_PEC.ACERTO A, TORQA_MAT.NOTA_ENTRADA NE WHERE "
             "A.ID_ACERTO = :ID"
             " AND NE.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA",
             "INSERT INTO TORQA_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO, NUMERO, VALOR_GTA) SELECT"
             " R.ID_RECEBIMENTO_GADO, R.ID_RECEBIMENTO_GADO, 'GO-' || R.ID_RECEBIMENTO_GADO, 42.7 FROM"
             " TORQA_PEC.RECEBIMENTO_GADO R, TORQA_PEC.ACERTO A WHERE A.ID_ACERTO = :ID AND"
             " R.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO",
             "INSERT INTO TORQA_PEC.PESAGEM_FETO (ID_PESAGEM_FETO, ID_REGISTRO_ABATE, PESO, TARA) SELECT"
             " R.ID_REGISTRO_ABATE, R.ID_REGISTRO_ABATE, 18.4, 1.2 FROM TORQA_PEC.REGISTRO_ABATE R,"
             " TORQA_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = :ID AND R.ID_LOTE_ABATE = AL.ID_LOTE_ABATE AND"
             " MOD(R.ID_REGISTRO_ABATE, 20) = 0",
         })
        s.execute(QString::fromUtf8(sql), demo::binds({{"ID", acerto}}));
}

} // namespace erp::erpdb
