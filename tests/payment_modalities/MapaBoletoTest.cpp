// The bar-code field map: a code cut into the modality row by position and length, value in cents, pieces
// joined in order, a code shorter than the map; the grid and its values written back; the map read by type
// and copied between banks on a temporary database.
#include <gtest/gtest.h>

#include "payment_modalities/bills/CodigoArrecadacao.h"
#include "payment_modalities/field_map/MapaBoleto.h"
#include "support/ErpTestDatabase.h"

using namespace erp::payment_modalities;
using erp::test::ErpTestDatabase;

namespace {

// Tests the functions that turn a bill's code into column writes. CortaCodigo takes map rows, a
// code and the known columns and returns a refusal or an ordered list of writes; the grid
// functions show those columns as text and turn edited text back into the same kind of list. The
// first tests run on literals alone. Those on the MapaNoBanco fixture read the map from a
// temporary database through a bank's default bar-code type and copy it between banks. The INSS
// code and procedure name checks stand apart from the map.
QString u(const char* t) {
    return QString::fromUtf8(t);
}

const ColunasLinha kColunas{{u("VALOR_DOCUMENTO"), TipoColuna::Numero},
                            {u("FATOR_VENCIMENTO"), TipoColuna::Texto},
                            {u("CAMPO_LIVRE"), TipoColuna::Texto},
                            {u("MOEDA"), TipoColuna::Texto},
                            {u("DATA_VENCIMENTO_BOLETO"), TipoColuna::Data}};

// 44 digits. Counting from 1, position 4 is the "9", 6-9 the "3737", 10-19 "0000000100", which is
// 1.00 in cents, and 20-44 the free field of 25 digits.
const QString kBarra = u("00193373700000001000500940144816060680935031");

// Plays the writes in order, so a later write to a column wins. CortaCodigo first clears a column
// with null and then fills it, and the tests want the final value.
std::map<QString, QVariant> Aplica(const Escritas& escritas) {
    std::map<QString, QVariant> linha;
    for (const auto& [coluna, valor] : escritas)
        linha[coluna] = valor;
    return linha;
}

} // namespace

// Four map rows feed three columns. They are listed out of ORDEM order and one name is in lower
// case with a trailing space, so names must be normalised and the free-field pieces sorted before
// they are joined.
TEST(MapaBoleto, CutsTheCodeByPositionAndLength) {
    // Value in cents from 10-19, the factor from 6; the free field in two pieces joined by ORDEM.
    const std::vector<LinhaMapa> mapa{{3, u("CAMPO_LIVRE"), 30, 15, u("LIVRE 2")},
                                      {1, u("valor_documento "), 10, 10, u("VALOR")},
                                      {2, u("FATOR_VENCIMENTO"), 6, 4, u("FATOR")},
                                      {2, u("CAMPO_LIVRE"), 20, 10, u("LIVRE 1")}};
    QString codigo = kBarra;
    // replace counts from 0, so index 9 is position 10 of the map. The digits 0000012345 are cents
    // and must come out as 123.45.
    codigo.replace(9, 10, u("0000012345"));
    const auto r = CortaCodigo(mapa, codigo, kColunas);
    ASSERT_FALSE(r.recusa);
    // Every mapped column is cleared before any is written.
    ASSERT_EQ(r.escritas.size(), 6u);
    // The six writes are three nulls followed by three values: the two free-field pieces are
    // joined first and written once. Written piece by piece there would be seven.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(r.escritas[size_t(i)].second.isNull());
    const auto linha = Aplica(r.escritas);
    EXPECT_DOUBLE_EQ(linha.at(u("VALOR_DOCUMENTO")).toDouble(), 123.45);
    EXPECT_EQ(linha.at(u("FATOR_VENCIMENTO")).toString(), u("3737"));
    EXPECT_EQ(linha.at(u("CAMPO_LIVRE")).toString(), codigo.mid(19, 25));
}

