// Demo bank setup: bar-code types of the demo banks, the Febraban slip layout as the field map of banks 001,
// 237, 341 and 756 (bar code and typeable line), and a reader on "COM2" for this workstation.
#include <QVariant>

#include "platform/db/Session.h"
#include "platform/os/Os.h"

namespace erp::erpdb {

namespace {

struct Trecho {
    const char* campo;
    int posicao;
    int tamanho;
    const char* descricao;
};

// The Febraban bank slip: bank, currency, general digit, due-date factor, value, free field.
const Trecho kCodigoBarra[] = {
    {"MOEDA", 4, 1, "MOEDA"},
    {"DIGITO_CODIGO_BARRA", 5, 1, "DÍGITO GERAL"},
    {"FATOR_VENCIMENTO", 6, 4, "FATOR DE VENCIMENTO"},
    {"VALOR_DOCUMENTO", 10, 10, "VALOR DO DOCUMENTO"},
    {"CAMPO_LIVRE", 20, 25, "CAMPO LIVRE"},
};
// Its typeable line: the free field in three runs around the field digits.
const Trecho kLinhaDigitavel[] = {
    {"MOEDA", 4, 1, "MOEDA"},
    {"CAMPO_LIVRE", 5, 5, "CAMPO LIVRE"},
    {"CAMPO_LIVRE", 11, 10, "CAMPO LIVRE"},
    {"CAMPO_LIVRE", 22, 10, "CAMPO LIVRE"},
    {"DIGITO_CODIGO_BARRA", 33, 1, "DÍGITO GERAL"},
    {"FATOR_VENCIMENTO", 34, 4, "FATOR DE VENCIMENTO"},
    {"VALOR_DOCUMENTO", 38, 10, "VALOR DO DOCUMENTO"},
};

} // namespace

void generateDemoBoleto(db::Session& s) {
    // Bank names as the bank register keeps them, in upper case: the bank searches upper-case the word
    // typed, so mixed-case names were never found. Upper-cased here rather than by UPPER(), which leaves
    // accented letters as they are on SQLite.
    {
        db::ResultSet rs;
        s.execute(QStringLiteral("SELECT CODIGO_BANCO, NOME FROM TORQA_FIN.BANCO"), {}, &rs);
        for (const auto& row : rs.rows) {
            db::Binds b;
            b.set(QStringLiteral("B"), row[0]);
            b.set(QStringLiteral("N"), row[1].toString().toUpper());
            s.execute(QStringLiteral("UPDATE TORQA_FIN.BANCO SET NOME = :N WHERE CODIGO_BANCO = :B"), b);
        }
    }
    struct Tipo {
        int id, banco, padrao;
        const char* descricao;
    };
    const Tipo tipos[] = {{1, 1, 1, "BOLETO PADRÃO FEBRABAN"},   {2, 237, 1, "BOLETO PADRÃO FEBRABAN"},
                          {3, 237, 0, "BOLETO CARTEIRA 09"},     {4, 341, 1, "BOLETO PADRÃO FEBRABAN"},
                          {5, 756, 1, "BOLETO PADRÃO FEBRABAN"}, {6, 33, 1, "BOLETO PADRÃO FEBRABAN"}};
    for (const Tipo& t : tipos) {
        db::Binds b;
        b.set(QStringLiteral("ID"), t.id);
        b.set(QStringLiteral("BANCO"), t.banco);
        b.set(QStringLiteral("PADRAO"), t.padrao);
        b.set(QStringLiteral("DESCRICAO"), QString::fromUtf8(t.descricao));
        s.execute(QStringLiteral("INSERT INTO TORQA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, "
                                 "CODIGO_BARRA_PADRAO, DESCRICAO) VALUES (:ID, :BANCO, :PADRAO, :DESCRICAO)"),
                  b);
    }
    int ordem = 0;
    for (int banco : {1, 237, 341, 756}) {
        for (int tipo : {0, 1}) {
            const auto insere = [&](const Trecho& t) {
                db::Binds b;
                b.set(QStringLiteral("ORDEM"), ++ordem);
                b.set(QStringLiteral("BANCO"), banco);
                b.set(QStringLiteral("CAMPO"), QString::fromLatin1(t.campo));
                b.set(QStringLiteral("POSICAO"), t.posicao);
                b.set(QStringLiteral("TAMANHO"), t.tamanho);
                b.set(QStringLiteral("DESCRICAO"), QString::fromUtf8(t.descricao));
                b.set(QStringLiteral("TIPO"), tipo);
                s.execute(
                    QStringLiteral("INSERT INTO TORQA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ORDEM, "
                                   "CODIGO_BANCO, NOME_CAMPO, POSICAO, TAMANHO, DESCRICAO, TIPO) VALUES "
                                   "(TORQA_FIN.SQ_CONFIG_BOLETO.NEXTVAL, :ORDEM, :BANCO, :CAMPO, :POSICAO, "
                                   ":TAMANHO, :DESCRICAO, :TIPO)"),
                    b);
            };
            if (tipo == 0)
                for (const Trecho& t : kCodigoBarra)
                    insere(t);
            else
                for (const Trecho& t : kLinhaDigitavel)
                    insere(t);
        }
    }
    // The company accounts under the keys the register looks them up by, with a name to show.
    s.execute(QStringLiteral("UPDATE TORQA_FIN.AGENCIA SET SEQUENCIAL_AGENCIA = ID_AGENCIA"), {});
    s.execute(
        QStringLiteral("UPDATE TORQA_FIN.CONTA_CORRENTE SET SEQUENCIAL_CONTA_CORRENTE = ID_CONTA_CORRENTE, "
                       "SEQUENCIAL_AGENCIA = ID_AGENCIA, NOME = 'CONTA MOVIMENTO ' || NUMERO_CONTA"),
        {});
    s.execute(
        QStringLiteral("UPDATE TORQA_FIN.BANCO SET QUANTIDADE_CHEQUES = 1 WHERE QUANTIDADE_CHEQUES IS NULL"),
        {});
    // The demo host's workstation (see the README: the terminal client's name, else the host name).
    db::Binds b;
    b.set(QStringLiteral("ESTACAO"), os::workstationName());
    s.execute(
        QStringLiteral("INSERT INTO TORQA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, "
                       "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
                       "CONTROLE_FLUXO_LEITOR) VALUES (1, :ESTACAO, 'COM2', 9600, 8, 1, 'Nenhum', 'Nenhum')"),
        b);
}

} // namespace erp::erpdb
