// Schemas TORQA_FIN and TORQA_PCP for the bank setup: bar-code types, field maps, reader settings.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

namespace {
TableDecl tabela(const char* schema, const char* name, std::vector<ColumnDecl> columns, QStringList key) {
    return TableDecl{
        QString::fromLatin1(schema), QString::fromLatin1(name), std::move(columns), std::move(key), {}};
}
const char* const kId = "NUMBER(10)";
} // namespace

void declareTorqaFinBoleto(Catalogue& c) {
    // The bank register's row: the check form's geometry (three checks per sheet share their lines), the
    // default company account, the slip-printing procedure and data other screens keep.
    {
        std::vector<ColumnDecl> banco = {{"HOME_PAGE", "VARCHAR2(100)", ""},
                                         {"QUANTIDADE_LINHAS", "NUMBER(3)", ""},
                                         {"LARGURA", "NUMBER(3)", ""},
                                         {"IMPRESSAO_OITAVOS", "NUMBER(1)", ""},
                                         {"QUANTIDADE_CHEQUES", "NUMBER(1)", ""},
                                         {"SEQUENCIAL_CONTA_CORRENTE", kId, ""},
                                         {"PROCEDURE_IMPRIME_BOLETO", "VARCHAR2(100)", ""},
                                         {"TAXA", "NUMBER(15,4)", ""},
                                         {"ENDERECO", "VARCHAR2(100)", ""},
                                         {"CIDADE", "VARCHAR2(60)", ""},
                                         {"CEP", "VARCHAR2(10)", ""},
                                         {"SEQUENCIAL_CONTA_GARANTIDA", kId, ""},
                                         {"INCIDE_FLUXO", "VARCHAR2(1)", ""},
                                         {"SEQUENCIAL_CONTA_COBRANCA", kId, ""}};
        for (const char* item : {"VALOR", "EXTENSO1", "EXTENSO2", "NOMINAL", "DATA", "ANO"}) {
            const QString i = QString::fromLatin1(item);
            banco.push_back({QStringLiteral("LINHA_") + i, QStringLiteral("NUMBER(3)"), {}});
            for (const char* fim : {"", "_CHEQUE2", "_CHEQUE3"})
                banco.push_back({QStringLiteral("COLUNA_") + i + QString::fromLatin1(fim),
                                 QStringLiteral("NUMBER(3)"),
                                 {}});
        }
        c.addColumns(QStringLiteral("TORQA_FIN.BANCO"), banco);
    }
    // The company accounts as the register finds them: by their own key, agency and name.
    c.addColumns(QStringLiteral("TORQA_FIN.AGENCIA"), {{"SEQUENCIAL_AGENCIA", kId, ""}});
    c.addColumns(QStringLiteral("TORQA_FIN.CONTA_CORRENTE"), {{"SEQUENCIAL_CONTA_CORRENTE", kId, ""},
                                                              {"SEQUENCIAL_AGENCIA", kId, ""},
                                                              {"NOME", "VARCHAR2(60)", ""}});

    // The kinds of slip a bank issues; CODIGO_BARRA_PADRAO 1 marks the bank's default kind.
    c.add(tabela("TORQA_FIN", "TIPO_CODBAR",
                 {{"ID_TIPO_CODBAR", kId, "NOT NULL"},
                  {"DESCRICAO", "VARCHAR2(100)", "NOT NULL"},
                  {"CODIGO_BANCO", "NUMBER(5)", "NOT NULL"},
                  {"CODIGO_BARRA_PADRAO", "NUMBER(1)", "DEFAULT 0"}},
                 {"ID_TIPO_CODBAR"}));
    c.add(IndexDecl{"TORQA_FIN.TIPO_CODBAR", "IX_TIPO_CODBAR_BANCO", {"CODIGO_BANCO"}});
    c.add(SequenceDecl{"TORQA_FIN.SQ_TIPO_CODBAR", 100});

    // A bank's field map: which run of a slip's code (TIPO 0 bar code, 1 typeable line) goes to which
    // column of the modality row.
    c.add(tabela("TORQA_FIN", "CONFIG_BOLETO",
                 {{"SEQUENCIAL_CONFIG_BOLETO", kId, "NOT NULL"},
                  {"ORDEM", kId, ""},
                  {"CODIGO_BANCO", "NUMBER(5)", "NOT NULL"},
                  {"NOME_CAMPO", "VARCHAR2(30)", "NOT NULL"},
                  {"POSICAO", "NUMBER(3)", "NOT NULL"},
                  {"TAMANHO", "NUMBER(3)", "NOT NULL"},
                  {"DESCRICAO", "VARCHAR2(60)", ""},
                  {"TIPO", "NUMBER(1)", "NOT NULL"}},
                 {"SEQUENCIAL_CONFIG_BOLETO"}));
    c.add(IndexDecl{"TORQA_FIN.CONFIG_BOLETO", "IX_CONFIG_BOLETO_BANCO", {"CODIGO_BANCO", "TIPO"}});
    c.add(SequenceDecl{"TORQA_FIN.SQ_CONFIG_BOLETO", 1000});
    // A map row applies to the slips of its bank's default bar-code type: one view row per map row, so the
    // register reads each row once and a type finds its issuing bank's map.
    c.add(
        ViewDecl{"TORQA_FIN.V_CONFIG_BOLETO",
                 "SELECT C.SEQUENCIAL_CONFIG_BOLETO, C.ORDEM, C.CODIGO_BANCO, C.NOME_CAMPO, C.POSICAO, "
                 "C.TAMANHO, C.DESCRICAO, C.TIPO, (SELECT MIN(T.ID_TIPO_CODBAR) FROM TORQA_FIN.TIPO_CODBAR T "
                 "WHERE T.CODIGO_BANCO = C.CODIGO_BANCO AND T.CODIGO_BARRA_PADRAO = 1) ID_TIPO_CODBAR "
                 "FROM TORQA_FIN.CONFIG_BOLETO C"});

    // The serial reader of a workstation, per company.
    c.add(tabela("TORQA_PCP", "PARAMETRO_BALANCA",
                 {{"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                  {"ESTACAO", "VARCHAR2(60)", "NOT NULL"},
                  {"PORTA_LEITOR", "VARCHAR2(60)", ""},
                  {"BITS_SEGUNDOS_LEITOR", "NUMBER(6)", ""},
                  {"BITS_DADOS_LEITOR", "NUMBER(2)", ""},
                  {"BITS_PARADA_LEITOR", "NUMBER(3,1)", ""},
                  {"PARIDADE_LEITOR", "VARCHAR2(20)", ""},
                  {"CONTROLE_FLUXO_LEITOR", "VARCHAR2(20)", ""}},
                 {"CODIGO_EMPRESA", "ESTACAO"}));
}

} // namespace erp::erpdb