TEST(MapaBoleto, RefusesWhatTheMapCannotTake) {
    const std::vector<LinhaMapa> mapa{{1, u("VALOR_DOCUMENTO"), 10, 10, u("VALOR")},
                                      {2, u("CAMPO_LIVRE"), 20, 25, u("LIVRE")}};
    // The furthest field ends at 20 + 25 - 1 = 44, so 40 digits are too few. Nothing is written,
    // not even the value at 10-19 that would still fit.
    auto r = CortaCodigo(mapa, kBarra.left(40), kColunas);
    ASSERT_TRUE(r.recusa);
    EXPECT_EQ(
        r.recusa->mensagem,
        u("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse "
          "banco!\n"
          "Existem campos parametrizados que vão até a posição 44 e o código de barras informado possui "
          "apenas 40 posições."));
    EXPECT_TRUE(r.escritas.empty());
    // A dot in the value is a wrong code, and nothing is written.
    QString ponto = kBarra;
    ponto[12] = u'.';
    r = CortaCodigo(mapa, ponto, kColunas);
    ASSERT_TRUE(r.recusa);
    EXPECT_TRUE(r.recusa->mensagem.startsWith(u("Atenção! Código de Barra Incorreto!")));
    EXPECT_TRUE(r.escritas.empty());
    // No map: nothing at all.
    r = CortaCodigo({}, kBarra, kColunas);
    EXPECT_FALSE(r.recusa);
    EXPECT_TRUE(r.escritas.empty());
    // A row naming a column the modality row lacks is left out; the others still map.
    r = CortaCodigo({{1, u("NAO_EXISTE"), 1, 3, u("X")}, {2, u("MOEDA"), 4, 1, u("MOEDA")}}, kBarra,
                    kColunas);
    EXPECT_FALSE(r.recusa);
    EXPECT_EQ(Aplica(r.escritas), (std::map<QString, QVariant>{{u("MOEDA"), u("9")}}));
}

TEST(MapaBoleto, GridShowsTheRowAndWritesBack) {
    const std::map<QString, QVariant> linha{{u("VALOR_DOCUMENTO"), 1234.5}, {u("CAMPO_LIVRE"), u("O'Brien")}};
    auto valor = [&](const QString& c) {
        const auto it = linha.find(c);
        return it == linha.end() ? QVariant() : it->second;
    };
    auto grade = MontaGrade({{u("VALOR"), u("VALOR_DOCUMENTO")},
                             {u("LIVRE"), u("CAMPO_LIVRE")},
                             {u("FATOR"), u("FATOR_VENCIMENTO")},
                             {u("OUTRA"), u("NAO_EXISTE")}},
                            valor, kColunas);
    ASSERT_EQ(grade.size(), 3u);
    EXPECT_EQ(grade[0].valor, u("1234,5"));
    EXPECT_EQ(grade[1].valor, u("O'Brien"));
    EXPECT_EQ(grade[2].valor, u("")); // an empty column shows empty

    // The current row only, then all; an empty value writes NULL, a number takes either mark.
    grade[0].valor = u("1.234,56");
    // With a decimal comma present the dot is a thousands mark, so 1.234,56 is read as 1234.56.
    // The flag false limits the write to the row at index 0.
    auto r = SetaValorCampoBoleto(grade, 0, false, kColunas);
    ASSERT_FALSE(r.recusa);
    ASSERT_EQ(r.escritas.size(), 1u);
    EXPECT_DOUBLE_EQ(r.escritas[0].second.toDouble(), 1234.56);
    grade[0].valor = u(" ");
    r = SetaValorCampoBoleto(grade, 0, true, kColunas);
    ASSERT_EQ(r.escritas.size(), 3u);
    EXPECT_TRUE(r.escritas[0].second.isNull());
    EXPECT_EQ(r.escritas[1].second.toString(), u("O'Brien"));
    EXPECT_TRUE(r.escritas[2].second.isNull());
    // An empty grid touches nothing; a word in a number is refused with nothing written.
    EXPECT_TRUE(SetaValorCampoBoleto({}, 0, true, kColunas).escritas.empty());
    grade[0].valor = u("doze");
    r = SetaValorCampoBoleto(grade, 0, true, kColunas);
    ASSERT_TRUE(r.recusa);
    // The message names the field by its grid description, VALOR, and not by its column. The other
    // two rows were valid and are still not written.
    EXPECT_EQ(r.recusa->mensagem, u("Atenção! Valor inválido para o campo VALOR: doze"));
    EXPECT_TRUE(r.escritas.empty());
}

