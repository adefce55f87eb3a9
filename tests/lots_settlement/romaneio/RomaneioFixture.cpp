/*
 * Prepares a temporary database with a small, fixed set of lots and gives the tests the steps to
 * print them and check the result. The constructor inserts the rows and installs a set-up dialog
 * that counts its calls and cancels, so the pages stay in `RDprint1` as text. A test then chooses
 * the layout with `configura`, may build a lot of a given size with `loteComCarcacas`, prints with
 * `imprime` and hands the bytes to `confere`. The layout has to be set before printing, and the
 * dialog handler is shared by the whole process, so the destructor removes it.
 */
#include "RomaneioFixture.h"

#include <QFile>
#include <QPrinter>

namespace erp::test {

using lots_settlement::CodigoEmpresa;
using lots_settlement::IdLoteAbate;

// Lots 100, 200 and 300 belong to order 10 of company 1, and lot 400 to order 20 of company 2.
// Lots 300 and 400 get no carcasses here: a test prints 300 as it is to see the message for a lot
// without weighings, or fills either one through `loteComCarcacas`. Changing a key, name or weight
// here changes what the tests expect to read on the pages.
RomaneioFixture::RomaneioFixture() {
    // The server's date printed by layouts J and I.
    banco.session().setClock([] { return QDateTime(QDate(2025, 12, 10), QTime(8, 30)); });
    // The rows go from the general tables to those that refer to them: species before weight
    // bands, orders before lots, lots before register, sanitary slaughter and prices. The literals
    // hold accented names, hence the conversion from UTF-8 when each one is executed.
    for (
        const char* sql : {
            "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
            "INSERT INTO TORQA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (1, 5208707, 'Goiânia', "
            "'GO')",
            "INSERT INTO TORQA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('74000-000', 5208707)",
            "INSERT INTO TORQA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CEP)"
            " VALUES (1, 1, 'Fazenda Boa Vista', '74000-000')",
            "INSERT INTO TORQA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO)"
            " VALUES (2, 3, 'Sítio Outro')",
            "INSERT INTO TORQA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO) VALUES (1, 'MI',"
            " 'Mercado interno')",
            "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO, PESAGEM_UNICA)"
            " VALUES (1, 'Boi', 'M', 1, 'D')",
            "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO, PESAGEM_UNICA)"
            " VALUES (2, 'Vaca', 'F', 1, 'D')",
            "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO, PESAGEM_UNICA)"
            " VALUES (3, 'Ovino', 'M', 1, 'U')",
            "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
            " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (1, 1, 1, 'BOI PESADO', 240, 999)",
            "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
            " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (2, 1, 1, 'BOI LEVE', 0, 239.999)",
            "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
            " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (3, 1, 2, 'VACA', 0, 999)",
            "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
            " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (4, 1, 3, 'OVINO', 0, 999)",
            "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA, CONDENACAO, "
            "DESCONTO)"
            " VALUES (1, 'MACHO', 'M', 0, 0)",
            "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA, CONDENACAO, "
            "DESCONTO)"
            " VALUES (2, 'FEMEA', 'F', 0, 0)",
            "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA, CONDENACAO, "
            "DESCONTO)"
            " VALUES (3, 'SEM TIPO', 'N', 0, 0)",
            "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA, CONDENACAO, "
            "DESCONTO)"
            " VALUES (4, 'TF', 'TF', 1, 10)",
            "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA, CONDENACAO, "
            "DESCONTO)"
            " VALUES (5, 'CASTRADO', 'CASTRADO01', 0, 0)",
            "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, 'NORMAL')",
            "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (2, 'REGULAR')",
            "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (3, 'FRACO')",
            "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_REGISTRO, CODIGO_EMPRESA,"
            " SITUACAO, ID_ENTIDADE_PROPRIETARIO, ID_ENTIDADE_ACESSOR, ID_PROPRIEDADE_RURAL, "
            "ID_DESTINO_ABATE,"
            " PESO_MORTO, CABECA, DATA_ABATE, DATA_COMPRA) VALUES (10, 'C', 1, 'FE', 1, 2, 1, 1, 1, 8, 46000,"
            " 45990)",
            // Company 2 has no cattle parameters.
            "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_REGISTRO, CODIGO_EMPRESA,"
            " SITUACAO, ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, PESO_MORTO, CABECA, DATA_ABATE,"
            " DATA_COMPRA) VALUES (20, 'C', 2, 'FE', 3, 2, 1, 1, 46001, 45990)",
            "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA,"
            " DATA_INICIO, DATA_FIM, OBSERVACOES) VALUES (100, 10, 7, 3, 46000.25, 46000.5,"
            " 'Carcaças conferidas na câmara fria pela inspeção federal, sem ressalvas de contusão ou "
            "hematoma.')",
            "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA)"
            " VALUES (200, 10, 8, 4)",
            "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA)"
            " VALUES (300, 10, 9, 5)",
            "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA)"
            " VALUES (400, 20, 1, 1)",
            "INSERT INTO TORQA_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, CURRAL,"
            " ID_ESPECIE_GADO, QUANTIDADE) VALUES (1, 100, 'C01', 1, 8)",
            "INSERT INTO TORQA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, DATA) VALUES (1, 100, "
            "46000)",
            "INSERT INTO TORQA_PEC.ABATE_SANITARIO (ID_ABATE_SANITARIO, ID_LOTE_ABATE, ID_ESPECIE_GADO,"
            " ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, PESO_MEDIO) VALUES (1, 100, 2, 2, 1, 200)",
            "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, "
            "ID_CLASSIFICACAO_PESAGEM,"
            " ID_ESPECIE_GADO, TIPO_PESO, VALOR_UNITARIO) VALUES (1, 100, 1, 1, 'M', 310.5)",
            "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, "
            "ID_CLASSIFICACAO_PESAGEM,"
            " ID_ESPECIE_GADO, TIPO_PESO, VALOR_UNITARIO) VALUES (2, 100, 3, 2, 'M', 290)",
        })
        banco.exec(QString::fromUtf8(sql));
    // id, species, band, typification (A, B), quality (A, B), halves, discount %, register sequence.
    struct Carcaca {
        int id, especie, faixa, tipo;
        // An empty QVariant leaves the B column null, meaning the second half has no typification
        // of its own. Only carcass 2 fills both B fields.
        QVariant tipoB;
        int qualidade;
        QVariant qualidadeB;
        // `peso2` is 0 for carcasses 5 and 7, of the species weighed as one piece.
        double peso1, peso2, desconto;
        // Left empty for carcass 4, which is weighed but has no place in the slaughter register.
        QVariant sequencia;
    };
    // The band is written by hand and must agree with species and total weight: carcass 2 weighs
    // 125.5 + 124.5 = 250 and falls in band 1 (240 to 999), while carcass 4 weighs 100 + 98 = 198
    // and falls in band 2 (0 to 239.999). The discount of carcass 2 is 2.5% of 250, or 6.25; that
    // of carcass 8 is 2.5% of 250.6, or 6.265, which lies halfway between two cents of a kilo and
    // so exercises rounding.
    const Carcaca carcacas[] = {
        {1, 1, 1, 1, {}, 1, {}, 130.25, 129.75, 0, 1}, {2, 1, 1, 1, 2, 1, 3, 125.5, 124.5, 2.5, 2},
        {3, 2, 3, 2, {}, 2, {}, 110, 109, 0, 3},       {4, 1, 2, 4, {}, 3, {}, 100, 98, 0, {}},
        {5, 3, 4, 3, {}, 1, {}, 40.5, 0, 0, 4},        {6, 2, 3, 5, {}, 1, {}, 115.15, 114.85, 0, 5},
        {7, 3, 4, 3, {}, 1, {}, 41, 0, 0, 6},          {8, 1, 1, 1, {}, 1, {}, 125.3, 125.3, 2.5, 7},
    };
    for (const Carcaca& c : carcacas) {
        db::Binds b;
        b.set(QStringLiteral("ID"), c.id);
        b.set(QStringLiteral("ESPECIE"), c.especie);
        b.set(QStringLiteral("FAIXA"), c.faixa);
        b.set(QStringLiteral("TIPO"), c.tipo);
        b.set(QStringLiteral("TIPOB"), c.tipoB);
        b.set(QStringLiteral("QUAL"), c.qualidade);
        b.set(QStringLiteral("QUALB"), c.qualidadeB);
        b.set(QStringLiteral("P1"), c.peso1);
        b.set(QStringLiteral("P2"), c.peso2);
        b.set(QStringLiteral("DESC"), c.desconto);
        // The numbers of the two halves are derived from the id so that none repeats within the
        // lot: id 1 gives 501 and 502, id 8 gives 515 and 516.
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE,"
                           " CARCACA1, CARCACA2, PESO1, PESO2, ID_ESPECIE_GADO,"
                           " ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_TIPIFICACAO_GADO_B,"
                           " ID_QUALIDADE_CARCACA, ID_QUALIDADE_CARCACA_B, PERCENTUAL_DESCONTO_PESO)"
                           " VALUES (:ID, 100, 500 + :ID * 2 - 1, 500 + :ID * 2, :P1, :P2, :ESPECIE, :FAIXA,"
                           " :TIPO, :TIPOB, :QUAL, :QUALB, :DESC)"),
            b);
        // The sequence row takes the carcass id as its own key too, and hangs from register 1, the
        // one inserted for lot 100.
        if (c.sequencia.isValid())
            banco.exec(
                QStringLiteral("INSERT INTO TORQA_PEC.REGISTRO_ABATE_SEQUENCIA (ID_REGISTRO_ABATE_SEQUENCIA,"
                               " ID_REGISTRO_ABATE, ID_CARCACA_PESAGEM, SEQUENCIA_ABATE) VALUES (:ID, 1, :ID,"
                               " :SEQ)"),
                [&] {
                    db::Binds s;
                    s.set(QStringLiteral("ID"), c.id);
                    s.set(QStringLiteral("SEQ"), c.sequencia);
                    return s;
                }());
    }
    // Lot 200 gets carcasses 90 and 91, with no register rows. A single `arg` replaces every `%1`,
    // so the id also serves as the number of both halves.
    for (int i = 0; i < 2; ++i)
        banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE,"
                                  " CARCACA1, CARCACA2, PESO1, PESO2, ID_ESPECIE_GADO,"
                                  " ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA)"
                                  " VALUES (%1, 200, %1, %1, 120, 121, 2, 3, 2, 1)")
                       .arg(90 + i));
    // The handler captures `this` to count the calls, so it must not outlive the fixture. A test
    // that needs a real printer installs its own handler over this one.
    report::MatrixPrinter::setSetupDialog([this](QPrinter&) {
        ++setups;
        return false;
    });
}

