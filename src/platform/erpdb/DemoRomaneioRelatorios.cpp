// Demo rows of the report romaneios, after the text romaneio's: a condemned carcass sent to rendering on
// every weighed lot, one slaughter record per carcass (the lot's first record is its first carcass) with
// sex, age, carcass typification, destination and chamber, kilo-discounting occurrences, the producer's
// invoice and transit permit of each lot, its farm weight, and the negotiation grouped by unit value.
#include "platform/db/Session.h"
#include "platform/erpdb/DemoData.h"

namespace erp::erpdb {

namespace {

// Runs a query without binds and returns its rows, so that callers can write to the same tables
// while looping over them. The text is read as Latin-1, so keep it to plain ASCII.
db::ResultSet linhas(db::Session& s, const char* sql) {
    db::ResultSet rs;
    s.execute(QString::fromLatin1(sql), {}, &rs);
    return rs;
}

// One record per weighed carcass, in weighing order per lot: the lot's register (when it has none of its
// own carcass yet) takes the first one.
void registros(db::Session& s) {
    // NOT EXISTS leaves out carcasses that already have a record. The last column is the lot's
    // lowest record without a carcass, read before the loop writes anything, so it is the same on
    // all rows of a lot and only the first may use it. The loop relies on the ORDER BY to keep a
    // lot's rows together.
    const db::ResultSet carcacas = linhas(
        s, "SELECT C.ID_CARCACA_PESAGEM, C.ID_LOTE_ABATE, C.ID_ESPECIE_GADO, E.SEXO, C.ID_TIPIFICACAO_GADO,"
           " C.ID_QUALIDADE_CARCACA, L.DATA, (SELECT MIN(R.ID_REGISTRO_ABATE) FROM TORQA_PEC.REGISTRO_ABATE R"
           " WHERE R.ID_LOTE_ABATE = C.ID_LOTE_ABATE AND R.ID_CARCACA_PESAGEM IS NULL)"
           " FROM TORQA_PEC.CARCACA_PESAGEM C, TORQA_PEC.ESPECIE_GADO E, TORQA_PEC.LOTE_ABATE L"
           " WHERE E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO AND L.ID_LOTE_ABATE = C.ID_LOTE_ABATE"
           " AND NOT EXISTS (SELECT 1 FROM TORQA_PEC.REGISTRO_ABATE R2 WHERE R2.ID_CARCACA_PESAGEM ="
           " C.ID_CARCACA_PESAGEM) ORDER BY C.ID_LOTE_ABATE, C.ID_CARCACA_PESAGEM");
    // Starts as an invalid variant, which differs from a real lot id, so the first row opens a new
    // lot.
    QVariant lote;
    int sequencia = 0;
    for (const auto& c : carcacas.rows) {
        const bool primeiro = c.at(1) != lote;
        // Numbering restarts with each lot: rows of lots 10, 10 and 11 get 1, 2 and 1.
        sequencia = primeiro ? 1 : sequencia + 1;
        lote = c.at(1);
        const qlonglong id = c.at(0).toLongLong();
        db::Binds b;
        // The first carcass takes the lot's free record if there is one; otherwise the key comes
        // from the carcass, so carcass 41 gets 3000041. Carcass ids do not repeat in the result,
        // so neither do these keys.
        b.set(QStringLiteral("REG"), primeiro && !c.at(7).isNull() ? c.at(7) : QVariant(id + 3000000));
        b.set(QStringLiteral("CARCACA"), id);
        b.set(QStringLiteral("LOTE"), c.at(1));
        b.set(QStringLiteral("DATA"), c.at(6));
        b.set(QStringLiteral("SEQ"), sequencia);
        b.set(QStringLiteral("ESPECIE"), c.at(2));
        b.set(QStringLiteral("SEXO"), c.at(3));
        b.set(QStringLiteral("TIPIFICACAO"), c.at(4));
        b.set(QStringLiteral("QUALIDADE"), c.at(5));
        // Age, carcass typification and address are derived from the id, so they vary yet repeat
        // on each run. Carcass 41 gets age 3, typification 1 and address 990002. The values must
        // stay within the rows that generateDemoRomaneioRelatorios inserts first for typifications
        // and addresses.
        b.set(QStringLiteral("IDADE"), 1 + id % 3);
        b.set(QStringLiteral("TC"), id % 13 == 0 ? 2 : 1);
        b.set(QStringLiteral("ENDERECO"), 990001 + id % 2);
        // Must be the same test that chose :REG: with an existing key the INSERT would collide,
        // and with a new key the UPDATE would find no row. The UPDATE leaves the record's own lot
        // and date as they are.
        if (primeiro && !c.at(7).isNull())
            s.execute(QStringLiteral(
                          "UPDATE TORQA_PEC.REGISTRO_ABATE SET ID_CARCACA_PESAGEM = :CARCACA,"
                          " SEQUENCIA_ABATE = :SEQ, ID_ESPECIE = :ESPECIE, SEXO = :SEXO, ID_TIPIFICACAO ="
                          " :TIPIFICACAO, ID_QUALIDADE = :QUALIDADE, ID_IDADE = :IDADE,"
                          " ID_TIPIFICACAO_CARCACA = :TC, ID_ENDERECO_ALMOXARIFADO = :ENDERECO"
                          " WHERE ID_REGISTRO_ABATE = :REG"),
                      b);
        else
            s.execute(
                QStringLiteral("INSERT INTO TORQA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, DATA,"
                               " ID_CARCACA_PESAGEM, SEQUENCIA_ABATE, ID_ESPECIE, SEXO, ID_TIPIFICACAO,"
                               " ID_QUALIDADE, ID_IDADE, ID_TIPIFICACAO_CARCACA, ID_ENDERECO_ALMOXARIFADO)"
                               " VALUES (:REG, :LOTE, :DATA, :CARCACA, :SEQ, :ESPECIE, :SEXO, :TIPIFICACAO,"
                               " :QUALIDADE, :IDADE, :TC, :ENDERECO)"),
                b);
    }
    // The farm weight of the weighed lots without one.
    const db::ResultSet lotes =
        linhas(s, "SELECT C.ID_LOTE_ABATE, ROUND(SUM(C.PESO1 + NVL(C.PESO2, 0)) * 1.9, 0)"
                  " FROM TORQA_PEC.CARCACA_PESAGEM C GROUP BY C.ID_LOTE_ABATE");
    // The farm weight is 1.9 times the lot's carcass weight, rounded to a whole number: 200 gives
    // 380. NVL counts a missing second weight as zero, where a null would drop that carcass from
    // the sum.
    for (const auto& l : lotes.rows) {
        db::Binds b;
        b.set(QStringLiteral("LOTE"), l.at(0));
        b.set(QStringLiteral("PESO"), l.at(1));
        // The query returns weighed lots whether or not they have a farm weight; the IS NULL here
        // is what protects a value already entered.
        s.execute(
            QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET PESO_FAZENDA = :PESO WHERE ID_LOTE_ABATE = :LOTE"
                           " AND PESO_FAZENDA IS NULL"),
            b);
    }
}

} // namespace