// googletest builds a new fixture object per test, so each test has its own database. Bank 1 has a
// default type (10) and a second one (11), bank 237 a default type only, and bank 341 neither
// types nor map rows, which the copy and default tests rely on.
class MapaNoBanco : public ::testing::Test {
protected:
    ErpTestDatabase db;

    void SetUp() override {
        db.exec(u("INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil')"));
        db.exec(u("INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')"));
        db.exec(u("INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')"));
        db.exec(u(
            "INSERT INTO TORQA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, DESCRICAO, CODIGO_BANCO, CODIGO_BARRA_PADRAO)"
            " VALUES (10, 'PADRAO BB', 1, 1)"));
        db.exec(u(
            "INSERT INTO TORQA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, DESCRICAO, CODIGO_BANCO, CODIGO_BARRA_PADRAO)"
            " VALUES (11, 'OUTRO BB', 1, 0)"));
        db.exec(u(
            "INSERT INTO TORQA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, DESCRICAO, CODIGO_BANCO, CODIGO_BARRA_PADRAO)"
            " VALUES (20, 'PADRAO BRADESCO', 237, 1)"));
        // Map rows belong to a bank, not to a bar-code type. The last argument 0 is the bar code,
        // with two rows, and 1 the typeable line, with one; the counts expected in the tests come
        // from here.
        linha(1, 1, u("VALOR_DOCUMENTO"), 10, 10, 0);
        linha(1, 2, u("FATOR_VENCIMENTO"), 6, 4, 0);
        linha(1, 3, u("CAMPO_LIVRE"), 5, 5, 1);
    }
    // The bind CAMPO is set once and used twice in the statement, so the description equals the
    // column name. Each call uses up one value of the key sequence.
    void linha(int banco, int ordem, const QString& campo, int posicao, int tamanho, int tipo) {
        erp::db::Binds b;
        b.set(u("BANCO"), banco);
        b.set(u("ORDEM"), ordem);
        b.set(u("CAMPO"), campo);
        b.set(u("POSICAO"), posicao);
        b.set(u("TAMANHO"), tamanho);
        b.set(u("TIPO"), tipo);
        db.exec(u("INSERT INTO TORQA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ORDEM, CODIGO_BANCO, "
                  "NOME_CAMPO,"
                  " POSICAO, TAMANHO, DESCRICAO, TIPO) VALUES (TORQA_FIN.SQ_CONFIG_BOLETO.NEXTVAL, :ORDEM, "
                  ":BANCO,"
                  " :CAMPO, :POSICAO, :TAMANHO, :CAMPO, :TIPO)"),
                b);
    }
    int linhas(int banco, int tipo) {
        return db.count(u("TORQA_FIN.CONFIG_BOLETO"),
                        QStringLiteral("CODIGO_BANCO = %1 AND TIPO = %2").arg(banco).arg(tipo));
    }
};