// Without this reset the process-wide handler would keep a pointer to a destroyed fixture, and the
// next print would write through it.
RomaneioFixture::~RomaneioFixture() {
    report::MatrixPrinter::setSetupDialog({});
}

// Both settings are written on each call, so leaving out `subLayout` blanks the one set by an
// earlier call rather than keeping it.
void RomaneioFixture::configura(const QString& layout, const QString& subLayout) {
    db::Binds b;
    b.set(QStringLiteral("L"), layout);
    b.set(QStringLiteral("S"), subLayout);
    banco.exec(QStringLiteral("UPDATE TORQA.CONFIG_TORQA SET LAYOUT_ROMANEIO_ORDEM_COMPRA = :L,"
                              " LAYOUT_PESAGEM_CARCACA = :S"),
               b);
}

// The lot row must already exist; only its carcasses and register are rebuilt, and the deletes let
// a test call this again with another `n`. The register takes the lot number as its key, so the
// deletes find registers made here but not the constructor's register of lot 100, whose key is 1.
void RomaneioFixture::loteComCarcacas(double lote, int n) {
    db::Binds b;
    b.set(QStringLiteral("LOTE"), lote);
    banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :LOTE"), b);
    banco.exec(
        QStringLiteral("DELETE FROM TORQA_PEC.REGISTRO_ABATE_SEQUENCIA WHERE ID_REGISTRO_ABATE = :LOTE"), b);
    banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = :LOTE"), b);
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE) VALUES"
                              " (:LOTE, :LOTE)"),
               b);
    // Each lot has its own range of ids: lot 300 with 113 carcasses uses 3000001 to 3000113, far
    // from the ids of the constructor. Beyond 10000 carcasses the range would run into that of the
    // next lot.
    const int base = int(lote) * 10000;
    for (int i = 1; i <= n; ++i) {
        db::Binds c;
        c.set(QStringLiteral("ID"), base + i);
        c.set(QStringLiteral("LOTE"), lote);
        c.set(QStringLiteral("N"), i);
        // Each half loses 0.01 per carcass, from 149.99 for the first to 148.87 for the 113th, so
        // no two weights tie and an order by weight is fixed. The total, 300 - 0.02 * i, stays
        // inside band 1 (240 and up) as far as carcass 3000.
        c.set(QStringLiteral("P"), 150 - i * 0.01);
        banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE,"
                                  " CARCACA1, CARCACA2, PESO1, PESO2, ID_ESPECIE_GADO,"
                                  " ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA)"
                                  " VALUES (:ID, :LOTE, :N, :N, :P, :P, 1, 1, 1, 1)"),
                   c);
        // The sequence equals the carcass number, so the order of the register is also that of
        // falling weight.
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_PEC.REGISTRO_ABATE_SEQUENCIA (ID_REGISTRO_ABATE_SEQUENCIA,"
                           " ID_REGISTRO_ABATE, ID_CARCACA_PESAGEM, SEQUENCIA_ABATE) VALUES (:ID, :LOTE, :ID,"
                           " :N)"),
            c);
    }
}

