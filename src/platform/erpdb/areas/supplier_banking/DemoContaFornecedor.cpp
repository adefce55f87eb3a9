// Demo rows: the paying banks (enabled for electronic remittance, with their layouts) beside a bank that
// is not, suppliers with a PIX key of each type, and a title paid to a favoured party other than its
// supplier.
#include "platform/db/Session.h"
#include "platform/erpdb/DemoData.h"

namespace erp::erpdb {

void generateDemoContaFornecedor(db::Session& s) {
    const char* linhas[] = {
        // Caixa (104) stays without remittance: the editor refuses it as the paying bank.
        "UPDATE TORQA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = NULL WHERE CODIGO_BANCO = 104",
        "UPDATE TORQA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240'"
        " WHERE CODIGO_BANCO IN (1, 33, 41, 341, 356, 399, 409, 422, 637, 745) AND LEIAUTE_PAGFOR IS NULL",
        // PIX suppliers (entities 1 mod 3 carry a phone key): e-mail, CPF/CNPJ and random keys as well.
        "UPDATE TORQA_MAT.FORNECEDOR SET TIPO_CHAVE = '02', CHAVE_PIX = 'FINANCEIRO@FAZENDASANTAFE.COM.BR'"
        " WHERE ID_ENTIDADE = 4",
        "UPDATE TORQA_MAT.FORNECEDOR SET TIPO_CHAVE = '03', CHAVE_PIX = '11222333000181' WHERE ID_ENTIDADE = "
        "7",
        "UPDATE TORQA_MAT.FORNECEDOR SET TIPO_CHAVE = '04', CHAVE_PIX = "
        "'123E4567-E12B-12D1-A456-426655440000'"
        " WHERE ID_ENTIDADE = 10",
        // A title paid to another supplier than its own.
        "UPDATE TORQA_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = (SELECT MIN(F.CODIGO_FORNECEDOR) FROM"
        " TORQA_MAT.FORNECEDOR F WHERE F.FORMA_LANCAMENTO = 'D')"
        " WHERE SEQUENCIAL_TITULO_PAGAR = (SELECT MIN(T.SEQUENCIAL_TITULO_PAGAR) FROM TORQA_FIN.TITULO_PAGAR "
        "T"
        " WHERE T.CODIGO_FORNECEDOR IS NOT NULL AND T.DATA_BAIXA IS NULL AND NVL(T.CODIGO_FAVORECIDO, 0) = "
        "0)",
    };
    for (const char* sql : linhas)
        s.execute(QString::fromUtf8(sql));
}

} // namespace erp::erpdb