TEST_F(MapaNoBanco, ReadsTheMapOfTheBanksDefaultType) {
    // The type leads to its bank, and the map is read only when that type is the bank's default:
    // 10 gives the two bar-code rows, while 11, of the same bank, gives none.
    const auto mapa = LeMapa(db.session(), 10, 0);
    ASSERT_EQ(mapa.size(), 2u);
    EXPECT_EQ(mapa[0].nomeCampo, u("VALOR_DOCUMENTO"));
    EXPECT_EQ(mapa[1].nomeCampo, u("FATOR_VENCIMENTO"));
    EXPECT_EQ(LeMapa(db.session(), 10, 1).size(), 1u);
    EXPECT_TRUE(LeMapa(db.session(), 11, 0).empty()); // not the default type
    EXPECT_TRUE(LeMapa(db.session(), QVariant(), 0).empty());
    EXPECT_EQ(LeCamposGrade(db.session(), 10, 0).size(), 2u);
    // Each map row shows once in the register's read by bank.
    EXPECT_EQ(db.count(u("TORQA_FIN.V_CONFIG_BOLETO"), u("CODIGO_BANCO = 1")), 3);

    EXPECT_EQ(TipoCodBarPadraoBanco(db.session(), 237), 20.0);
    EXPECT_EQ(TipoCodBarPadraoBanco(db.session(), 341), 0.0);
    EXPECT_EQ(DescricaoTipoCodBar(db.session(), 11, 1), u("OUTRO BB"));
    EXPECT_EQ(DescricaoTipoCodBar(db.session(), 11, 237), u(""));

    const auto colunas = ColunasDaModalidade(db.session());
    EXPECT_EQ(colunas.at(u("VALOR_DOCUMENTO")), TipoColuna::Numero);
    EXPECT_EQ(colunas.at(u("CAMPO_LIVRE")), TipoColuna::Texto);
    EXPECT_EQ(colunas.at(u("DATA_VENCIMENTO_BOLETO")), TipoColuna::Data);
    EXPECT_TRUE(CampoMapaValido(u(" campo_livre "), colunas));
    EXPECT_FALSE(CampoMapaValido(u(""), colunas));
    EXPECT_FALSE(CampoMapaValido(u("SEQUENCIAL_TITULO_PAGAR; DROP"), colunas));
}

TEST_F(MapaNoBanco, NewRowDefaults) {
    const auto a = NovaLinhaDoMapa(db.session(), 341);
    const auto b = NovaLinhaDoMapa(db.session(), 341);
    // Bank 341 has no rows, yet ORDEM is 4: it follows the fixture's rows 1 to 3, which belong to
    // bank 1. With the table empty it starts at 0.
    EXPECT_EQ(a.ordem, 4);
    EXPECT_EQ(a.tipo, 0);
    EXPECT_EQ(a.banco, 341);
    EXPECT_LT(a.sequencial, b.sequencial);
    db.exec(u("DELETE FROM TORQA_FIN.CONFIG_BOLETO"));
    EXPECT_EQ(NovaLinhaDoMapa(db.session(), 341).ordem, 0);
}

TEST_F(MapaNoBanco, CopiesInOneTransactionWithItsQuestions) {
    QStringList perguntas;
    // Builds the answer callback. sim is captured by value because the returned lambda outlives
    // this call; perguntas is shared by reference so that the test can see which questions were
    // asked.
    auto responde = [&](bool sim) {
        return [&perguntas, sim](const QString& p) {
            perguntas << p;
            return sim;
        };
    };
    struct Caso {
        QVariant destino;
        QString recusa;
    };
    for (const Caso& c : std::vector<Caso>{{0, u("Informe o Banco Destino!")},
                                           {u(""), u("Informe o Banco Destino!")},
                                           {1, u("Não é permitido fazer a copia para o mesmo banco!")},
                                           {999, u("Banco Destino não cadastrado!")}}) {
        const auto r = CopiaMapa(db.session(), {1, c.destino, true, true}, responde(true));
        ASSERT_TRUE(r.recusa);
        EXPECT_EQ(r.recusa->mensagem, c.recusa);
        EXPECT_EQ(r.recusa->foco, u("NumEdit1"));
    }
    EXPECT_TRUE(perguntas.isEmpty());

    // Only the typeable line.
    auto r = CopiaMapa(db.session(), {1, 237, false, true}, responde(true));
    ASSERT_FALSE(r.recusa);
    EXPECT_TRUE(r.feita);
    EXPECT_EQ(linhas(237, 1), 1);
    EXPECT_EQ(linhas(237, 0), 0);
    EXPECT_TRUE(perguntas.isEmpty());

    // Both onto a bank that has rows: asked; No keeps them, Yes replaces them.
    r = CopiaMapa(db.session(), {1, 237, true, true}, responde(false));
    // Bank 237 holds the one typeable row from the step before, which is enough to raise the
    // question. Answering No gives a refusal with an empty message, unlike the refusals above.
    ASSERT_TRUE(r.recusa);
    EXPECT_TRUE(r.recusa->mensagem.isEmpty());
    EXPECT_EQ(perguntas, QStringList{u("O Banco Destino já possui configurações! Deseja regravá-las?")});
    EXPECT_EQ(linhas(237, 0), 0);
    r = CopiaMapa(db.session(), {1, 237, true, true}, responde(true));
    EXPECT_TRUE(r.feita);
    EXPECT_EQ(r.copiadas, 3);
    EXPECT_EQ(linhas(237, 0), 2);
    EXPECT_EQ(linhas(237, 1), 1);

    // A source without bar-code rows: Yes drops that type; with nothing left the copy is refused.
    perguntas.clear();
    // Bank 341 has no bar-code rows and the typeable line is not ticked, so after the Yes no type
    // remains. Bank 1 must keep its two rows, as a refused copy deletes nothing.
    r = CopiaMapa(db.session(), {341, 1, true, false}, responde(true));
    ASSERT_TRUE(r.recusa);
    EXPECT_EQ(r.recusa->mensagem, u("Marque ao menos um tipo de configuração para copiar!"));
    EXPECT_EQ(perguntas.size(), 1);
    EXPECT_EQ(linhas(1, 0), 2);
}