// Works in three steps that cannot change places: the carcasses' typification and the lookup rows,
// then the slaughter records that copy and refer to them, then the occurrences, which are selected
// from those records. Its fixed ids assume that those rows are not there yet.
void generateDemoRomaneioRelatorios(db::Session& s) {
    // Statements run from top to bottom, so chambers and addresses come before the rows that join
    // them, and occurrence types before occurrences. The first one picks the same carcass as
    // generateDemoRomaneio, the highest id in lots with more than three weighings, and so replaces
    // 9 with 12. Keys built from the lot are kept apart by offsets: lot 5 gives invoice 2000005
    // with number 4005, and document 1000005 with number GO-55005. DISTINCT and EXISTS keep these
    // to one row per lot, however many weighings it has.
    for (
        const char* sql : {
            "UPDATE TORQA_PEC.CARCACA_PESAGEM SET ID_TIPIFICACAO_GADO = 12 WHERE ID_CARCACA_PESAGEM IN"
            " (SELECT MAX(ID_CARCACA_PESAGEM) FROM TORQA_PEC.CARCACA_PESAGEM GROUP BY ID_LOTE_ABATE"
            "  HAVING COUNT(*) > 3)",
            "UPDATE TORQA_PEC.IDADE SET CODIGO = DECODE(ID_IDADE, 1, 'DL', 2, '4D', '8D')",
            "INSERT INTO TORQA_PEC.TIPIFICACAO_CARCACA (ID_TIPIFICACAO_CARCACA, DESCRICAO) VALUES (1, "
            "'Inteira')",
            "INSERT INTO TORQA_PEC.TIPIFICACAO_CARCACA (ID_TIPIFICACAO_CARCACA, DESCRICAO) VALUES (2, "
            "'Traseiro')",
            "INSERT INTO TORQA_MAT.CAMARA (ID_CAMARA, CODIGO, DESCRICAO) VALUES (1, 'C01', 'Resfriamento 1')",
            "INSERT INTO TORQA_MAT.CAMARA (ID_CAMARA, CODIGO, DESCRICAO) VALUES (2, 'C02', 'Resfriamento 2')",
            "INSERT INTO TORQA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, ID_ALMOXARIFADO) VALUES "
            "(990001, 1)",
            "INSERT INTO TORQA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, ID_ALMOXARIFADO) VALUES "
            "(990002, 1)",
            "INSERT INTO TORQA_MAT.ENDERECO_CAMARA (ID_ENDERECO_ALMOXARIFADO, ID_CAMARA) VALUES (990001, 1)",
            "INSERT INTO TORQA_MAT.ENDERECO_CAMARA (ID_ENDERECO_ALMOXARIFADO, ID_CAMARA) VALUES (990002, 2)",
            "INSERT INTO TORQA_PEC.TIPO_OCORRENCIA_QUALIDADE (ID_TIPO_OCORRENCIA_QUALIDADE, DESCRICAO) VALUES"
            " (1, 'Hematoma')",
            "INSERT INTO TORQA_PEC.TIPO_OCORRENCIA_QUALIDADE (ID_TIPO_OCORRENCIA_QUALIDADE, DESCRICAO) VALUES"
            " (2, 'Abscesso')",
            "INSERT INTO TORQA_PEC.OCORRENCIA_QUALIDADE (ID_OCORRENCIA_QUALIDADE, "
            "ID_TIPO_OCORRENCIA_QUALIDADE,"
            " CODIGO, DESCONTO_QUILO) VALUES (1, 1, 'HEM', 1)",
            "INSERT INTO TORQA_PEC.OCORRENCIA_QUALIDADE (ID_OCORRENCIA_QUALIDADE, "
            "ID_TIPO_OCORRENCIA_QUALIDADE,"
            " CODIGO, DESCONTO_QUILO) VALUES (2, 2, 'ABS', 1)",
            "INSERT INTO TORQA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO,"
            " ID_LOTE_ABATE, NUMERO)"
            " SELECT L.ID_LOTE_ABATE + 2000000, L.ID_ORDEM_COMPRA_GADO, L.ID_LOTE_ABATE,"
            " TO_CHAR(L.ID_LOTE_ABATE + 4000) FROM TORQA_PEC.LOTE_ABATE L WHERE EXISTS (SELECT 1 FROM"
            " TORQA_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE)",
            "INSERT INTO TORQA_PEC.LOTE_ABATE_DOCUMENTO (ID_LOTE_ABATE_DOCUMENTO, ID_LOTE_ABATE, TIPO, "
            "NUMERO)"
            " SELECT DISTINCT C.ID_LOTE_ABATE + 1000000, C.ID_LOTE_ABATE, 'GTA', 'GO-' || "
            "TO_CHAR(C.ID_LOTE_ABATE"
            " + 55000) FROM TORQA_PEC.CARCACA_PESAGEM C",
            "UPDATE TORQA_PEC.ESPECIE_GADO SET VALOR_FUNDESA_CABECA = 1.25",
            "UPDATE TORQA_PEC.PARAMETROS SET AGRUPAR_ITENS_VALOR_UNITARIO = 1",
        })
        s.execute(QString::fromUtf8(sql), {});
    // Has to follow the typification update above, because the records copy that value from the
    // carcass.
    registros(s);
    // Carcasses with an id divisible by 9 get one occurrence, keyed by their record: 18 gets
    // occurrence 1 and 27 gets occurrence 2. Records without a carcass drop out, as MOD of null is
    // null. The two price updates fill only empty columns, so the species set by
    // generateDemoOperacoesLote stays; with no destinations in the table, MIN gives null and the
    // destination stays empty.
    for (const char* sql : {
             "INSERT INTO TORQA_PEC.REGISTRO_ABATE_OCORRENCIA (ID_REGISTRO_ABATE_OCORRENCIA, "
             "ID_REGISTRO_ABATE,"
             " ID_OCORRENCIA_QUALIDADE, DESCONTO_QUILOS) SELECT R.ID_REGISTRO_ABATE, R.ID_REGISTRO_ABATE,"
             " 1 + MOD(R.ID_CARCACA_PESAGEM, 2), 3.5 FROM TORQA_PEC.REGISTRO_ABATE R"
             " WHERE MOD(R.ID_CARCACA_PESAGEM, 9) = 0",
             // The price rows' invoice species and destination, as the lot prices page fills them.
             "UPDATE TORQA_PEC.LOTE_ABATE_PRECO SET ID_ESPECIE_GADO_NOTA = ID_ESPECIE_GADO WHERE "
             "ID_ESPECIE_GADO_NOTA IS NULL",
             "UPDATE TORQA_PEC.LOTE_ABATE_PRECO SET ID_DESTINO_ABATE = (SELECT MIN(D.ID_DESTINO_ABATE) FROM"
             " TORQA_PEC.DESTINO_ABATE D) WHERE ID_DESTINO_ABATE IS NULL",
         })
        s.execute(QString::fromUtf8(sql), {});
}

} // namespace erp::erpdb
