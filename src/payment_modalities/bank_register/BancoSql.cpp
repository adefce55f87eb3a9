/*
 * Builds the SQL text that reads and writes TORQA_FIN.BANCO from shared column lists. The
 * check-layout list is nested in the list of written columns, and that one feeds the select, the
 * insert and the update, so a column added there reaches all three. Bind names equal the column
 * names, with an OLD_ prefix for the key of the row being changed or deleted.
 */
#include "payment_modalities/bank_register/BancoSql.h"

namespace erp::payment_modalities::sql {

QStringList ColunasGeometriaCheque() {
    QStringList c = {QStringLiteral("QUANTIDADE_LINHAS"), QStringLiteral("LARGURA"),
                     QStringLiteral("IMPRESSAO_OITAVOS")};
    for (const char* item : {"VALOR", "EXTENSO1", "EXTENSO2", "NOMINAL", "DATA", "ANO"})
        c << QStringLiteral("LINHA_") + QString::fromLatin1(item);
    // Six items under three suffixes give 18 names, such as COLUNA_VALOR_CHEQUE2; the LINHA_ names
    // above carry no suffix.
    for (const char* fim : {"", "_CHEQUE2", "_CHEQUE3"})
        for (const char* item : {"VALOR", "EXTENSO1", "EXTENSO2", "NOMINAL", "DATA", "ANO"})
            c << QStringLiteral("COLUNA_") + QString::fromLatin1(item) + QString::fromLatin1(fim);
    return c;
}

QStringList ColunasBancoGravadas() {
    QStringList c = {QStringLiteral("CODIGO_BANCO"), QStringLiteral("NOME"), QStringLiteral("HOME_PAGE")};
    c << ColunasGeometriaCheque();
    c << QStringLiteral("QUANTIDADE_CHEQUES") << QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")
      << QStringLiteral("PROCEDURE_IMPRIME_BOLETO");
    return c;
}

// The outer join (+) keeps a bank that has no matching account, with its account fields null.
// C.NOME needs its alias because B.NOME is selected too and the outer SELECT would otherwise meet
// two columns of one name.
QString Banco() {
    QStringList colunas;
    for (const QString& c : ColunasBancoGravadas())
        colunas << QStringLiteral("B.") + c;
    for (const char* c : {"TAXA", "ENDERECO", "CIDADE", "CEP", "SEQUENCIAL_CONTA_GARANTIDA", "INCIDE_FLUXO",
                          "SEQUENCIAL_CONTA_COBRANCA"})
        colunas << QStringLiteral("B.") + QString::fromLatin1(c);
    // An outer select with the list's markers: a click on a column title replaces the order.
    return QStringLiteral("SELECT * FROM (\nSELECT ") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(", C.NUMERO_CONTA, C.NOME NOME_CONTA_CORRENTE\n  FROM TORQA_FIN.BANCO B, "
                          "TORQA_FIN.CONTA_CORRENTE C\n WHERE B.SEQUENCIAL_CONTA_CORRENTE = "
                          "C.SEQUENCIAL_CONTA_CORRENTE(+)\n)\n/* Clausula WHERE */\n/* Clausula ORDER BY */\n"
                          "ORDER BY CODIGO_BANCO");
}

QString BancoInsert() {
    const QStringList geometria = ColunasGeometriaCheque();
    QStringList valores;
    for (const QString& c : ColunasBancoGravadas()) {
        // These defaults must stay equal to the ones TF_Banco::MainTableAfterInsert puts in a new
        // row, or the screen and the stored row would differ.
        if (geometria.contains(c))
            valores << QStringLiteral("NVL(:%1, 0)").arg(c);
        else if (c == QLatin1String("QUANTIDADE_CHEQUES"))
            valores << QStringLiteral("NVL(:%1, 1)").arg(c);
        else
            valores << QStringLiteral(":") + c;
    }
    return QStringLiteral("INSERT INTO TORQA_FIN.BANCO (") +
           ColunasBancoGravadas().join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES (") +
           valores.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString BancoUpdate() {
    QStringList atribuicoes;
    // arg() replaces both %1 marks, so NOME gives "NOME = :NOME". The key is assigned as well,
    // hence the OLD_ bind in the WHERE: changing bank 10 to 20 must still find row 10.
    for (const QString& c : ColunasBancoGravadas())
        atribuicoes << QStringLiteral("%1 = :%1").arg(c);
    return QStringLiteral("UPDATE TORQA_FIN.BANCO SET ") + atribuicoes.join(QStringLiteral(", ")) +
           QStringLiteral("\n WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
}

QString BancoDelete() {
    return QStringLiteral("DELETE FROM TORQA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
}

} // namespace erp::payment_modalities::sql