TEST_F(MapaNoBanco, AFailedCopyLeavesTheDestinationAsItWas) {
    CopiaMapa(db.session(), {1, 237, true, true}, [](const QString&) { return true; });
    ASSERT_EQ(linhas(237, 0), 2);
    // A row of another bank holding the key the copy's second row will get: the insert fails after the
    // delete ran.
    const qint64 proxima = NovaLinhaDoMapa(db.session(), 341).sequencial + 1;
    db.exec(
        u("INSERT INTO TORQA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ORDEM, CODIGO_BANCO, NOME_CAMPO,"
          " POSICAO, TAMANHO, TIPO) VALUES (:K, 1, 341, 'MOEDA', 4, 1, 0)"),
        [&] {
            erp::db::Binds b;
            b.set(u("K"), proxima + 1);
            return b;
        }());
    EXPECT_ANY_THROW(CopiaMapa(db.session(), {1, 237, true, true}, [](const QString&) { return true; }));
    EXPECT_FALSE(db.session().inTransaction());
    EXPECT_EQ(linhas(237, 0), 2);
    EXPECT_EQ(linhas(237, 1), 1);
}

// The exit returns two writes in a fixed order, the key and then the description. Both are present
// even when nothing is found, as nulls, so the key of an earlier code cannot stay beside a new
// one.
TEST(CodigoPagamentoInss, ExitsPerBankNeverKeepAStaleKey) {
    ErpTestDatabase db;
    db.exec(
        u("INSERT INTO TORQA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO) "
          "VALUES (7, '2100', 'EMPRESAS EM GERAL - CNPJ')"));
    const QString id = u("ID_PARAMETRO_PAGAMENTO_INSS");
    const QString descricao = u("DESCRICAO_PARAMETRO_PAG_INSS");
    const QString naoLocalizado = u("Atenção! \nCódigo de Pagamento não localizado!");
    struct Caso {
        int banco;
        QVariant codigo;
        QVariant id;
        QString descricao;
        QString mensagem;
    };
    // The code may come as a number or as text with outer spaces. Empty and 0 count as no code and
    // give no message; an unknown 2101 or "21x" gives one, except for bank 399.
    const std::vector<Caso> casos{
        {341, 2100, 7, u("EMPRESAS EM GERAL - CNPJ"), {}},
        {237, u(" 2100 "), 7, u("EMPRESAS EM GERAL - CNPJ"), {}},
        {341, 2101, {}, {}, naoLocalizado},
        {756, u("21x"), {}, {}, naoLocalizado},
        {399, 2101, {}, {}, {}}, // HSBC: no message, and the key goes with the description
        {341, QVariant(), {}, {}, {}},
        {41, 0, {}, {}, {}},
    };
    for (const Caso& c : casos) {
        const auto s = SaidaCodigoPagamentoInss(db.session(), c.banco, c.codigo);
        EXPECT_EQ(s.mensagem ? s.mensagem->mensagem : QString(), c.mensagem) << c.banco;
        ASSERT_EQ(s.escritas.size(), 2u);
        EXPECT_EQ(s.escritas[0].first, id);
        // The key is brought to int, or to an empty variant when null, so the comparison does not
        // depend on the numeric type the database returns.
        EXPECT_EQ(s.escritas[0].second.isNull() ? QVariant() : QVariant(s.escritas[0].second.toInt()), c.id)
            << c.banco << " " << c.codigo.toString().toStdString();
        EXPECT_EQ(s.escritas[1].first, descricao);
        EXPECT_EQ(s.escritas[1].second.toString(), c.descricao);
    }
    EXPECT_TRUE(FgtsDefineContribuinte(true, u("1")));
    EXPECT_FALSE(FgtsDefineContribuinte(false, 1));
    EXPECT_FALSE(FgtsDefineContribuinte(true, 0));
}

