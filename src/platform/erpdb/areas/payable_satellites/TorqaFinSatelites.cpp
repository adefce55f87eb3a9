// The satellites of a payable title (TORQA_FIN), the allocation's charts (TORQA_GER commitments and cost
// objects, TORQA_FIS ledger accounts and histories), the entry invoice's cost rows and allocation tables.
#include "platform/erpdb/areas/AreaSupport.h"

namespace erp::erpdb {

using namespace area;

namespace {

// Columns another area of the same rank may declare too: only the missing ones are added.
void colunas(Catalogue& c, const char* tabela, std::vector<ColumnDecl> novas) {
    const TableDecl* t = c.findTable(QString::fromLatin1(tabela));
    std::vector<ColumnDecl> faltam;
    for (auto& n : novas) {
        bool existe = false;
        for (const auto& col : t->columns)
            existe = existe || col.name.compare(n.name, Qt::CaseInsensitive) == 0;
        if (!existe) faltam.push_back(std::move(n));
    }
    if (!faltam.empty()) c.addColumns(QString::fromLatin1(tabela), faltam);
}
} // namespace

void declareTorqaFinSatelites(Catalogue& c) {
    // The title's cost rows. ORIGEM "A" rows keep commitment and cost object; "N" rows come from the
    // entry invoice, "T" from an allocation table.
    c.add(tabela("TORQA_FIN", "CUSTO_TITULO_PAGAR",
                 {{"ID_CUSTO_TITULO_PAGAR", kId, "NOT NULL"},
                  {"SEQUENCIAL_TITULO_PAGAR", kId, "NOT NULL"},
                  {"CODIGO_EMPENHO", kId, ""},
                  {"CODIGO_OBJETO_CUSTO", kId, ""},
                  {"VALOR", kValor, ""},
                  {"ORIGEM", "VARCHAR2(1)", ""},
                  {"OBSERVACAO", "VARCHAR2(500)", ""},
                  {"ID_HISTORICO", kId, ""}},
                 {"ID_CUSTO_TITULO_PAGAR"}));
    c.add(
        IndexDecl{"TORQA_FIN.CUSTO_TITULO_PAGAR", "IX_CUSTO_TITULO_PAGAR_TIT", {"SEQUENCIAL_TITULO_PAGAR"}});
    c.add(SequenceDecl{"TORQA_FIN.SQ_CUSTO_TITULO_PAGAR", 1000});

    // A title's number is looked for before instalments are created under it.
    c.add(IndexDecl{"TORQA_FIN.TITULO_PAGAR", "IX_TITULO_PAGAR_NUMERO", {"NUMERO_TITULO"}});

    // Who may change the allocation, delete occurrences.
    colunas(c, "TORQA_RH.FUNCIONARIO",
            {{"PERMITE_EXCLUIR_DISTRIB_FIN", kFlag, ""}, {"PERMITE_EXCLUIR_OCORRENCIA", kFlag, ""}});
    // Titles of a species with the flag 1 must be allocated to their whole value.
    colunas(c, "TORQA_FIN.ESPECIE_TITULO", {{"OBRIGATORIO_RATEIO_CUSTO_PAGAR", kFlag, ""}});
    // From this day on an entry invoice's titles take their cost rows from the invoice.
    colunas(c, "TORQA.CONFIG_TORQA", {{"DATA_SISTEMA_CUSTO_NE", "DATE", ""}});
    colunas(c, "TORQA_MAT.NOTA_ENTRADA",
            {{"ORIGEM", "VARCHAR2(1)", ""}, {"DATA_ENTRADA", "DATE", ""}, {"VALOR_TOTAL", kValor, ""}});
    // The invoice's own distribution, which its titles' cost rows follow.
    c.add(tabela("TORQA_MAT", "NOTA_ENTRADA_CUSTO",
                 {{"ID_NOTA_ENTRADA_CUSTO", kId, "NOT NULL"},
                  {"SEQUENCIAL_NOTA_ENTRADA", kId, "NOT NULL"},
                  {"CODIGO_EMPENHO", kId, ""},
                  {"CODIGO_OBJETO_CUSTO", kId, ""},
                  {"VALOR", kValor, ""}},
                 {"ID_NOTA_ENTRADA_CUSTO"}));

    // Cost objects; the commitments' links are per company, with the ledger account of the pair.
    c.add(tabela(
        "TORQA_GER", "OBJETO_CUSTO",
        {{"ID_OBJETO_CUSTO", kId, "NOT NULL"}, {"DESCRICAO", "VARCHAR2(100)", ""}, {"ATIVO", kFlag, ""}},
        {"ID_OBJETO_CUSTO"}));
    colunas(c, "TORQA_GER.EMPENHO_CONTA", {{"CODIGO_EMPRESA", "NUMBER(5)", ""}, {"CONTA", kId, ""}});
    // Commitment groups: TIPO "D" expenses, "I" non-operating.
    if (!c.findTable(QStringLiteral("TORQA_GER.GRUPO_EMPENHO")))
        c.add(tabela("TORQA_GER", "GRUPO_EMPENHO",
                     {{"CODIGO_GRUPO_EMPENHO", "NUMBER(5)", "NOT NULL"},
                      {"DESCRICAO", "VARCHAR2(60)", ""},
                      {"TIPO", "VARCHAR2(1)", ""}},
                     {"CODIGO_GRUPO_EMPENHO"}));
    // The unified chart: a ledger account's key, whether it takes a cost centre, its cost objects.
    colunas(c, "TORQA_FIS.CONTA_CONTABIL",
            {{"CODIGO_CONTA_CONTABIL", kId, ""}, {"POSSUI_CENTRO_CUSTO", kFlag, ""}});
    c.add(tabela("TORQA_FIS", "CONTA_CONTABIL_OBJETO_CUSTO",
                 {{"CODIGO_CONTA_CONTABIL", kId, "NOT NULL"}, {"ID_OBJETO_CUSTO", kId, "NOT NULL"}},
                 {"CODIGO_CONTA_CONTABIL", "ID_OBJETO_CUSTO"}));
    // Accounting histories.
    c.add(tabela("TORQA_FIS", "HISTORICO",
                 {{"ID_HISTORICO", kId, "NOT NULL"},
                  {"CODIGO_HISTORICO", kId, "NOT NULL"},
                  {"DESCRICAO", "VARCHAR2(100)", ""}},
                 {"ID_HISTORICO"}));
    // Allocation tables: the share of each commitment and cost object, in per cent.
    c.add(tabela("TORQA_GER", "TABELA_RATEIO",
                 {{"ID_TABELA_RATEIO", kId, "NOT NULL"}, {"DESCRICAO", "VARCHAR2(100)", ""}},
                 {"ID_TABELA_RATEIO"}));
    c.add(tabela("TORQA_GER", "TABELA_RATEIO_ITEM",
                 {{"ID_TABELA_RATEIO_ITEM", kId, "NOT NULL"},
                  {"ID_TABELA_RATEIO", kId, "NOT NULL"},
                  {"CODIGO_EMPENHO", kId, ""},
                  {"CODIGO_OBJETO_CUSTO", kId, ""},
                  {"PERCENTUAL", "NUMBER(7,4)", ""}},
                 {"ID_TABELA_RATEIO_ITEM"}));

    // Occurrence types: COMPLEMENTO 1 takes a complement of TIPO_COMPLEMENTO ("D" date, "C" from the
    // title by CAMPO_MODIFICACAO, "V" none, "N" a number); ATUALIZA_TITULO 1 changes the title.
    c.add(tabela("TORQA_FIN", "OCORRENCIA_PAGAR",
                 {{"ID_OCORRENCIA_PAGAR", kId, "NOT NULL"},
                  {"DESCRICAO", "VARCHAR2(60)", ""},
                  {"CAMPO_MODIFICACAO", "VARCHAR2(1)", ""},
                  {"COMPLEMENTO", kFlag, ""},
                  {"TIPO_COMPLEMENTO", "VARCHAR2(1)", ""},
                  {"TIPO_MODIFICACAO", "VARCHAR2(1)", ""},
                  {"ATUALIZA_TITULO", kFlag, ""}},
                 {"ID_OCORRENCIA_PAGAR"}));
    // A type with users listed here is theirs alone.
    c.add(tabela("TORQA_FIN", "OCORRENCIA_PAGAR_USUARIO",
                 {{"ID_OCORRENCIA_PAGAR", kId, "NOT NULL"}, {"USUARIO", "VARCHAR2(30)", "NOT NULL"}},
                 {"ID_OCORRENCIA_PAGAR", "USUARIO"}));
    c.add(tabela("TORQA_FIN", "HISTORICO_OCORRENCIA",
                 {{"ID_HISTORICO_OCORRENCIA", kId, "NOT NULL"},
                  {"ID_OCORRENCIA_PAGAR", kId, ""},
                  {"SEQUENCIAL_TITULO_PAGAR", kId, "NOT NULL"},
                  {"DATA", "DATE", ""},
                  {"USUARIO", "VARCHAR2(30)", ""},
                  {"COMPLEMENTO", "VARCHAR2(60)", ""},
                  {"OBSERVACAO", "VARCHAR2(1024)", ""},
                  {"DATA_CRIACAO", "DATE", ""},
                  {"SEQUENCIAL_NOTA_ENTRADA", kId, ""},
                  {"ORIGEM", "VARCHAR2(1)", ""},
                  // What the occurrence changed on the title had been before, to give it back.
                  {"VALOR_ANTERIOR", "VARCHAR2(60)", ""}},
                 {"ID_HISTORICO_OCORRENCIA"}));
    c.add(IndexDecl{
        "TORQA_FIN.HISTORICO_OCORRENCIA", "IX_HISTORICO_OCORRENCIA_TIT", {"SEQUENCIAL_TITULO_PAGAR"}});
    c.add(SequenceDecl{"TORQA_FIN.SQ_HISTORICO_OCORRENCIA", 1000});
    // An occurrence of a type with ATUALIZA_TITULO 1 changes its title as it is inserted, by the type's
    // CAMPO_MODIFICACAO: "V" the due date to the complement's date (DDMMYYYY; a complement that is no date
    // changes nothing), "U" the title's number and "R" the bank's number to the complement. The value the
    // title had is kept in the occurrence's VALOR_ANTERIOR and given back when the occurrence is deleted
    // (they leave last created first). Other types change nothing.
    c.add(TriggerDecl{QStringLiteral("OCORRENCIA_ATUALIZA_TITULO"), QStringLiteral(R"SQL(
CREATE TRIGGER TORQA_FIN__OCORRENCIA_ATUALIZA_TITULO AFTER INSERT ON TORQA_FIN__HISTORICO_OCORRENCIA
FOR EACH ROW WHEN (SELECT ATUALIZA_TITULO FROM TORQA_FIN__OCORRENCIA_PAGAR
                    WHERE ID_OCORRENCIA_PAGAR = NEW.ID_OCORRENCIA_PAGAR) = 1
BEGIN
  UPDATE TORQA_FIN__HISTORICO_OCORRENCIA SET VALOR_ANTERIOR =
    (SELECT CASE O.CAMPO_MODIFICACAO WHEN 'V' THEN CAST(T.DATA_VENCIMENTO AS TEXT) WHEN 'U' THEN T.NUMERO_TITULO
            WHEN 'R' THEN T.NUMERO_TITULO_BANCO END
       FROM TORQA_FIN__TITULO_PAGAR T, TORQA_FIN__OCORRENCIA_PAGAR O
      WHERE T.SEQUENCIAL_TITULO_PAGAR = NEW.SEQUENCIAL_TITULO_PAGAR AND O.ID_OCORRENCIA_PAGAR = NEW.ID_OCORRENCIA_PAGAR)
   WHERE ID_HISTORICO_OCORRENCIA = NEW.ID_HISTORICO_OCORRENCIA;
  UPDATE TORQA_FIN__TITULO_PAGAR SET
    DATA_VENCIMENTO = CASE WHEN (SELECT CAMPO_MODIFICACAO FROM TORQA_FIN__OCORRENCIA_PAGAR
                                  WHERE ID_OCORRENCIA_PAGAR = NEW.ID_OCORRENCIA_PAGAR) = 'V'
                            AND length(NEW.COMPLEMENTO) = 8
                            AND date(julianday(substr(NEW.COMPLEMENTO, 5, 4) || '-' || substr(NEW.COMPLEMENTO, 3, 2)
                                               || '-' || substr(NEW.COMPLEMENTO, 1, 2))) =
                                substr(NEW.COMPLEMENTO, 5, 4) || '-' || substr(NEW.COMPLEMENTO, 3, 2) || '-' ||
                                substr(NEW.COMPLEMENTO, 1, 2)
                      THEN julianday(substr(NEW.COMPLEMENTO, 5, 4) || '-' || substr(NEW.COMPLEMENTO, 3, 2) || '-' ||
                                     substr(NEW.COMPLEMENTO, 1, 2)) - julianday('1899-12-30')
                      ELSE DATA_VENCIMENTO END,
    NUMERO_TITULO = CASE WHEN (SELECT CAMPO_MODIFICACAO FROM TORQA_FIN__OCORRENCIA_PAGAR
                                WHERE ID_OCORRENCIA_PAGAR = NEW.ID_OCORRENCIA_PAGAR) = 'U'
                    THEN NEW.COMPLEMENTO ELSE NUMERO_TITULO END,
    NUMERO_TITULO_BANCO = CASE WHEN (SELECT CAMPO_MODIFICACAO FROM TORQA_FIN__OCORRENCIA_PAGAR
                                      WHERE ID_OCORRENCIA_PAGAR = NEW.ID_OCORRENCIA_PAGAR) = 'R'
                          THEN NEW.COMPLEMENTO ELSE NUMERO_TITULO_BANCO END
   WHERE SEQUENCIAL_TITULO_PAGAR = NEW.SEQUENCIAL_TITULO_PAGAR;
END;
CREATE TRIGGER TORQA_FIN__OCORRENCIA_DESFAZ_TITULO AFTER DELETE ON TORQA_FIN__HISTORICO_OCORRENCIA
FOR EACH ROW WHEN (SELECT ATUALIZA_TITULO FROM TORQA_FIN__OCORRENCIA_PAGAR
                    WHERE ID_OCORRENCIA_PAGAR = OLD.ID_OCORRENCIA_PAGAR) = 1
BEGIN
  UPDATE TORQA_FIN__TITULO_PAGAR SET
    DATA_VENCIMENTO = CASE WHEN (SELECT CAMPO_MODIFICACAO FROM TORQA_FIN__OCORRENCIA_PAGAR
                                  WHERE ID_OCORRENCIA_PAGAR = OLD.ID_OCORRENCIA_PAGAR) = 'V'
                      THEN CAST(OLD.VALOR_ANTERIOR AS REAL) ELSE DATA_VENCIMENTO END,
    NUMERO_TITULO = CASE WHEN (SELECT CAMPO_MODIFICACAO FROM TORQA_FIN__OCORRENCIA_PAGAR
                                WHERE ID_OCORRENCIA_PAGAR = OLD.ID_OCORRENCIA_PAGAR) = 'U'
                    THEN OLD.VALOR_ANTERIOR ELSE NUMERO_TITULO END,
    NUMERO_TITULO_BANCO = CASE WHEN (SELECT CAMPO_MODIFICACAO FROM TORQA_FIN__OCORRENCIA_PAGAR
                                      WHERE ID_OCORRENCIA_PAGAR = OLD.ID_OCORRENCIA_PAGAR) = 'R'
                          THEN OLD.VALOR_ANTERIOR ELSE NUMERO_TITULO_BANCO END
   WHERE SEQUENCIAL_TITULO_PAGAR = OLD.SEQUENCIAL_TITULO_PAGAR;
END;
)SQL"),
                      QStringLiteral(R"SQL(
CREATE FUNCTION TORQA_FIN.OCORRENCIA_ATUALIZA_TITULO() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  campo TEXT;
  dia DOUBLE PRECISION;
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT O.CAMPO_MODIFICACAO INTO campo FROM TORQA_FIN.OCORRENCIA_PAGAR O
     WHERE O.ID_OCORRENCIA_PAGAR = NEW.ID_OCORRENCIA_PAGAR AND O.ATUALIZA_TITULO = 1;
    IF campo IS NULL OR campo NOT IN ('V', 'U', 'R') THEN RETURN NULL; END IF;
    UPDATE TORQA_FIN.HISTORICO_OCORRENCIA SET VALOR_ANTERIOR =
      (SELECT CASE campo WHEN 'V' THEN T.DATA_VENCIMENTO::TEXT WHEN 'U' THEN T.NUMERO_TITULO
              ELSE T.NUMERO_TITULO_BANCO END
         FROM TORQA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = NEW.SEQUENCIAL_TITULO_PAGAR)
     WHERE ID_HISTORICO_OCORRENCIA = NEW.ID_HISTORICO_OCORRENCIA;
    IF campo = 'V' THEN
      BEGIN
        IF NEW.COMPLEMENTO ~ '^[0-9]{8}$' THEN
          dia := make_date(substr(NEW.COMPLEMENTO, 5, 4)::INT, substr(NEW.COMPLEMENTO, 3, 2)::INT,
                           substr(NEW.COMPLEMENTO, 1, 2)::INT) - DATE '1899-12-30';
        END IF;
      EXCEPTION WHEN OTHERS THEN
        dia := NULL;
      END;
      IF dia IS NOT NULL THEN
        UPDATE TORQA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = dia
         WHERE SEQUENCIAL_TITULO_PAGAR = NEW.SEQUENCIAL_TITULO_PAGAR;
      END IF;
    ELSIF campo = 'U' THEN
      UPDATE TORQA_FIN.TITULO_PAGAR SET NUMERO_TITULO = NEW.COMPLEMENTO
       WHERE SEQUENCIAL_TITULO_PAGAR = NEW.SEQUENCIAL_TITULO_PAGAR;
    ELSE
      UPDATE TORQA_FIN.TITULO_PAGAR SET NUMERO_TITULO_BANCO = NEW.COMPLEMENTO
       WHERE SEQUENCIAL_TITULO_PAGAR = NEW.SEQUENCIAL_TITULO_PAGAR;
    END IF;
  ELSE
    SELECT O.CAMPO_MODIFICACAO INTO campo FROM TORQA_FIN.OCORRENCIA_PAGAR O
     WHERE O.ID_OCORRENCIA_PAGAR = OLD.ID_OCORRENCIA_PAGAR AND O.ATUALIZA_TITULO = 1;
    IF campo = 'V' THEN
      UPDATE TORQA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = OLD.VALOR_ANTERIOR::DOUBLE PRECISION
       WHERE SEQUENCIAL_TITULO_PAGAR = OLD.SEQUENCIAL_TITULO_PAGAR;
    ELSIF campo = 'U' THEN
      UPDATE TORQA_FIN.TITULO_PAGAR SET NUMERO_TITULO = OLD.VALOR_ANTERIOR
       WHERE SEQUENCIAL_TITULO_PAGAR = OLD.SEQUENCIAL_TITULO_PAGAR;
    ELSIF campo = 'R' THEN
      UPDATE TORQA_FIN.TITULO_PAGAR SET NUMERO_TITULO_BANCO = OLD.VALOR_ANTERIOR
       WHERE SEQUENCIAL_TITULO_PAGAR = OLD.SEQUENCIAL_TITULO_PAGAR;
    END IF;
  END IF;
  RETURN NULL;
END $f$;
CREATE TRIGGER OCORRENCIA_ATUALIZA_TITULO AFTER INSERT OR DELETE ON TORQA_FIN.HISTORICO_OCORRENCIA
  FOR EACH ROW EXECUTE FUNCTION TORQA_FIN.OCORRENCIA_ATUALIZA_TITULO();
)SQL")});
    c.add(tabela("TORQA_FIN", "OCORRENCIA_LOGISTICA",
                 {{"ID_HISTORICO_OCORRENCIA", kId, "NOT NULL"}, {"ID_OCORRENCIA_LOGISTICA", kId, "NOT NULL"}},
                 {"ID_HISTORICO_OCORRENCIA", "ID_OCORRENCIA_LOGISTICA"}));

    // Files attached to a title; their bytes travel only when saved or opened.
    c.add(tabela("TORQA_FIN", "TITULO_PAGAR_ANEXOS",
                 {{"ID_TITULO_PAGAR_ANEXOS", kId, "NOT NULL"},
                  {"SEQUENCIAL_TITULO_PAGAR", kId, "NOT NULL"},
                  {"DESCRICAO", "VARCHAR2(250)", ""},
                  {"NOME_ARQUIVO", "VARCHAR2(255)", ""},
                  {"ARQUIVO", "BLOB", ""}},
                 {"ID_TITULO_PAGAR_ANEXOS"}));
    c.add(IndexDecl{
        "TORQA_FIN.TITULO_PAGAR_ANEXOS", "IX_TITULO_PAGAR_ANEXOS_TIT", {"SEQUENCIAL_TITULO_PAGAR"}});
    c.add(SequenceDecl{"TORQA_FIN.SQ_TITULO_PAGAR_ANEXOS", 1000});
}

} // namespace erp::erpdb
