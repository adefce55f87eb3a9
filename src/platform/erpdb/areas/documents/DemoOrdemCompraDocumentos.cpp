// Demo rows the order's printed documents and its e-mail read: the companies' addresses and buyers'
// mailbox (no mail server: messages go to the outbox), the producers' contacts, the properties' addresses,
// banks, a few advances, and the acceptance terms.
#include "platform/db/Session.h"
#include "platform/erpdb/DemoData.h"

namespace erp::erpdb {

void generateDemoDocumentosOrdemCompra(db::Session& s) {
    const char* linhas[] = {
        "UPDATE TORQA_FIS.EMPRESA SET ENDERECO = 'Rodovia BR-153', NUMERO = 'Km ' || (10 * CODIGO_EMPRESA),"
        " FONE = '(62) 3200-' || (1000 + CODIGO_EMPRESA), FAX = '(62) 3200-' || (2000 + CODIGO_EMPRESA),"
        " INSCRICAO_ESTADUAL = '10' || (1000000 + CODIGO_EMPRESA),"
        " E_MAIL_COMPRADOR = 'compras' || CODIGO_EMPRESA || '@frigorifico-demo.com.br',"
        " UTILIZA_AUTENTICACAO_SERVIDOR = 0, GRAVAR_SENHA_AUTENTICACAO = 0, POSSUI_CONEXAO_SEGURA_SSL = 0",
        // Every tenth producer has no address, so "Enviar" shows its refusal.
        "UPDATE TORQA_VEN.ENTIDADE SET E_MAIL = 'pecuarista' || ID_ENTIDADE || '@fazenda-demo.com.br',"
        " FONE = '(64) 3621-' || (1000 + ID_ENTIDADE) WHERE ID_ENTIDADE <= 300 AND MOD(ID_ENTIDADE, 10) <> 0",
        "UPDATE TORQA_PEC.PROPRIEDADE_RURAL SET ENDERECO = 'Estrada Vicinal', NUMERO = 'Km ' ||"
        " MOD(ID_PROPRIEDADE_RURAL, 40), INSCRICAO_PRODUTOR = '11' || (1000000 + ID_PROPRIEDADE_RURAL)",
        "UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET TERMO_DE_ACEITE = 'O produtor declara estar de "
        "acordo"
        " com as quantidades, preços e condições de pagamento desta Ordem de Compra.'",
        "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil S.A.')",
        "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (104, 'Caixa Econômica Federal')",
        "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Banco Bradesco S.A.')",
        "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (756, 'Banco Cooperativo Sicoob')",
        // An advance for the purchase on every seventh order, paid two days after it.
        "INSERT INTO TORQA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO,"
        " DATA_PAGAMENTO, VALOR, TIPO, FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CODIGO_BANCO, AGENCIA, "
        "CONTA_CORRENTE,"
        " TIPO_CONTA, DEDUZ_ACERTO_FINAL, CODIGO_EMPRESA_LOCAL)"
        " SELECT TORQA_PEC.SQ_ADIANTAMENTO_COMPRA_GADO.NEXTVAL, C.ID_ORDEM_COMPRA_GADO, C.DATA_COMPRA + 2,"
        " ROUND(C.VALOR_TOTAL * 0.2, 2), 'COMPRA', E.NOME, E.TIPO_PESSOA,"
        " CASE MOD(C.ID_ORDEM_COMPRA_GADO, 4) WHEN 0 THEN 1 WHEN 1 THEN 104 WHEN 2 THEN 237 ELSE 756 END,"
        " '' || (1000 + MOD(C.ID_ORDEM_COMPRA_GADO * 37, 9000)),"
        " (100000 + MOD(C.ID_ORDEM_COMPRA_GADO * 7919, 900000)) || '-' || MOD(C.ID_ORDEM_COMPRA_GADO, 10),"
        " 1, 1, C.CODIGO_EMPRESA"
        " FROM TORQA_PEC.ORDEM_COMPRA_GADO C JOIN TORQA_VEN.ENTIDADE E ON E.ID_ENTIDADE = "
        "C.ID_ENTIDADE_PROPRIETARIO"
        " WHERE MOD(C.ID_ORDEM_COMPRA_GADO, 7) = 0 AND C.SITUACAO <> 'CA'",
    };
    for (const char* sql : linhas)
        s.execute(QString::fromUtf8(sql));
}

} // namespace erp::erpdb