TEST_F(MapaNoBanco, EditorCutsAndBuildsItsGridByTheSlipType) {
    const auto colunas = ColunasDaModalidade(db.session());
    QString codigo = kBarra;
    codigo.replace(9, 10, u("0000012345"));
    // Same code as in the first test, with the map now read through type 10. The fixture maps the
    // free field for the typeable line only, so this cut yields just the value and the factor.
    auto r = SetarCodBarraBoleto(db.session(), 1, codigo, LeiauteCodigo::CodigoBarra, 10, colunas);
    ASSERT_FALSE(r.recusa);
    const auto linha = Aplica(r.escritas);
    EXPECT_DOUBLE_EQ(linha.at(u("VALOR_DOCUMENTO")).toDouble(), 123.45);
    EXPECT_EQ(linha.at(u("FATOR_VENCIMENTO")).toString(), u("3737"));
    // "!", a bank without slips or a row without a type: nothing.
    EXPECT_TRUE(SetarCodBarraBoleto(db.session(), 1, u("!"), LeiauteCodigo::CodigoBarra, 10, colunas)
                    .escritas.empty());
    EXPECT_TRUE(SetarCodBarraBoleto(db.session(), 104, codigo, LeiauteCodigo::CodigoBarra, 10, colunas)
                    .escritas.empty());
    EXPECT_TRUE(SetarCodBarraBoleto(db.session(), 1, codigo, LeiauteCodigo::CodigoBarra, QVariant(), colunas)
                    .escritas.empty());

    auto valor = [&](const QString& c) { return linha.count(c) ? linha.at(c) : QVariant(); };
    const auto grade = MontaGridCodBarra(db.session(), 1, LeiauteCodigo::CodigoBarra, 10, valor, colunas);
    ASSERT_TRUE(grade);
    ASSERT_EQ(grade->size(), 2u);
    EXPECT_EQ((*grade)[0].nomeCampo, u("VALOR_DOCUMENTO"));
    EXPECT_EQ((*grade)[0].valor, u("123,45"));
    EXPECT_EQ((*grade)[1].valor, u("3737"));
    // A row without a type gives no grid at all, while type 11, which is not the default, gives a
    // grid without rows. A caller must tell the two apart before using the result.
    EXPECT_FALSE(MontaGridCodBarra(db.session(), 1, LeiauteCodigo::CodigoBarra, QVariant(), valor, colunas));
    EXPECT_TRUE(MontaGridCodBarra(db.session(), 1, LeiauteCodigo::CodigoBarra, 11, valor, colunas)->empty());
}

TEST(NomeProcedure, PlainIdentifiersOnly) {
    for (const char* bom : {"", "IMPRIME_BOLETO", "TORQA_FIN.PKG_BOLETO.IMPRIME", " P_BOLETO$1 "})
        EXPECT_TRUE(NomeProcedureValido(u(bom))) << bom;
    for (const char* ruim : {"P; DROP TABLE X", "P(1)", "1P", "A.B.C.D", "P BOLETO", "P--", "\"P\""})
        EXPECT_FALSE(NomeProcedureValido(u(ruim))) << ruim;
}