// Prints as company 1 with a null date, whatever the lot. The same `romaneio` member serves every
// call in a test, so consecutive prints also show whether one run leaves anything behind for the
// next. An exception from the layout passes on to the caller.
QByteArray RomaneioFixture::imprime(double lote) {
    romaneio.SpeedButton3Click(IdLoteAbate{lote}, CodigoEmpresa{1}, QDateTime());
    return romaneio.RDprint1.textBytes();
}

// A file that cannot be opened gives a marker instead of empty bytes, so a missing file never
// compares equal to an empty print.
QByteArray RomaneioFixture::le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

// `ROMANEIO_GOLDEN` is a folder supplied by the build as a string literal. A failed ASSERT leaves
// only this method, which must return void for it to compile; the calling test goes on.
void RomaneioFixture::confere(const QByteArray& texto, const QString& nome) {
    const QString caminho = QStringLiteral(ROMANEIO_GOLDEN) + QLatin1Char('/') + nome;
    // Only the presence of the variable counts, so a value of 0 rewrites the file as well.
    if (qEnvironmentVariableIsSet("ROMANEIO_GOLDEN_UPDATE")) {
        // `f` lives only in this block: its destructor closes the file and flushes the bytes
        // before `le` reads them back below.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    }
    // Latin-1 maps each byte to one character, so the strings are equal exactly when the bytes
    // are.
    EXPECT_EQ(QString::fromLatin1(texto), QString::fromLatin1(le(caminho))) << nome.toStdString();
}

} // namespace erp::test
