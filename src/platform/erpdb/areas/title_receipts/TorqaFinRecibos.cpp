// Columns and the title view the payment receipts read.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqaFinRecibos(Catalogue& c) {
    // "LAYOUT_B" .. "LAYOUT_F"; anything else (or nothing) is layout A.
    c.addColumns("TORQA.CONFIG_TORQA", {{"IMPRIME_RECIBO_PAGAR", "VARCHAR2(20)", ""}});
    // Settle kinds that pay (PAGAR 1) with TIPO "B", "C" or "D" make the receipts' payment lines.
    c.addColumns("TORQA_FIN.TIPO_BAIXA", {{"PAGAR", "NUMBER(1)", ""}});
    c.addColumns("TORQA_FIS.EMPRESA", {{"CEP", "VARCHAR2(9)", ""}, {"TIPO_PESSOA", "VARCHAR2(1)", ""}});
    const std::vector<ColumnDecl> endereco{{"ENDERECO", "VARCHAR2(60)", ""},
                                           {"NUMERO", "VARCHAR2(10)", ""},
                                           {"CIDADE", "VARCHAR2(60)", ""},
                                           {"UF", "VARCHAR2(2)", ""},
                                           {"FONE", "VARCHAR2(20)", ""}};
    c.addColumns("TORQA_MAT.FORNECEDOR", endereco);
    // A title with whom it pays (the client when the title has one, else the supplier) and its company. The
    // client registry here holds no address: a client is known by name and document (11 digits a person).
    c.add(ViewDecl{
        "TORQA_FIN.V_TITULO_PAGAR",
        "SELECT T.*,"
        " DECODE(T.CODIGO_CLIENTE, NULL, F.RAZAO_SOCIAL, CL.NOME) RAZAO_SOCIAL,"
        " DECODE(T.CODIGO_CLIENTE, NULL, F.ENDERECO || DECODE(F.NUMERO, NULL, NULL, ', ' || F.NUMERO))"
        " ENDERECO,"
        " DECODE(T.CODIGO_CLIENTE, NULL, F.CIDADE) CIDADE,"
        " DECODE(T.CODIGO_CLIENTE, NULL, F.UF) UF,"
        " DECODE(T.CODIGO_CLIENTE, NULL, F.CGC, CL.CGC) CGC,"
        " DECODE(T.CODIGO_CLIENTE, NULL, F.TIPO_PESSOA, DECODE(LENGTH(CL.CGC), 11, 'F', 'J')) TIPO_PESSOA,"
        " DECODE(T.CODIGO_CLIENTE, NULL, F.FONE) FONE,"
        " F.CODIGO_BANCO BANCO_FORNECEDOR,"
        " F.CODIGO_AGENCIA || DECODE(F.DIGITO_AGENCIA, NULL, NULL, '-' || F.DIGITO_AGENCIA) "
        "AGENCIA_FORNECEDOR,"
        " F.CONTA_CORRENTE_FORNECEDOR || DECODE(F.DIGITO_CONTA_CORRENTE, NULL, NULL, '-' ||"
        " F.DIGITO_CONTA_CORRENTE) CONTA_FORNECEDOR,"
        " EM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EM.CIDADE CIDADE_EMPRESA"
        " FROM TORQA_FIN.TITULO_PAGAR T, TORQA_MAT.FORNECEDOR F, TORQA_FIN.CLIENTE CL, TORQA_FIS.EMPRESA EM"
        " WHERE T.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR(+)"
        " AND T.CODIGO_CLIENTE = CL.CODIGO_CLIENTE(+)"
        " AND T.CODIGO_EMPRESA = EM.CODIGO_EMPRESA(+)"});
}

} // namespace erp::erpdb
