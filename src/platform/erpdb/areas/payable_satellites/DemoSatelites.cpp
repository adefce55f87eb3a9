// Demo rows of the titles' satellites: the commitments' group, cost objects linked to every employee and
// commitment, the ledger accounts' keys and cost objects, histories, an allocation table, duplicates made
// to be allocated in full, the demo titles allocated, occurrence types (one the supervisor's
// alone) with a few occurrences, and the first demo title's attachments: a PDF and a PNG picture.
#include <QByteArray>

#include "platform/db/Session.h"

namespace erp::erpdb {

namespace {

// A one-page PDF that says what it is.
QByteArray pdfDemo() {
    // Td moves to 72, 720 in points: one inch from the left edge and, on the 792-point page below,
    // one inch under its top. F1 has to match the font name in the page's Resources.
    const QByteArray conteudo = "BT /F1 18 Tf 72 720 Td (Nota de adiantamento - demonstracao) Tj ET";
    QByteArray pdf = "%PDF-1.4\n";
    // Byte offset at which each object starts, in numbering order: index 0 belongs to object 1.
    // The cross-reference table is written from it.
    QList<int> posicoes;
    // The offset is stored before the object's text is appended, so size() already counts the
    // object being written: the first call writes "1 0 obj". Numbers therefore follow the order of
    // the calls.
    auto objeto = [&](const QByteArray& texto) {
        posicoes << int(pdf.size());
        pdf += QByteArray::number(posicoes.size()) + " 0 obj\n" + texto + "\nendobj\n";
    };
    // The references are written by hand and rely on this order: 1 catalogue, 2 page tree, 3 page,
    // 4 content, 5 font. An object inserted between them would shift the numbers and leave
    // references such as "4 0 R" pointing at the wrong one.
    objeto("<< /Type /Catalog /Pages 2 0 R >>");
    objeto("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    objeto("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R"
           " /Resources << /Font << /F1 5 0 R >> >> >>");
    // Length counts the content alone, without the line breaks next to the stream keywords, so it
    // is computed from conteudo.
    objeto("<< /Length " + QByteArray::number(conteudo.size()) + " >>\nstream\n" + conteudo + "\nendstream");
    objeto("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    // Taken before the table is appended, because startxref must give the offset of the word xref
    // itself.
    const int xref = int(pdf.size());
    // Five objects give "0 6": entry 0 is the head of the free list that the format requires, with
    // generation 65535.
    pdf += "xref\n0 " + QByteArray::number(posicoes.size() + 1) + "\n0000000000 65535 f \n";
    // Readers find entries by position, so each must be exactly 20 bytes, including the space
    // before the line break. Object 1 starts right after the 9-byte header and gives "0000000009
    // 00000 n ".
    for (int p : posicoes)
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    // Size counts entry 0 as well, hence 6 again, and Root names the catalogue, which must stay
    // object 1.
    pdf += "trailer\n<< /Size " + QByteArray::number(posicoes.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// A 2x2 PNG picture.
QByteArray pngDemo() {
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFklEQVR4nGP4z8Dwn4GBgYGJAQoA"
        "BgAeAQHk+x2LAAAAAElFTkSuQmCC");
}

} // namespace

// Titles, commitments, employees and ledger accounts must already be there: the INSERT ... SELECT
// statements draw their rows from them and add nothing when they are empty. Apart from the
// commitment group, the rows with fixed ids are inserted without checking for existing ones.
// Nothing is committed here.
void generateDemoSatelites(db::Session& s) {
    // Order matters: cost objects come before their links, and ledger accounts get their key
    // before CONTA_CONTABIL_OBJETO_CUSTO copies it. Account 4101 of company 1 gets 1 * 100000 +
    // 4101 = 104101. The links to commitments are inserted without a company, which
    // PROCURA_CONTA_EMPENHO accepts for whichever company it is asked about. Allocation table 1
    // adds up to 100 per cent: a title of 1000.00 splits into 700.00 and 300.00.
    const char* linhas[] = {
        "INSERT INTO TORQA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO)"
        " SELECT 1, 'DESPESAS', 'D' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TORQA_GER.GRUPO_EMPENHO"
        " WHERE CODIGO_GRUPO_EMPENHO = 1)",
        "UPDATE TORQA_GER.EMPENHO SET CODIGO_GRUPO_EMPENHO = 1 WHERE CODIGO_GRUPO_EMPENHO IS NULL",
        "INSERT INTO TORQA_GER.OBJETO_CUSTO (ID_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (1, 'ADMINISTRATIVO', "
        "1)",
        "INSERT INTO TORQA_GER.OBJETO_CUSTO (ID_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (2, 'COMPRA DE GADO', "
        "1)",
        "INSERT INTO TORQA_GER.OBJETO_CUSTO (ID_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (3, 'LOGÍSTICA', 1)",
        "INSERT INTO TORQA_GER.OBJETO_CUSTO (ID_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (9, 'DESATIVADO', 0)",
        "INSERT INTO TORQA_GER.OBJETO_CUSTO_FUNCIONARIO (ID_OBJETO_CUSTO, CODIGO_FUNCIONARIO)"
        " SELECT O.ID_OBJETO_CUSTO, F.CODIGO_FUNCIONARIO FROM TORQA_GER.OBJETO_CUSTO O, TORQA_RH.FUNCIONARIO "
        "F"
        " WHERE O.ID_OBJETO_CUSTO IN (2, 3)",
        "INSERT INTO TORQA_GER.EMPENHO_CONTA (ID_OBJETO_CUSTO, CODIGO_EMPENHO)"
        " SELECT O.ID_OBJETO_CUSTO, E.CODIGO_EMPENHO FROM TORQA_GER.OBJETO_CUSTO O, TORQA_GER.EMPENHO E"
        " WHERE O.ID_OBJETO_CUSTO IN (2, 3)",
        "UPDATE TORQA_GER.EMPENHO_CONTA SET CONTA = CODIGO_EMPENHO",
        "UPDATE TORQA_FIS.CONTA_CONTABIL SET CODIGO_CONTA_CONTABIL = CODIGO_EMPRESA * 100000 + CONTA,"
        " POSSUI_CENTRO_CUSTO = 1",
        "INSERT INTO TORQA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, ID_OBJETO_CUSTO)"
        " SELECT C.CODIGO_CONTA_CONTABIL, O.ID_OBJETO_CUSTO FROM TORQA_FIS.CONTA_CONTABIL C,"
        " TORQA_GER.OBJETO_CUSTO O WHERE O.ID_OBJETO_CUSTO IN (2, 3)"
        " AND C.CONTA IN (SELECT CODIGO_EMPENHO FROM TORQA_GER.EMPENHO)",
        "INSERT INTO TORQA_FIS.HISTORICO (ID_HISTORICO, CODIGO_HISTORICO, DESCRICAO)"
        " VALUES (1, 101, 'PAGAMENTO DE ADIANTAMENTO A PECUARISTA')",
        "INSERT INTO TORQA_FIS.HISTORICO (ID_HISTORICO, CODIGO_HISTORICO, DESCRICAO)"
        " VALUES (2, 102, 'RATEIO DE DESPESAS DE COMPRA')",
        "UPDATE TORQA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1, PERMITE_EXCLUIR_OCORRENCIA = 1"
        " WHERE USERNAME IN ('COMPRADOR', 'SUPERVISOR')",
        "UPDATE TORQA_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 1 WHERE USERNAME = 'SUPERVISOR'",
        // Duplicates must be allocated to their whole value; the advances' species need not be.
        "UPDATE TORQA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = 1"
        " WHERE SEQUENCIAL_ESPECIE_TITULO = 1",
        "INSERT INTO TORQA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO)"
        " VALUES (1, 'ADIANTAMENTO: COMPRA E FRETE')",
        "INSERT INTO TORQA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO,"
        " CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (1, 1, 4101, 2, 70)",
        "INSERT INTO TORQA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO,"
        " CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (2, 1, 4103, 3, 30)",
        // Every demo title allocated in full to the advances' commitment and the cattle purchase.
        "INSERT INTO TORQA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
        " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM, ID_HISTORICO)"
        " SELECT SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, 4101, 2, VALOR, 'A', 1"
        " FROM TORQA_FIN.TITULO_PAGAR",
        "INSERT INTO TORQA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, CAMPO_MODIFICACAO,"
        " COMPLEMENTO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES (1, 'PRORROGAÇÃO DE VENCIMENTO', 'V', 1, "
        "'D',"
        " 1)",
        "INSERT INTO TORQA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, CAMPO_MODIFICACAO,"
        " COMPLEMENTO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES (2, 'ALTERAÇÃO DO NÚMERO DO TÍTULO', 'U', 1,"
        " 'C', 1)",
        "INSERT INTO TORQA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, CAMPO_MODIFICACAO,"
        " COMPLEMENTO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES (3, 'NÚMERO DO TÍTULO NO BANCO', 'R', 1, "
        "'C',"
        " 0)",
        "INSERT INTO TORQA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, CAMPO_MODIFICACAO,"
        " COMPLEMENTO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES (4, 'OBSERVAÇÃO', NULL, 0, NULL, 0)",
        "INSERT INTO TORQA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, CAMPO_MODIFICACAO,"
        " COMPLEMENTO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES (5, 'BLOQUEIO PARA PAGAMENTO', 'G', 1, 'C', "
        "0)",
        "INSERT INTO TORQA_FIN.OCORRENCIA_PAGAR_USUARIO (ID_OCORRENCIA_PAGAR, USUARIO) VALUES (5, "
        "'SUPERVISOR')",
        "INSERT INTO TORQA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR,"
        " SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO)"
        " SELECT SEQUENCIAL_TITULO_PAGAR, 4, SEQUENCIAL_TITULO_PAGAR, TRUNC(DATA_EMISSAO), 'COMPRADOR', '.',"
        " 'Pagamento combinado com o pecuarista na compra.', DATA_EMISSAO + 0.5"
        " FROM TORQA_FIN.TITULO_PAGAR WHERE MOD(SEQUENCIAL_TITULO_PAGAR, 2) = 0",
    };
    // Runs in array order. The texts hold accented letters, so they are converted as UTF-8. The
    // occurrences inserted last are of type 4, whose ATUALIZA_TITULO is 0, so the insert trigger
    // leaves the titles as they are.
    for (const char* sql : linhas)
        s.execute(QString::fromUtf8(sql));
    // The first demo title's attachments.
    db::ResultSet rs;
    s.execute(QStringLiteral("SELECT MIN(SEQUENCIAL_TITULO_PAGAR) FROM TORQA_FIN.TITULO_PAGAR"), {}, &rs);
    // MIN over an empty table still returns one row, holding Null, so the Null test is what
    // catches a database without titles; the attachments are then skipped.
    if (rs.rows.empty() || rs.rows.front().front().isNull()) return;
    const QVariant titulo = rs.rows.front().front();
    // The ids are fixed at 1 and 2, below the 1000 at which SQ_TITULO_PAGAR_ANEXOS starts, so
    // attachments numbered by the sequence do not meet them.
    struct Anexo {
        int id;
        const char* descricao;
        const char* nome;
        QByteArray bytes;
    };
    // The braced list lives until the loop ends, so the reference stays valid and the file bytes
    // are not copied on each pass.
    for (const Anexo& a : {Anexo{1, "Recibo do adiantamento assinado", "recibo adiantamento.pdf", pdfDemo()},
                           Anexo{2, "Foto do lote na propriedade", "lote.png", pngDemo()}}) {
        db::Binds b;
        b.set(QStringLiteral("ID"), a.id);
        b.set(QStringLiteral("T"), titulo);
        b.set(QStringLiteral("D"), QString::fromUtf8(a.descricao));
        b.set(QStringLiteral("N"), QString::fromUtf8(a.nome));
        // The file goes in as a bound value because its raw bytes could not stand inside the SQL
        // text.
        b.set(QStringLiteral("A"), a.bytes);
        s.execute(QStringLiteral("INSERT INTO TORQA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS,"
                                 " SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO, ARQUIVO)"
                                 " VALUES (:ID, :T, :D, :N, :A)"),
                  b);
    }
}

} // namespace erp::erpdb
