// Demo rows of purchasing: the lookups of the purchasing parameters and one parameter row for the first two
// demo companies (the third has none, so that a new one can be made).
#include "platform/db/Session.h"
#include "platform/erpdb/DemoData.h"

namespace erp::erpdb {

// Fills the purchasing tables in dependency order: first the lookup rows, then the webhook
// resource, then one parameter row each for companies 1 and 2, and last the payment forms that
// hang from those parameter rows. Later statements find earlier rows in two ways: by the fixed
// numbers written in the lookups, or by a subselect where a sequence gave the key. A step moved
// ahead of the rows it reads would find nothing. Nothing here looks for or removes existing rows,
// so the function expects tables without this demo data, and it issues no commit of its own.
void generateDemoPurchasing(db::Session& s) {
    // Adjacent literals join into one string, so only the commas separate one statement from the
    // next; a lost comma would fuse two INSERTs into one invalid text. The numbers given to
    // document kinds, operation natures, entry categories and payment forms are used again further
    // down (kind 1, nature 1352, category 1, form 3), so a change here must be repeated there.
    // Auto texts and APIs take their keys from sequences and are later found by process number or
    // name instead.
    const char* statements[] = {
        "INSERT INTO TORQA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)"
        " VALUES (1, 'DP', 'Duplicata')",
        "INSERT INTO TORQA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)"
        " VALUES (2, 'NP', 'Nota Promissória')",
        "INSERT INTO TORQA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)"
        " VALUES (3, 'BOL', 'Boleto Bancário')",
        "INSERT INTO TORQA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)"
        " VALUES (4, 'TED', 'Transferência Bancária')",

        "INSERT INTO TORQA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME)"
        " VALUES (1101, 'Compra para industrialização')",
        "INSERT INTO TORQA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME)"
        " VALUES (1352, 'Aquisição de serviço de transporte')",
        "INSERT INTO TORQA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME)"
        " VALUES (2352, 'Aquisição de serviço de transporte interestadual')",

        "INSERT INTO TORQA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA)"
        " VALUES (1, 'Frete sobre compras', 1)",
        "INSERT INTO TORQA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA)"
        " VALUES (2, 'Matéria-prima', 1)",
        "INSERT INTO TORQA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA)"
        " VALUES (3, 'Frete (antiga)', 0)",

        "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (1, 'À "
        "vista', 0)",
        "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (2, '15 "
        "dias', 15)",
        "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (3, '30 "
        "dias', 30)",
        "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (4, '45 "
        "dias', 45)",
        "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (5, '60 "
        "dias', 60)",

        "INSERT INTO TORQA.AUTO_TEXTO (ID_AUTO_TEXTO, NOME, ID_PROCESSO_NOTIFICACAO, TEXTO) VALUES"
        " (TORQA.SQ_AUTO_TEXTO.NEXTVAL, 'Propriedade bloqueada', 8,"
        " 'A propriedade da ordem de compra está bloqueada para compra de gado.')",
        "INSERT INTO TORQA.AUTO_TEXTO (ID_AUTO_TEXTO, NOME, ID_PROCESSO_NOTIFICACAO, TEXTO) VALUES"
        " (TORQA.SQ_AUTO_TEXTO.NEXTVAL, 'Aceite de negociação futura', 2,"
        " 'Confirme o aceite da negociação de gado no mercado futuro.')",

        "INSERT INTO TORQA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME) VALUES"
        " (TORQA_MAT.SQ_INTEGRACAO_API.NEXTVAL, 'NicePlanet - Monitoramento Socioambiental')",
        // The order webhook goes to a receiver on this workstation; nothing leaves the machine.
        "INSERT INTO TORQA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) VALUES"
        " (TORQA_MAT.SQ_INTEGRACAO_API.NEXTVAL, 'ValtorinWebhooks', 'http://127.0.0.1:8089/webhooks/',"
        " 'torqa', 'demo')",
    };
    // The statements carry accented Portuguese text, so they are decoded as UTF-8 before they run.
    // They run in array order.
    for (const char* sql : statements)
        s.execute(QString::fromUtf8(sql));
    {
        // The resource row lives with the call log, apart from the API rows: its key is bound, not selected.
        db::ResultSet api;
        // The name must match the one inserted by the last statement of the array exactly, since
        // the key came from a sequence and is not known here. That earlier insert is also what
        // guarantees the row read below.
        s.execute(
            QStringLiteral(
                "SELECT ID_INTEGRACAO_API FROM TORQA_MAT.INTEGRACAO_API WHERE NOME = 'ValtorinWebhooks'"),
            {}, &api);
        db::Binds b;
        // Takes the first column of the first row, the only column selected. This needs at least
        // one row in the result.
        b.set(QStringLiteral("API"), api.rows.front().front());
        s.execute(QStringLiteral(
                      "INSERT INTO TORQA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API,"
                      " NOME_RECURSO, STORED_PROCEDURE) VALUES (TORQA_MAT.SQ_INTEGRACAO_RECURSO.NEXTVAL,"
                      " :API, 'OrdemCompraAnimais', 'ordem-compra-animais')"),
                  b);
    }

    // Company 1 validates prices by the price table and notifies blocked properties; company 2 buys by the
    // kilogram, validates purchase quotas and monitors properties.
    s.execute(QStringLiteral(
        "INSERT INTO TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO, CODIGO_EMPRESA,"
        " SEQUENCIAL_ESPECIE_TITULO, NATUREZA_OPERACAO_CT, CATEGORIA_ENTRADA_CT, UNIDADE_COMPRA,"
        " VISUALIZA_COMPRA_TRANSFERENCIA, UTILIZA_LIBERACAO_PRECO, PROGRAMA_BONUS, "
        "VALIDA_CADAST_AMBIENTAL_RURAL,"
        " INFORMAR_COMPRADOR_OC, CONTROLE_DESCONTO, CONTA_BANCARIA_FAVORECIDO, UTILIZA_FECHAMENTO_PREVISAO,"
        " VISUALIZA_NEGOCIACAO_PESO_VIVO, SEGMENTAR_ACERTO_VIVO_DESTINO, NEGOCIACAO_PESO_VIVO_LOTE,"
        " ACERTO_POR_IDADE_ANIMAL, WORKFLOW_TABELA_PRECO, INFORMAR_GUIA_RECOLHIMENTO, VALIDAR_COTA_OC,"
        " COTA_ABATE_DATA_DIGITACAO, VALIDAR_COTA_METODO, APROVACAO_PRECO_ACIMA_WF, INFORMAR_PRECO_TABELA_OC,"
        " UTILIZA_CONTRATO_MP, UTILIZA_INTEGRACAO_NICEPLANET, OBRIGAT_NUMERO_MONITORAMENTO,"
        " ID_AUTO_TEXTO_PROPRIEDADE, EMAIL_DEST_BLOQ_PROPRIEDADE, EXIBICAO_ASSESSOR_RECEBIMENTO,"
        " ACEITE_NEGOCIACAO_FUTURA)"
        " VALUES (TORQA_PEC.SQ_PARAMETRO_ORDEM_COMPRA_GADO.NEXTVAL, 1, 1, 1352, 1, 'A', 0, 1, 0, 1, 1, 1, 1, "
        "1, 0, 0,"
        " 0, 0, 0, 1, 2, 0, 'G', 1, 1, 1, 0, 0,"
        " (SELECT MIN(ID_AUTO_TEXTO) FROM TORQA.AUTO_TEXTO WHERE ID_PROCESSO_NOTIFICACAO = 8),"
        " 'compras@valedoaraguaia.com.br;qualidade@valedoaraguaia.com.br', 'R', 0)"));
    // Values match columns by position, so a column added or moved needs the same change in the
    // VALUES list: 'KG', for example, is sixth and lands in UNIDADE_COMPRA. This row fills the
    // NicePlanet API and unit columns, which the row of company 1 leaves out, and in turn leaves
    // out the auto text and e-mail columns filled there. MIN keeps the subselect to a single value
    // even if several names start with NicePlanet, and yields null if none does.
    s.execute(QStringLiteral(
        "INSERT INTO TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO, CODIGO_EMPRESA,"
        " SEQUENCIAL_ESPECIE_TITULO, NATUREZA_OPERACAO_CT, CATEGORIA_ENTRADA_CT, UNIDADE_COMPRA,"
        " VISUALIZA_COMPRA_TRANSFERENCIA, UTILIZA_LIBERACAO_PRECO, PROGRAMA_BONUS, "
        "VALIDA_CADAST_AMBIENTAL_RURAL,"
        " INFORMAR_COMPRADOR_OC, CONTROLE_DESCONTO, CONTA_BANCARIA_FAVORECIDO, UTILIZA_FECHAMENTO_PREVISAO,"
        " VISUALIZA_NEGOCIACAO_PESO_VIVO, SEGMENTAR_ACERTO_VIVO_DESTINO, NEGOCIACAO_PESO_VIVO_LOTE,"
        " ACERTO_POR_IDADE_ANIMAL, WORKFLOW_TABELA_PRECO, INFORMAR_GUIA_RECOLHIMENTO, VALIDAR_COTA_OC,"
        " COTA_ABATE_DATA_DIGITACAO, VALIDAR_COTA_METODO, APROVACAO_PRECO_ACIMA_WF, INFORMAR_PRECO_TABELA_OC,"
        " UTILIZA_CONTRATO_MP, UTILIZA_INTEGRACAO_NICEPLANET, NICEPLANET_ID_API, NICEPLANET_CODIGO_UNIDADE,"
        " OBRIGAT_NUMERO_MONITORAMENTO, EXIBICAO_ASSESSOR_RECEBIMENTO, ACEITE_NEGOCIACAO_FUTURA)"
        " VALUES (TORQA_PEC.SQ_PARAMETRO_ORDEM_COMPRA_GADO.NEXTVAL, 2, 1, 2352, 1, 'KG', 1, 0, 1, 1, 0, 0, "
        "0, 0, 1,"
        " 1, 0, 1, 0, 0, 1, 1, 'F', 0, 0, 0, 1,"
        " (SELECT MIN(ID_INTEGRACAO_API) FROM TORQA_MAT.INTEGRACAO_API WHERE NOME LIKE 'NicePlanet%'),"
        " 'SD-MT-01', 1, 'F', 0)"));

    // One payment form of a company's parameters; forma and especie hold the fixed lookup numbers
    // inserted above.
    struct Forma {
        int empresa;
        int forma;
        int especie;
        // Share in percent, written as 60 and not 0.6.
        double porcentagem;
    };
    // The shares of each company add up to 100, which this function does not check. Company 1 pays
    // 60 at sight (form 1) and 40 at 30 days (form 3), both with kind 1, 'DP'. Company 2 pays 100
    // at 30 days with kind 3, 'BOL', although its parameter row names kind 1.
    const Forma formas[] = {{1, 1, 1, 60}, {1, 3, 1, 40}, {2, 3, 3, 100}};
    for (const auto& f : formas) {
        // Fresh binds for each row, so no value carries over from the previous one.
        db::Binds b;
        b.set(QStringLiteral("EMPRESA"), f.empresa);
        b.set(QStringLiteral("FORMA"), f.forma);
        b.set(QStringLiteral("ESPECIE"), f.especie);
        b.set(QStringLiteral("PORCENTAGEM"), f.porcentagem);
        // INSERT ... SELECT picks up the parameter key through the company, as that key came from
        // a sequence. It adds one row per parameter row found: a company without parameters would
        // get no payment form and raise no error, and one with two parameter rows would get the
        // form twice.
        s.execute(
            QStringLiteral("INSERT INTO TORQA_PEC.PARAMETRO_FORMA_PAGAMENTO (ID_PARAMETRO_FORMA_PAGAMENTO,"
                           " ID_PARAMETRO_ORDEM_COMPRA_GADO, CODIGO_FORMA_PAGAMENTO, "
                           "SEQUENCIAL_ESPECIE_TITULO, PORCENTAGEM)"
                           " SELECT TORQA_PEC.SQ_PARAMETRO_FORMA_PAGAMENTO.NEXTVAL, "
                           "ID_PARAMETRO_ORDEM_COMPRA_GADO, :FORMA,"
                           " :ESPECIE, :PORCENTAGEM FROM TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE "
                           "CODIGO_EMPRESA = :EMPRESA"),
            b);
    }
}

} // namespace erp::erpdb
